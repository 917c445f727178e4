#include "Orvex/Graphics/3D/GLSampleCount.h"

#include <GL/gl.h>

#include <algorithm>

namespace Orvex::Graphics {

int ClampGLSampleCount(double count)
{
    constexpr int MaxSamplesPerAxis = 16384;
    constexpr int SamplesPerPixel = 4;
    GLint viewport[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_VIEWPORT, viewport);
    const int side = std::max(viewport[2], viewport[3]);
    // Compared before multiplying: a viewport may be as large as any int.
    const int limit =
        side >= MaxSamplesPerAxis / SamplesPerPixel ? MaxSamplesPerAxis : SamplesPerPixel * std::max(side, 0);
    if (!(count > 0.0))
        return 0;
    return count >= limit ? limit : static_cast<int>(count);
}

} // namespace Orvex::Graphics
