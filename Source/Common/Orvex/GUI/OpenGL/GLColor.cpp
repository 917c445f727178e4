/*
 * Sets the current OpenGL colour, scaling the colour channels by 1/255 so that 255 gives about 1;
 * alpha passes unscaled.
 */
#include "Orvex/GUI/OpenGL/GLColor.h"

#include <GL/gl.h>

namespace Orvex::Graphics {

void SetGLColor(const CColor& color, float alpha)
{
    constexpr float ByteToUnit = 0.003921569f;
    glColor4f(color.red * ByteToUnit, color.green * ByteToUnit, color.blue * ByteToUnit, alpha);
}

} // namespace Orvex::Graphics
