#include "Orvex/Core/2DRectangle.h"

#include <algorithm>

namespace Orvex::Core {

namespace {

// One axis of Subtract: `start` and `extent` of this rectangle along the axis
// that is cut, `cutStart` and `cutExtent` of the rectangle cut off.
void CutBand(int& start, int& extent, int cutStart, int cutExtent)
{
    const int cutEnd = cutStart + cutExtent;
    if (cutStart <= start)
    {
        const int overlap = cutEnd - start;
        if (overlap > 0)
        {
            start = cutEnd;
            extent -= overlap;
        }
        return;
    }
    // A band strictly inside leaves two pieces: only one reaching the far edge cuts.
    if (cutEnd >= start + extent)
    {
        const int overlap = start + extent - cutStart;
        if (overlap > 0)
            extent -= overlap;
    }
}

} // namespace

bool C2DPoint::IsInside(const C2DRectangle& rectangle) const
{
    return rectangle.x <= x && x < rectangle.GetRight() && rectangle.y <= y && y < rectangle.GetBottom();
}

C2DRectangle& C2DRectangle::Normalize()
{
    if (width < 0)
    {
        x += width;
        width = -width;
    }
    if (height < 0)
    {
        y += height;
        height = -height;
    }
    return *this;
}

C2DRectangle C2DRectangle::Intersect(const C2DRectangle& other) const
{
    const int left = std::max(x, other.x);
    const int top = std::max(y, other.y);
    const int right = std::min(GetRight(), other.GetRight());
    const int bottom = std::min(GetBottom(), other.GetBottom());
    return C2DRectangle(left, top, std::max(right - left, 0), std::max(bottom - top, 0));
}

C2DRectangle& C2DRectangle::Subtract(const C2DRectangle& other)
{
    if (other.x <= x && other.GetRight() >= GetRight())
        CutBand(y, height, other.y, other.height);
    else if (other.y <= y && other.GetBottom() >= GetBottom())
        CutBand(x, width, other.x, other.width);
    return *this;
}

} // namespace Orvex::Core
