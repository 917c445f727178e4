/*
 * Presents a borrowed context as a bitmap until its owner takes the context back.
 */
#include "Orvex/Graphics/Core/BitmapAdapter.h"

namespace Orvex::Graphics {

CBitmapAdapter::CBitmapAdapter(Platform::Drawing::CContext* context) : CBitmap(context)
{
}

Platform::Drawing::CContext* CBitmapAdapter::DetachNativeContext()
{
    return GetHolder()->DetachNative();
}

} // namespace Orvex::Graphics
