/*
 * Checks that a drawable without a picture answers hits inside its rectangle, yet marks no pixel
 * and requests no redraw when its size changes.
 */
#include "Orvex/Graphics/Core/2DEmptyGraphics.h"

#include "Support/Graphics/Canvas.h"
#include "Support/Graphics/RedrawLog.h"

#include <gtest/gtest.h>

namespace Orvex::Graphics {
namespace {

using Core::C2DPoint;
using Core::C2DSize;
using Testing::CCanvas;
using Testing::CRedrawLog;

TEST(C2DEmptyGraphics, HitsExactlyItsRectangleAndPaintsNothing)
{
    C2DEmptyGraphics drawer;
    EXPECT_TRUE(drawer.IsTransparent());
    EXPECT_EQ(C2DSize(0, 0), drawer.GetSize());
    EXPECT_FALSE(drawer.HitTest(C2DPoint(0, 0)));

    CRedrawLog log(drawer);
    drawer.SetSize(C2DSize(10, 5));
    EXPECT_TRUE(log.requests.empty());
    // The right and bottom edges lie outside: with a size of 10 × 5 the last point hit is (9, 4).
    const struct
    {
        C2DPoint point;
        bool hit;
    } cases[] = {{{0, 0}, true},  {{9, 4}, true},   {{10, 4}, false},
                 {{9, 5}, false}, {{-1, 2}, false}, {{3, -1}, false}};
    for (const auto& c : cases)
        EXPECT_EQ(c.hit, drawer.HitTest(c.point)) << c.point.x << ", " << c.point.y;

    C2DEmptyGraphics deaf(false, false);
    deaf.SetSize(C2DSize(10, 5));
    EXPECT_FALSE(deaf.HitTest(C2DPoint(1, 1)));
    EXPECT_FALSE(deaf.IsTransparent());

    CCanvas canvas(12, 6);
    drawer.Draw(canvas.Surface(), nullptr);
    // A negative right edge of the ink box means that nothing was marked.
    EXPECT_LT(canvas.Ink().right, 0);
}

} // namespace
} // namespace Orvex::Graphics
