#pragma once

#include <algorithm>

namespace Platform::Testing {

/// The box of the inked pixels of a picture, edges included; right < 0 when
/// nothing is inked.
struct SInk
{
    int left = 1 << 30;
    int top = 1 << 30;
    int right = -1;
    int bottom = -1;
};

/// The ink of a picture of `width` × `height` pixels, where isInked(x, y)
/// tells whether a pixel holds any.
template <class IsInked>
SInk FindInk(int width, int height, IsInked isInked)
{
    SInk ink;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (isInked(x, y))
            {
                ink.left = std::min(ink.left, x);
                ink.right = std::max(ink.right, x);
                ink.top = std::min(ink.top, y);
                ink.bottom = std::max(ink.bottom, y);
            }
    return ink;
}

} // namespace Platform::Testing
