/*
 * Checks a text control that shows a parameter's value, is coloured by its state and is dragged
 * like a knob. STextControl hosts it over a white root, so tests can compare both the colour the
 * text drawer reports and the pixels really drawn. Mouse input is given in the widget's
 * coordinates, and each step moves the control into another state or changes the parameter. The
 * control's size follows its text, which the last test relies on.
 */
#include "Orvex/SkinWidgets/GUIParamTextControl.h"

#include "GUIWidgetsTesting.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>

namespace Orvex::DataModel::GUIWidgets {
namespace {

using Graphics::CColor;
using Testing::CLoggedParam;

// A transparent text control at (20, 40) over the white root.
struct STextControl : Testing::THostedWidget<CGUIParamTextControl>
{
    explicit STextControl(CLoggedParam& param) : THostedWidget(Core::C2DPoint(20, 40), param, true) {}

    CColor TextColor() { return widget->GetGraphics().GetTextDrawer().GetTextColor(); }
    // Whether some pixel of the widget shows `color` (glyph edges blend with
    // the white beneath; stems show the colour itself).
    bool Shows(const CColor& color)
    {
        // A pixel matches when red, green and blue are each within 8 of the wanted colour. One
        // match is enough, so the search stops there.
        const Core::C2DSize size = widget->GetSize();
        for (int y = 0; y < size.height; ++y)
            for (int x = 0; x < size.width; ++x)
            {
                const std::uint32_t pixel = Pixel(x, y);
                if (std::abs(static_cast<int>(pixel >> 16 & 0xFF) - color.red) <= 8 &&
                    std::abs(static_cast<int>(pixel >> 8 & 0xFF) - color.green) <= 8 &&
                    std::abs(static_cast<int>(pixel & 0xFF) - color.blue) <= 8)
                    return true;
            }
        return false;
    }
};

// The index is the state: 0 disabled, 1 normal, 2 focused, 3 under the pointer, 4 pushed. The
// colours lie far more than the tolerance of 8 apart, so Shows cannot take one for another.
const CColor StateColors[5] = {{120, 120, 120}, {0, 0, 200}, {0, 150, 0}, {200, 0, 0}, {200, 0, 200}};

TEST(GUIParamTextControl, DrawsInTheColourOfItsState)
{
    CLoggedParam param(0.0f, 10.0f, 5.0f);
    STextControl control(param);
    ASSERT_TRUE(control.created);
    EXPECT_EQ((CColor{0, 0, 0}), control.TextColor()) << "the system text colour";
    for (int state = 0; state < 5; ++state)
        control.widget->GetGraphics().SetTextColor(state, StateColors[state]);
    EXPECT_EQ(StateColors[1], control.TextColor());
    EXPECT_TRUE(control.Shows(StateColors[1]));

    control.Input().MouseMove(control.InWidget(2, 2));
    EXPECT_EQ(StateColors[3], control.TextColor());
    control.Press(2, 2);
    EXPECT_EQ(StateColors[4], control.TextColor()) << "pushed while dragging";
    EXPECT_TRUE(control.Shows(StateColors[4]));
    // After the release the control has the focus and is also under the pointer, and the pointer's
    // colour wins. The focus colour appears only once the pointer has left.
    control.Release(2, 2);
    EXPECT_EQ(StateColors[3], control.TextColor());
    control.Input().MouseMove(control.InWidget(150, 90));
    EXPECT_EQ(StateColors[2], control.TextColor()) << "the press gave it the focus";
    // Disabling overrides the focus that the press left behind.
    control.widget->SetEnabled(false);
    EXPECT_EQ(StateColors[0], control.TextColor());
    EXPECT_TRUE(control.Shows(StateColors[0]));
}

TEST(GUIParamTextControl, AColourOfAnotherStateShowsOnlyWhenThatStateComes)
{
    CLoggedParam param(0.0f, 10.0f, 5.0f);
    STextControl control(param);
    control.widget->GetGraphics().SetTextColor(1, StateColors[1]);
    control.widget->GetGraphics().SetTextColor(3, StateColors[3]);
    EXPECT_EQ(StateColors[1], control.TextColor());
    control.Input().MouseMove(control.InWidget(2, 2));
    EXPECT_EQ(StateColors[3], control.TextColor());
    control.widget->SetFocus(true);
    control.Input().MouseMove(control.InWidget(150, 90));
    // A state without a colour of its own falls back to the system's black, not to the colour
    // given to the normal state.
    EXPECT_EQ((CColor{0, 0, 0}), control.TextColor()) << "focus was never given a colour";
}

// A pixel range of 100 means that 100 pixels cover the whole range, so 20 pixels move the value by
// 0.2, from 0.5 to 0.7. Upward is a negative dy. Movement across the chosen orientation has no
// effect.
TEST(GUIParamTextControl, DragsLikeAKnobUpOrRight)
{
    struct SCase
    {
        const char* what;
        bool horizontal;
        int dx;
        int dy;
        float value;
    };
    const SCase cases[] = {
        {"vertical, up", false, 0, -20, 0.7f},
        {"vertical, right does nothing", false, 20, 0, 0.5f},
        {"horizontal, right", true, 20, 0, 0.7f},
        {"horizontal, up does nothing", true, 0, -20, 0.5f},
    };
    for (const SCase& item : cases)
    {
        SCOPED_TRACE(item.what);
        CLoggedParam param(0.0f, 1.0f, 0.5f);
        STextControl control(param);
        control.widget->SetPixelRange(100);
        control.widget->SetOrientation(item.horizontal);
        control.Press(3, 3);
        control.DragTo(3 + item.dx, 3 + item.dy);
        control.Release(3 + item.dx, 3 + item.dy);
        EXPECT_NEAR(item.value, param.GetValue(), 1e-6f);
        // The release must also end the capture, even when the drag changed nothing.
        EXPECT_FALSE(param.IsCaptured());
    }
}

TEST(GUIParamTextControl, GrowsWithItsTextAndIsHitEverywhere)
{
    CLoggedParam param(0.0f, 100000.0f, 1.0f);
    STextControl control(param);
    const int narrow = control.widget->GetSize().width;
    EXPECT_GT(narrow, 0);
    param.SetValue(12345.0f);
    EXPECT_GT(control.widget->GetSize().width, narrow);
    // The size comes from the text drawer, so it has to match right after the value changes, with
    // no separate update call.
    EXPECT_EQ(control.widget->GetGraphics().GetTextDrawer().GetSize(), control.widget->GetSize());
    const Core::C2DSize size = control.widget->GetSize();
    // The bottom-right pixel is the farthest from the glyphs, which shows that the whole rectangle
    // takes hits and not just the drawn text.
    EXPECT_TRUE(control.widget->GetGraphics().HitTest(Core::C2DPoint(size.width - 1, size.height - 1)));
}

} // namespace
} // namespace Orvex::DataModel::GUIWidgets
