#pragma once

namespace Platform::Objects {

/// Positions, sizes and rectangles of the desktop's views, windows and
/// screens, in single precision as the desktop keeps them. Unless a view is
/// flipped, y grows upwards from the bottom edge of the reference.
struct SPoint
{
    float x;
    float y;
};

struct SSize
{
    float width;
    float height;
};

struct SRect
{
    SPoint origin;
    SSize size;
};

} // namespace Platform::Objects
