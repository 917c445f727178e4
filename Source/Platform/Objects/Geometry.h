#pragma once

#include <vector>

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

/// A rectangle with no area.
inline bool IsEmptyRect(const SRect& rect)
{
    return !(rect.size.width > 0.0f) || !(rect.size.height > 0.0f);
}

/// The part two rectangles share; all zero when they share none.
SRect IntersectRects(const SRect& a, const SRect& b);

/// The area that `rects` cover, as rectangles that do not overlap: each point
/// lies in exactly one of them, as in the list a view is given to draw.
/// Empty rectangles drop out. Past a few dozen pieces the answer is the one
/// bounding rectangle, which keeps the work small for a scattered area.
std::vector<SRect> DisjointRects(const std::vector<SRect>& rects);

/// The point lies inside the rectangle; the edges of greatest x and y are
/// outside.
inline bool RectContainsPoint(const SRect& rect, SPoint point)
{
    return point.x >= rect.origin.x && point.x < rect.origin.x + rect.size.width && point.y >= rect.origin.y &&
           point.y < rect.origin.y + rect.size.height;
}

} // namespace Platform::Objects
