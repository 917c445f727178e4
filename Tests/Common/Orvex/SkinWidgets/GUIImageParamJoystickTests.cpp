/*
 * Checks how a joystick widget turns two parameter values into the place of its thumb, and mouse
 * drags back into values. The thumb's centre travels between the margins, x rising to the right
 * and y rising upwards. A move repaints just the thumb's old and new places, so a wrong old place
 * would leave a stale thumb behind. The fixture sets images, margins and size; the tests then
 * change parameters or drag, and read origins, pixels, redraw requests and logs.
 */
#include "Orvex/SkinWidgets/GUIImageParamJoystick.h"

#include "GUIWidgetsTesting.h"

#include "Support/Graphics/RedrawLog.h"
#include "Support/Graphics/TestImages.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Orvex::DataModel::GUIWidgets {
namespace {

using Core::C2DPoint;
using Core::C2DRectangle;
using Testing::Background;
using Testing::CLog;
using Testing::CLoggedParam;

std::uint32_t ThumbColour(int state)
{
    // Green tells the state in steps of 40: state 4 gives 160, or 0xFF00A020.
    return 0xFF000000u | static_cast<std::uint32_t>(40 * state) << 8 | 0x20u;
}

// A 100 x 100 joystick at (30, 20) with margins 10 and 20 x 20 thumbs of one
// colour per state, over three parameters from 0 to 1.
struct SJoystick : Testing::THostedWidget<CGUIImageParamJoystick>
{
    SJoystick(CLoggedParam& x, CLoggedParam& y, CLoggedParam& z) : THostedWidget(C2DPoint(30, 20), x, y, z)
    {
        CImageJoystickGraphics& graphics = widget->GetGraphics();
        for (int state = 0; state < 5; ++state)
        {
            thumbs.push_back(Graphics::Testing::MakeImage(Core::C2DSize(20, 20), ThumbColour(state)));
            graphics.SetImage(state, *thumbs.back());
        }
        graphics.SetHMargin(10);
        graphics.SetVMargin(10);
        widget->SetSize(Core::C2DSize(100, 100));
    }

