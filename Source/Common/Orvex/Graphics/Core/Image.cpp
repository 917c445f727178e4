/*
 * Answers a picture's size and depth from the native image in its holder, asked for anew on each
 * call.
 */
#include "Orvex/Graphics/Core/Image.h"

#include "Orvex/Graphics/Core/NativeImage.h"

namespace Orvex::Graphics {

Platform::Drawing::CImage* CImage::GetNativeImage() const
{
    return m_Holder->GetNative();
}

Core::C2DSize CImage::GetSize() const
{
    return GetImageSize(GetNativeImage());
}

int CImage::GetBitsPerPixel() const
{
    return GetImageBitsPerPixel(GetNativeImage());
}

} // namespace Orvex::Graphics
