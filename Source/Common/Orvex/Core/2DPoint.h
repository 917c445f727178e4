#pragma once

namespace Orvex::Core {

class C2DRectangle;

/// Integer point in pixels: a position or an offset, y growing downwards. The
/// data model also carries sizes in it (width in x, height in y).
/// Thread: any. Real-time safe: yes. A plain value: copied, never allocates.
class C2DPoint
{
public:
    C2DPoint(int xValue = 0, int yValue = 0) : x(xValue), y(yValue) {}

    void Set(int xValue, int yValue)
    {
        x = xValue;
        y = yValue;
    }

    bool operator==(const C2DPoint& other) const { return x == other.x && y == other.y; }
    bool operator!=(const C2DPoint& other) const { return !(*this == other); }

    /// Moves the point by `offset`.
    C2DPoint& operator+=(const C2DPoint& offset)
    {
        x += offset.x;
        y += offset.y;
        return *this;
    }

    /// Turns the point around the origin in place, which turns an offset from a
    /// parent into a child into the offset back.
    C2DPoint& Negate()
    {
        x = -x;
        y = -y;
        return *this;
    }

    /// True when the point lies in the half-open rectangle: r.x <= x < r.x +
    /// r.width and r.y <= y < r.y + r.height. An empty rectangle holds no point.
    bool IsInside(const C2DRectangle& rectangle) const;

    int x;
    int y;
};

} // namespace Orvex::Core
