/*
 * Reads the size and depth of a native image, answering null with zeros so that callers need not
 * check first.
 */
#include "Orvex/Graphics/Core/NativeImage.h"

#include "Platform/Drawing/Image.h"

namespace Orvex::Graphics {

Core::C2DSize GetImageSize(const Platform::Drawing::CImage* image)
{
    return image != nullptr ? Core::C2DSize(image->GetWidth(), image->GetHeight()) : Core::C2DSize(0, 0);
}

int GetImageBitsPerPixel(const Platform::Drawing::CImage* image)
{
    return image != nullptr ? image->GetBitsPerPixel() : 0;
}

} // namespace Orvex::Graphics
