/*
 * Makes bitmap objects share one pixel store by building each copy on the holder of the bitmap it
 * is copied from.
 */
#include "Orvex/Graphics/Core/SharedBitmap.h"

namespace Orvex::Graphics {

CSharedBitmap::CSharedBitmap(Platform::Drawing::CContext* context) : CBitmap(context)
{
}

CSharedBitmap::CSharedBitmap(CBitmapHolder* holder) : CBitmap(holder)
{
}

ISharedBitmap* CSharedBitmap::CreateSharedCopy() const
{
    return new CSharedBitmap(GetHolder());
}

int CSharedBitmap::GetReferenceCount() const
{
    return GetHolder()->GetReferenceCount();
}

} // namespace Orvex::Graphics
