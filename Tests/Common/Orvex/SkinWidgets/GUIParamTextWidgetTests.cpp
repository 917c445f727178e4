/*
 * Checks a display-only widget that shows a parameter as text. SGainText hosts it on a gain and
 * counts its invalidations, so tests can tell a real change of text from a change of value that
 * reads the same. The viewer can be connected to another parameter while running, and mouse clicks
 * pass through the widget to whatever lies beneath.
 */
#include "Orvex/SkinWidgets/GUIParamTextWidget.h"

#include "GUIWidgetsTesting.h"
#include "Support/Core/CountingListener.h"

#include <gtest/gtest.h>

#include <string>

namespace Orvex::DataModel::GUIWidgets {
namespace {

using Testing::CLoggedParam;
using Testing::THostedWidget;

// The parameter, made before the widget that shows it.
struct SGain
{
    CLoggedParam gain{0, 24, 6};
};

// A gain of 0 to 24 at 6, shown as "{value} {unit}" at (20, 30).
struct SGainText : SGain, THostedWidget<CGUIParamTextWidget>
{
    SGainText() : THostedWidget<CGUIParamTextWidget>(Core::C2DPoint(20, 30), gain)
    {
        widget->GetTextViewer().GetConverter().SetContent("{value} {unit}");
        widget->GetInvalidatedEventProvider().AddListener(&redraws);
    }
    // The counter is destroyed before the base that holds the widget, so it has to be taken off
    // the list first.
    ~SGainText() { widget->GetInvalidatedEventProvider().RemoveListener(&redraws); }

    // Dark pixels of the text inside the widget's rectangle.
    int DarkPixels()
    {
        int dark = 0;
        const Core::C2DSize size = widget->GetSize();
        // Only the lowest colour byte is tested, which is enough for dark text on a light ground;
        // each comparison adds 0 or 1.
        for (int y = 0; y < size.height; ++y)
            for (int x = 0; x < size.width; ++x)
                dark += (Pixel(x, y) & 0xFFu) < 0x80u;
        return dark;
    }

    Tests::CCountingListener redraws;
};

TEST(GUIParamTextWidget, ShowsTheValueTextAndRedrawsOnlyWhenItChanges)
{
    SGainText text;
    text.gain.GetInfo().SetUnit("dB");
    ASSERT_TRUE(text.created);
    EXPECT_STREQ("6.0 dB", text.widget->GetTextViewer().GetValue());
    EXPECT_GT(text.DarkPixels(), 20) << "the text is drawn";
    const Core::C2DSize shortSize = text.widget->GetSize();

    text.redraws.count = 0;
    // With one decimal 6.01 still reads 6.0, so there is nothing to redraw.
    text.gain.SetValue(6.01f);
    EXPECT_EQ(0, text.redraws.count) << "the same text after a change below the precision";
    text.gain.SetValue(12.5f);
    EXPECT_STREQ("12.5 dB", text.widget->GetTextViewer().GetValue());
    EXPECT_GT(text.redraws.count, 0);
    EXPECT_GT(text.widget->GetSize().width, shortSize.width) << "the widget grows with its text";
    text.gain.SetValue(6.0f);
    EXPECT_EQ(shortSize, text.widget->GetSize()) << "and shrinks with it";

    text.redraws.count = 0;
    text.gain.GetInfo().SetUnit("Hz");
    EXPECT_STREQ("6.0 Hz", text.widget->GetTextViewer().GetValue()) << "a new unit, the same value";
    EXPECT_GT(text.redraws.count, 0);
}

TEST(GUIParamTextWidget, FollowsTheParameterItIsConnectedTo)
{
    SGainText text;
    CLoggedParam frequency(20, 20000, 440);
    frequency.GetInfo().SetUnit("Hz");
    text.widget->GetTextViewer().Connect(frequency);
    EXPECT_STREQ("440.0 Hz", text.widget->GetTextViewer().GetValue());
    // The gain changes after the switch, so the next check would fail if the viewer still listened
    // to it.
    text.gain.SetValue(1);
    frequency.SetValue(1000);
    EXPECT_STREQ("1000.0 Hz", text.widget->GetTextViewer().GetValue());
    // The frequency was declared after the widget and is destroyed first, so the viewer is moved
    // back to the gain before that happens.
    text.widget->GetTextViewer().Connect(text.gain);
}

// A box that records the mouse events reaching it.
class CRecordingBox : public GUI::Testing::CBoxWidget
{
public:
    CRecordingBox() : CBoxWidget(Core::C2DRectangle(0, 0, 200, 150)) {}
    GUI::IMouseTarget& GetDefaultMouseTarget() override { return m_Target; }

    GUI::Testing::SCalls calls;

private:
    GUI::Testing::CRecordingMouseTarget m_Target{calls};
};

TEST(GUIParamTextWidget, ClicksReachWhatLiesBeneath)
{
    SGainText text;
    auto* below = new CRecordingBox;
    text.root.AddChild(*below, true);
    // The box was added last and would lie over the text. Unless the text is brought forward, the
    // click would reach the box without meeting the text at all.
    text.widget->BringToFront();
    text.Click(3, 3);
    EXPECT_EQ((std::vector<std::string>{"LeftDown", "LeftUp", "LeftClick"}), below->calls.names);
}

} // namespace
} // namespace Orvex::DataModel::GUIWidgets
