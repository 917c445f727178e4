#pragma once

#include "Orvex/Graphics/Core/Color.h"

namespace Orvex::Graphics {

/// Makes `color` with `alpha` (0 to 1) OpenGL's current colour.
/// Thread: the GUI thread, with a current OpenGL context. Real-time safe: yes.
void SetGLColor(const CColor& color, float alpha);

} // namespace Orvex::Graphics
