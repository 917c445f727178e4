#pragma once

namespace Orvex::Core {

/// Integer width and height in pixels. Zero and negative values are kept as
/// they are: nothing in the geometry clamps them.
/// Thread: any. Real-time safe: yes. A plain value: copied, never allocates.
class C2DSize
{
public:
    C2DSize(int widthValue = 0, int heightValue = 0) : width(widthValue), height(heightValue) {}

    bool operator==(const C2DSize& other) const { return width == other.width && height == other.height; }
    /// True when the widths or the heights differ: what size setters compare with
    /// to decide whether a change is stored and notified.
    bool operator!=(const C2DSize& other) const { return !(*this == other); }

    int width;
    int height;
};

} // namespace Orvex::Core
