#pragma once

#include "Orvex/Core/2DSize.h"

namespace Platform::Drawing {
class CImage;
}

namespace Orvex::Graphics {

/// The width and height of a native image in pixels; (0, 0) for null.
/// Thread: GUI. Real-time safe: yes.
Core::C2DSize GetImageSize(const Platform::Drawing::CImage* image);

/// The bits per pixel of a native image; 0 for null.
int GetImageBitsPerPixel(const Platform::Drawing::CImage* image);

} // namespace Orvex::Graphics
