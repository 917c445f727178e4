#pragma once

#include "Orvex/Core/2DRectangle.h"
#include "Orvex/Graphics/Core/Bitmap.h"
#include "Orvex/Graphics/Core/HSVColorGradient.h"

#include <cstdint>

namespace Orvex::DataModel::GUIWidgets {

// What colour scales and colour maps share: the colours they sample are kept
// in a 32-bit bitmap and stretched over the drawer.

/// The 32-bit word of the gradient's colour at `x`: alpha 255, red, green and
/// blue from the highest byte down (blue first in memory).
/// Thread: any. Real-time safe: yes.
inline std::uint32_t GradientPixel(const Graphics::CHSVColorGradient& gradient, float x)
{
    unsigned char rgb[3];
    gradient.GetColor(x, rgb);
    return 0xFF000000u | static_cast<std::uint32_t>(rgb[0]) << 16 | static_cast<std::uint32_t>(rgb[1]) << 8 | rgb[2];
}

/// Whether `part`, anchored at (0, 0), is not empty and lies inside the
/// bitmap, so that it can be drawn without reading beyond the pixels.
/// Thread: the bitmap's. Real-time safe: yes.
inline bool Covers(const Graphics::IBitmap& bitmap, const Core::C2DRectangle& part)
{
    const Core::C2DSize held = bitmap.GetSize();
    return part.width > 0 && part.height > 0 && held.width >= part.width && held.height >= part.height;
}

} // namespace Orvex::DataModel::GUIWidgets
