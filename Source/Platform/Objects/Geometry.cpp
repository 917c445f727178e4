/*
 * Intersects rectangles and turns overlapping ones into pieces that do not overlap. Each input
 * rectangle is cut by the pieces already accepted and only what remains is added, so the first one
 * stays whole and later ones lose the shared area. When the pieces grow too many, one bounding
 * rectangle replaces them.
 */
#include "Platform/Objects/Geometry.h"

#include <algorithm>
#include <cstddef>

namespace Platform::Objects {

SRect IntersectRects(const SRect& a, const SRect& b)
{
    const float left = std::max(a.origin.x, b.origin.x);
    const float bottom = std::max(a.origin.y, b.origin.y);
    const float right = std::min(a.origin.x + a.size.width, b.origin.x + b.size.width);
    const float top = std::min(a.origin.y + a.size.height, b.origin.y + b.size.height);
    // Rectangles that only touch share nothing. The negated comparisons also turn a NaN edge into
    // the zero rectangle.
    if (!(right > left) || !(top > bottom))
        return SRect{{0.0f, 0.0f}, {0.0f, 0.0f}};
    return SRect{{left, bottom}, {right - left, top - bottom}};
}

namespace {

/// More pieces than a display pass is worth cutting an area into.
constexpr std::size_t MaxDisjointRects = 64;

/// Appends to `out` the parts of `rect` outside `hole`: at most a band below,
/// a band above and the two sides between them.
void AppendRectOutside(const SRect& rect, const SRect& hole, std::vector<SRect>& out)
{
    const SRect shared = IntersectRects(rect, hole);
    if (IsEmptyRect(shared))
    {
        out.push_back(rect);
        return;
    }
    const float left = rect.origin.x;
    const float right = rect.origin.x + rect.size.width;
    const float bottom = rect.origin.y;
    const float top = rect.origin.y + rect.size.height;
    const float sharedLeft = shared.origin.x;
    const float sharedRight = shared.origin.x + shared.size.width;
    const float sharedBottom = shared.origin.y;
    const float sharedTop = shared.origin.y + shared.size.height;
    // A 10 by 10 rectangle at (0, 0) with a 2 by 2 hole at (4, 4) gives bands of 10 by 4 at y 0
    // and y 6, and sides of 4 by 2 at x 0 and x 6: area 96, the 100 less the hole's 4.
    const SRect parts[] = {SRect{{left, bottom}, {right - left, sharedBottom - bottom}},
                           SRect{{left, sharedTop}, {right - left, top - sharedTop}},
                           SRect{{left, sharedBottom}, {sharedLeft - left, sharedTop - sharedBottom}},
                           SRect{{sharedRight, sharedBottom}, {right - sharedRight, sharedTop - sharedBottom}}};
    // Where the hole reaches an edge, the part on that side has no area and is dropped; a hole
    // over the whole rectangle leaves nothing.
    for (const SRect& part : parts)
        if (!IsEmptyRect(part))
            out.push_back(part);
}

/// The smallest rectangle holding every rectangle of `rects` that is not
/// empty; `rects` holds at least one.
SRect BoundingRect(const std::vector<SRect>& rects)
{
    // The search must succeed, as its result is read at once. The caller sees to that: it has
    // pieces only if some input was not empty.
    auto rect = std::find_if(rects.begin(), rects.end(), [](const SRect& r) { return !IsEmptyRect(r); });
    float left = rect->origin.x;
    float bottom = rect->origin.y;
    float right = left + rect->size.width;
    float top = bottom + rect->size.height;
    for (; rect != rects.end(); ++rect)
    {
        if (IsEmptyRect(*rect))
            continue;
        left = std::min(left, rect->origin.x);
        bottom = std::min(bottom, rect->origin.y);
        right = std::max(right, rect->origin.x + rect->size.width);
        top = std::max(top, rect->origin.y + rect->size.height);
    }
    return SRect{{left, bottom}, {right - left, top - bottom}};
}

} // namespace

std::vector<SRect> DisjointRects(const std::vector<SRect>& rects)
{
    std::vector<SRect> pieces;
    std::vector<SRect> uncovered;
    std::vector<SRect> rest;
    for (const SRect& rect : rects)
    {
        if (IsEmptyRect(rect))
            continue;
        uncovered.assign(1, rect);
        for (const SRect& piece : pieces)
        {
            // Each round cuts what is left of the rectangle by one more piece, so the final
            // remainder overlaps none of them.
            rest.clear();
            for (const SRect& part : uncovered)
                AppendRectOutside(part, piece, rest);
            uncovered.swap(rest);
        }
        pieces.insert(pieces.end(), uncovered.begin(), uncovered.end());
        // Exactly 64 pieces are still returned as they are. The bounds are taken from the whole
        // input, including rectangles the loop has not reached, and may cover area that no
        // rectangle does.
        if (pieces.size() > MaxDisjointRects)
            return {BoundingRect(rects)};
    }
    return pieces;
}

} // namespace Platform::Objects
