#pragma once

namespace Orvex::Core {

/// Integer point; also carries sizes (width in x, height in y).
class C2DPoint
{
public:
    C2DPoint(int xValue = 0, int yValue = 0) : x(xValue), y(yValue) {}

    bool operator==(const C2DPoint& other) const { return x == other.x && y == other.y; }
    bool operator!=(const C2DPoint& other) const { return !(*this == other); }

    int x;
    int y;
};

} // namespace Orvex::Core