    std::vector<std::unique_ptr<Graphics::ISharedImage>> thumbs;
};

TEST(CGUIImageParamJoystick, PlacesTheThumbCentreBetweenTheMarginsAndDrawsOnlyTheThumb)
{
    CLoggedParam x(0.0f, 1.0f, 0.25f);
    CLoggedParam y(0.0f, 1.0f, 0.25f);
    CLoggedParam z(0.0f, 1.0f, 0.0f);
    SJoystick joystick(x, y, z);
    ASSERT_TRUE(joystick.created);
    Graphics::Testing::CRedrawLog log(joystick.widget->GetGraphics());

    struct SCase
    {
        float position;
        C2DPoint origin;
    };
    // Where 0.25 puts the thumb at first: the centre can travel 100 − 2 × 10 = 80 pixels, so the
    // origin is 0.25 × 80 = 20 across and 0.75 × 80 = 60 down.
    C2DPoint previous(20, 60);
    for (const SCase& item :
         {SCase{0.0f, C2DPoint(0, 80)}, SCase{1.0f, C2DPoint(80, 0)}, SCase{0.5f, C2DPoint(40, 40)}})
    {
        SCOPED_TRACE(item.position);
        x.SetValue(item.position);
        log.requests.clear();
        y.SetValue(item.position);
        EXPECT_EQ(item.origin, joystick.widget->GetGraphics().GetThumbOrigin());
        const C2DPoint& o = item.origin;
        EXPECT_EQ(ThumbColour(1), joystick.Pixel(o.x, o.y));
        EXPECT_EQ(ThumbColour(1), joystick.Pixel(o.x + 19, o.y + 19));
        EXPECT_EQ(Background, joystick.Pixel(o.x + 20, o.y + 10));
        // The row above the thumb has to be bare; at the top edge there is none, so row 20, just
        // below the thumb, is sampled instead.
        EXPECT_EQ(Background, joystick.Pixel(o.x + 10, o.y == 0 ? 20 : o.y - 1));
        // Y moved the thumb last: from the row where it was, in its new column.
        EXPECT_EQ((std::vector<C2DRectangle>{C2DRectangle(o.x, previous.y, 20, 20), C2DRectangle(o.x, o.y, 20, 20)}),
                  log.requests)
            << "the old place, then the new one";
        previous = o;
    }

    x.SetValue(1.0f);
    log.requests.clear();
    // Setting the margin to the value it already has asks for no repaint.
    joystick.widget->GetGraphics().SetHMargin(10);
    EXPECT_TRUE(log.requests.empty());
    // The travel shrinks to 100 − 2 × 30 = 40, so x = 1 puts the centre at 30 + 40 = 70 and the
    // origin at 60. The vertical margin is untouched, and y = 0.5 stays at 40.
    joystick.widget->GetGraphics().SetHMargin(30);
    EXPECT_EQ(std::vector<C2DRectangle>{C2DRectangle(0, 0, 100, 100)}, log.requests) << "a margin repaints all";
    EXPECT_EQ(C2DPoint(60, 40), joystick.widget->GetGraphics().GetThumbOrigin());
    log.requests.clear();
    x.SetValue(0.5f);
    EXPECT_EQ(C2DRectangle(60, 40, 20, 20), log.requests.front()) << "a move erases where the margin put it";

    joystick.widget->GetPushableState().SetPushed(true);
    EXPECT_EQ(ThumbColour(4), joystick.Pixel(45, 45)) << "the pushed thumb";
}

TEST(CGUIImageParamJoystick, DragsAcrossTheUsableAreaForTheWholeRange)
{
    struct SCase
    {
        const char* what;
        int margin;
        int dragX;
        float x;
    };
    // The distance dragged is divided by the travel: 20 of 80 pixels and 10 of 40 both add 0.25.
    // Margins of 60 on a side of 100 leave −20 pixels, and the values then stay where they are.
    const SCase cases[] = {
        {"margin 10: 80 pixels", 10, 20, 0.75f},
        {"margin 30: 40 pixels", 30, 10, 0.75f},
        {"margins that leave no area: no drag", 60, 10, 0.5f},
    };
    for (const SCase& item : cases)
    {
        SCOPED_TRACE(item.what);
        CLoggedParam x(0.0f, 1.0f, 0.5f);
        CLoggedParam y(0.0f, 1.0f, 0.5f);
        CLoggedParam z(0.0f, 1.0f, 0.0f);
        SJoystick joystick(x, y, z);
        joystick.widget->GetGraphics().SetHMargin(item.margin);
        joystick.widget->GetGraphics().SetVMargin(item.margin);
        const C2DPoint thumb = joystick.widget->GetGraphics().GetThumbOrigin();
        const int px = thumb.x + 10, py = thumb.y + 10;
        joystick.Press(px, py);
        // The pointer goes right and up by the same amount. Up is a falling pixel row but a rising
        // y, so both parameters end at the same value.
        joystick.DragTo(px + item.dragX, py - item.dragX);
        joystick.Release(px + item.dragX, py - item.dragX);
        EXPECT_NEAR(item.x, x.GetValue(), 1e-6f);
        EXPECT_NEAR(item.x, y.GetValue(), 1e-6f);
        EXPECT_FALSE(joystick.widget->GetPushableState().IsPushed()) << "dragging does not push";
    }
}

TEST(CGUIImageParamJoystick, OnlyTheThumbTakesTheMouseAndADisabledAxisStays)
{
    CLoggedParam x(0.0f, 1.0f, 0.5f);
    CLoggedParam y(0.0f, 1.0f, 0.5f);
    CLoggedParam z(0.0f, 1.0f, 0.0f);
    SJoystick joystick(x, y, z);
    // A disabled axis still captures and releases its parameter during a drag but writes no value.
    // The 20 pixels up move y by 20 / 80 = 0.25, while the 40 pixels to the right change nothing.
    joystick.widget->GetXControl().SetEnabled(false);
    x.TakeLog();
    y.TakeLog();

    // The thumb covers 40 to 59 both ways, so (5, 5) misses it and not even a capture is logged.
    joystick.Press(5, 5);
    joystick.Release(5, 5);
    EXPECT_TRUE(x.TakeLog().empty()) << "beside the thumb the mouse passes through";

    joystick.Press(50, 50);
    joystick.DragTo(90, 30);
    joystick.Release(90, 30);
    EXPECT_EQ((CLog{"capture", "release"}), x.TakeLog());
    EXPECT_FLOAT_EQ(0.5f, x.GetValue());
    EXPECT_FLOAT_EQ(0.75f, y.GetValue());
    EXPECT_EQ(40, joystick.widget->GetGraphics().GetThumbOrigin().x);
}

} // namespace
} // namespace Orvex::DataModel::GUIWidgets
