// The marks of a display pass cut into rectangles that do not overlap: every
// point of a mark lies in exactly one piece, and no piece reaches outside the
// marks.

#include "Support/Platform/TestRects.h"

#include <vector>

namespace Platform::Objects {
namespace {

/// How many of `rects` hold the centre of the unit cell at (x, y).
int Coverage(const std::vector<SRect>& rects, int x, int y)
{
    int count = 0;
    for (const SRect& rect : rects)
        count += RectContainsPoint(rect, SPoint{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f}) ? 1 : 0;
    return count;
}

TEST(DisjointRects, CoverTheMarkedCellsOnceEach)
{
    struct SCase
    {
        const char* name;
        std::vector<SRect> marks;
    };
    const SCase cases[] = {
        {"apart", {Rect(0, 0, 4, 4), Rect(10, 10, 3, 2)}},
        {"the same twice", {Rect(2, 2, 6, 6), Rect(2, 2, 6, 6)}},
        {"one inside another", {Rect(0, 0, 20, 20), Rect(5, 5, 4, 4)}},
        {"a small one first", {Rect(5, 5, 4, 4), Rect(0, 0, 20, 20)}},
        {"crossing", {Rect(0, 8, 20, 4), Rect(8, 0, 4, 20)}},
        {"three overlapping", {Rect(0, 0, 10, 10), Rect(5, 5, 10, 10), Rect(3, 7, 12, 2)}},
        {"with empty ones", {Rect(0, 0, 0, 5), Rect(1, 1, 3, 3), Rect(4, 4, 5, -1)}},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::vector<SRect> pieces = DisjointRects(c.marks);
        for (int y = -1; y < 22; ++y)
            for (int x = -1; x < 22; ++x)
            {
                const int expected = Coverage(c.marks, x, y) > 0 ? 1 : 0;
                ASSERT_EQ(expected, Coverage(pieces, x, y)) << "cell (" << x << ", " << y << ")";
            }
    }
}

// Scattered marks past what is worth cutting come back as their bounding
// rectangle, which holds them all once.
TEST(DisjointRects, ManyScatteredMarksBecomeTheirBoundingRectangle)
{
    std::vector<SRect> marks;
    for (int i = 0; i < 100; ++i)
        marks.push_back(Rect(static_cast<float>(2 * i), static_cast<float>(3 * i), 1, 1));
    const std::vector<SRect> pieces = DisjointRects(marks);
    ASSERT_EQ(1u, pieces.size());
    ExpectRect(Rect(0, 0, 199, 298), pieces.front());
}

} // namespace
} // namespace Platform::Objects
