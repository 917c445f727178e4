#pragma once

#include <memory>

namespace Platform::Regions {

/// A rectangle of whole pixels: the columns x to x + width - 1 and the rows y
/// to y + height - 1. A width or height of 0 or less covers nothing.
struct SRect
{
    int x;
    int y;
    int width;
    int height;
};

/// Any union of pixel rectangles, with the set operations a paint pass needs.
/// Thread: one at a time (GUI). Real-time safe: no (operations allocate).
/// Ownership: a value; copies are independent.
class CRegion
{
public:
    /// The empty region.
    CRegion();
    /// The pixels of `rect`; empty for an empty rectangle.
    explicit CRegion(const SRect& rect);
    CRegion(const CRegion& other);
    CRegion& operator=(const CRegion& other);
    ~CRegion();

    /// Adds the pixels of `rect`.
    void Union(const SRect& rect);
    /// Keeps only the pixels that `rect` covers too.
    void Intersect(const SRect& rect);
    /// Moves every pixel by (dx, dy).
    void Offset(int dx, int dy);

    /// The smallest rectangle holding every pixel; (0, 0, 0, 0) when empty.
    SRect GetBounds() const;
    bool IsEmpty() const;

private:
    struct SImplementation;
    std::unique_ptr<SImplementation> m_Implementation;
};

} // namespace Platform::Regions
