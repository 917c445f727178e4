/*
 * Counts each image as one reference on a common picture holder.
 */
#include "Orvex/Graphics/Core/SharedImage.h"

#include "Platform/Drawing/Image.h"

namespace Orvex::Graphics {

CSharedImage::CSharedImage(Platform::Drawing::CImage* native) : CImage(new CImageHolder(native))
{
}

CSharedImage::CSharedImage(CImageHolder* holder) : CImage(holder)
{
    // Balances the ReleaseReference in the destructor, so a clone can outlive the image it was
    // made from.
    holder->AddReference();
}

CSharedImage::~CSharedImage()
{
    GetHolder()->ReleaseReference();
}

ISharedImage* CSharedImage::Clone() const
{
    return new CSharedImage(GetHolder());
}

int CSharedImage::GetReferenceCount() const
{
    return GetHolder()->GetReferenceCount();
}

} // namespace Orvex::Graphics
