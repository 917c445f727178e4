#pragma once

#include "Orvex/Core/2DPoint.h"
#include "Orvex/Core/2DSize.h"

namespace Orvex::Core {

/// An axis-aligned rectangle of whole pixels: the top-left corner (x, y) and a
/// width and a height. It covers the columns x to x + width - 1 and the rows y
/// to y + height - 1: the left and top edges are inside, the right edge
/// x + width and the bottom edge y + height are outside. A rectangle whose
/// width or height is zero or negative covers no pixel.
/// Thread: any. Real-time safe: yes. A plain value: copied, never allocates.
class C2DRectangle
{
public:
    C2DRectangle(int xValue = 0, int yValue = 0, int widthValue = 0, int heightValue = 0)
        : x(xValue), y(yValue), width(widthValue), height(heightValue)
    {
    }
    C2DRectangle(const C2DPoint& topLeft, const C2DSize& size)
        : x(topLeft.x), y(topLeft.y), width(size.width), height(size.height)
    {
    }
    /// The rectangle from corner `p1` to corner `p2`, both inside it: two equal
    /// points give a 1 by 1 rectangle.
    C2DRectangle(const C2DPoint& p1, const C2DPoint& p2)
        : x(p1.x), y(p1.y), width(p2.x - p1.x + 1), height(p2.y - p1.y + 1)
    {
    }

    bool operator==(const C2DRectangle& other) const
    {
        return x == other.x && y == other.y && width == other.width && height == other.height;
    }
    bool operator!=(const C2DRectangle& other) const { return !(*this == other); }

    /// x + width: the first column to the right, outside the rectangle.
    int GetRight() const { return x + width; }
    /// y + height: the first row below, outside the rectangle.
    int GetBottom() const { return y + height; }
    C2DSize GetSize() const { return C2DSize(width, height); }

    /// Moves the rectangle by `offset`; the size stays.
    C2DRectangle& operator+=(const C2DPoint& offset)
    {
        x += offset.x;
        y += offset.y;
        return *this;
    }

    /// Makes the width and the height non-negative without changing the pixels
    /// covered: a negative extent moves the corner by it and changes its sign.
    C2DRectangle& Normalize();

    /// The pixels both rectangles cover. Without overlap the result is empty (a
    /// width or height of 0) with its corner still at the larger left and top.
    C2DRectangle Intersect(const C2DRectangle& other) const;

    /// Cuts off the band that `other` covers along one whole side of this
    /// rectangle (top or bottom first, then left or right). When what is left
    /// would not be a rectangle, nothing changes; when `other` covers all of
    /// it, the rectangle ends up empty with its top at other's bottom.
    C2DRectangle& Subtract(const C2DRectangle& other);

    int x;
    int y;
    int width;
    int height;
};

} // namespace Orvex::Core
