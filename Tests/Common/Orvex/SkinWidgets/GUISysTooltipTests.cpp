/*
 * Checks that parameter and string tips show the text of the moment they appear, not that of their
 * creation. The fixture holds the clock still; ShownAt moves the mouse over the box, advances the
 * clock by the tip's delay, runs the loop and reads the shared tip window. Tests change the value,
 * the format or the connected source between two calls and compare the texts.
 */
#include "Orvex/DataModel/Objects/CaptureString.h"
#include "Orvex/SkinWidgets/GUISysParamTooltip.h"
#include "Orvex/SkinWidgets/GUISysStringTooltip.h"
#include "Platform/RunLoops/Clock.h"
#include "Platform/RunLoops/RunLoop.h"
#include "Platform/Tooltips/ToolTipRects.h"
#include "Platform/Tooltips/ToolTipWindow.h"

#include "GUIWidgetsTesting.h"

#include <gtest/gtest.h>

#include <string>

namespace Orvex::DataModel::GUIWidgets {
namespace {

using GUI::Testing::CBoxWidget;
using Platform::Tooltips::CToolTipWindow;
using Testing::CLoggedParam;
using Testing::THostedWidget;

// A box 60 × 40 at (20, 30) to attach tips to, with a clock that stands still
// until a test lets the mouse rest.
class GUISysTooltipTest : public ::testing::Test
{
protected:
    GUISysTooltipTest() { Platform::RunLoops::UseTestClock(50.0); }
    ~GUISysTooltipTest() override
    {
        // The tip window is shared through Get, so a tip left showing would carry over into the
        // next test.
        CToolTipWindow::Get().Hide();
        Platform::RunLoops::UseSystemClock();
    }

    // What shows after the mouse rested at a point of the box; it then
    // leaves.
    std::string ShownAt(int x, int y)
    {
        // The order matters: the rest begins with the move, the delay then passes on the test
        // clock, and the run loop shows the tip.
        m_Box.Input().MouseMove(m_Box.InWidget(x, y));
        Platform::RunLoops::AdvanceTestClock(Platform::Tooltips::InitialToolTipDelay);
        GUI::Testing::CTestWindow::RunUntilIdle();
        const std::string shown = CToolTipWindow::Get().IsVisible() ? CToolTipWindow::Get().GetText() : "(none)";
        // Leaves the box, which spans x 20 to 80 and y 30 to 70, after the text is read, so the
        // next call starts a new rest.
        m_Box.Input().MouseMove(Platform::Objects::SPoint{199, 1});
        return shown;
    }

    THostedWidget<CBoxWidget> m_Box{Core::C2DPoint(20, 30), Core::C2DRectangle(0, 0, 60, 40)};
};

TEST_F(GUISysTooltipTest, AParameterTipShowsTheValueTextOfTheMoment)
{
    CLoggedParam gain(0, 24, 12.5f);
    gain.GetInfo().SetUnit("dB");
    CLoggedParam frequency(20, 20000, 440);
    CGUISysParamTooltip tip(gain, true);
    ASSERT_TRUE(tip.Create(*m_Box.widget));

    const std::string shown = ShownAt(10, 10);
    EXPECT_EQ(tip.GetTextViewer().GetValue(), shown);
    EXPECT_EQ(" dB", shown.substr(shown.size() - 3)) << "the value's text, a blank and the unit";
    EXPECT_NE(std::string::npos, shown.find("12.5"));

    gain.SetValue(3);
    EXPECT_NE(std::string::npos, ShownAt(10, 10).find('3'));

    // A content of "{value}" alone drops the unit, and three decimals turn 12.5 into "12.500".
    tip.GetTextViewer().GetConverter().SetContent("{value}");
    tip.GetTextViewer().GetConverter().SetValueFormat("%.3f");
    gain.SetValue(12.5f);
    EXPECT_EQ("12.500", ShownAt(50, 30));
    EXPECT_EQ("(none)", ShownAt(70, 10)) << "outside the box";

    tip.GetTextViewer().Connect(frequency);
    EXPECT_EQ("440.000", ShownAt(10, 10));
    // The box belongs to the fixture and outlives this local tip and its parameters.
    tip.Detach();
}

TEST_F(GUISysTooltipTest, AStringTipShowsTheCurrentText)
{
    Objects::CCaptureString title;
    title.SetValue("Mid");
    Objects::CCaptureString other;
    other.SetValue("Stereo");
    CGUISysStringTooltip tip(title, false);
    ASSERT_TRUE(tip.Create(*m_Box.widget));
    EXPECT_EQ("Mid", ShownAt(10, 10));
    title.SetValue("Side");
    EXPECT_EQ("Side", ShownAt(10, 10));

    // Connecting another string changes the text of the attached tip without creating it again.
    tip.GetViewer().Connect(other);
    EXPECT_EQ("Stereo", ShownAt(10, 10));
    tip.Detach();
}

} // namespace
} // namespace Orvex::DataModel::GUIWidgets
