#include "Platform/Objects/Geometry.h"

#include <algorithm>

namespace Platform::Objects {

SRect IntersectRects(const SRect& a, const SRect& b)
{
    const float left = std::max(a.origin.x, b.origin.x);
    const float bottom = std::max(a.origin.y, b.origin.y);
    const float right = std::min(a.origin.x + a.size.width, b.origin.x + b.size.width);
    const float top = std::min(a.origin.y + a.size.height, b.origin.y + b.size.height);
    if (!(right > left) || !(top > bottom))
        return SRect{{0.0f, 0.0f}, {0.0f, 0.0f}};
    return SRect{{left, bottom}, {right - left, top - bottom}};
}

} // namespace Platform::Objects
