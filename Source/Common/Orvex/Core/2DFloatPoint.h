#pragma once

namespace Orvex::Core {

/// A point at an exact position, in the same space as the integer points: the
/// argument of the drawing operations that place lines and points between
/// pixels. Thread: any. Real-time safe: yes. A plain value.
class C2DFloatPoint
{
public:
    C2DFloatPoint(float xValue = 0.0f, float yValue = 0.0f) : x(xValue), y(yValue) {}

    bool operator==(const C2DFloatPoint& other) const { return x == other.x && y == other.y; }
    bool operator!=(const C2DFloatPoint& other) const { return !(*this == other); }

    float x;
    float y;
};

} // namespace Orvex::Core
