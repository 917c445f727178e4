#pragma once

#include "Orvex/Core/RGBColor.h"

namespace Orvex::Graphics {

/// The colour of everything drawn: three bytes red, green and blue without
/// alpha, compared byte by byte. It is the core's colour, so what the skin's
/// attribute readers give goes to drawers unchanged. Surfaces hand each byte to
/// the platform as byte × 0.003921569 with alpha 1; opacities are separate
/// bytes, 255 opaque.
using CColor = Core::CRGBColor;

} // namespace Orvex::Graphics
