/*
 * Scales byte colour channels to OpenGL's unit range and passes alpha on as given.
 */
#include "Orvex/Graphics/3D/GLColor.h"

#include <GL/gl.h>

namespace Orvex::Graphics {

void SetGLColor(const CColor& color, float alpha)
{
    // About 1/255, so 255 gives 1.
    constexpr float ByteToUnit = 0.003921569f;
    glColor4f(static_cast<float>(color.red) * ByteToUnit, static_cast<float>(color.green) * ByteToUnit,
              static_cast<float>(color.blue) * ByteToUnit, alpha);
}

} // namespace Orvex::Graphics
