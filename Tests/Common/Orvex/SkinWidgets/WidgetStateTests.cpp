/*
 * Checks the state values that a widget's mouse, focus, enabled and pushed conditions add up to. A
 * small box carrying two state objects is hosted in a window, the tests send it mouse moves or
 * switch it on and off, and then read the value each object has settled on. One test counts
 * notifications instead.
 */
#include "Orvex/SkinWidgets/InactiveWidgetState.h"
#include "Orvex/SkinWidgets/PushableWidgetState.h"

#include "GUIWidgetsTesting.h"
#include "Support/Core/CountingListener.h"

#include <gtest/gtest.h>

namespace Orvex::DataModel::GUIWidgets {
namespace {

using Testing::THostedWidget;

// A box 40 × 30 that takes the focus, with both state objects.
class CStatefulBox : public GUI::Testing::CBoxWidget
{
public:
    CStatefulBox() : CBoxWidget(Core::C2DRectangle(0, 0, 40, 30)) { SetAcceptsFocus(true); }

    // Both objects are built after the box's base and before the constructor's body, so they
    // already exist when the box starts accepting the focus.
    CPushableWidgetState pushable{*this};
    CInactiveWidgetState inactive{*this};
};

struct SHostedBox : THostedWidget<CStatefulBox>
{
    SHostedBox() : THostedWidget<CStatefulBox>(Core::C2DPoint(50, 40)) {}
    CPushableWidgetState& Pushable() { return widget->pushable; }
    // The point (100, 80) lies well outside the box of 40 by 30.
    void MoveAway() { Input().MouseMove(InWidget(100, 80)); }
};

TEST(PushableWidgetState, DisabledWinsThenPushedThenMouseOverThenFocus)
{
    SHostedBox box;
    ASSERT_TRUE(box.created);
    EXPECT_EQ(PushableWidget::Normal, box.Pushable().GetValue());

    box.Input().MouseMove(box.InWidget(5, 5));
    EXPECT_EQ(PushableWidget::MouseOver, box.Pushable().GetValue());
    box.Pushable().SetPushed(true);
    EXPECT_EQ(PushableWidget::Pushed, box.Pushable().GetValue());
    box.MoveAway();
    EXPECT_EQ(PushableWidget::Pushed, box.Pushable().GetValue()) << "pushed stays when the mouse leaves";

    box.widget->SetEnabled(false);
    EXPECT_EQ(PushableWidget::Disabled, box.Pushable().GetValue()) << "disabled even while pushed";
    // Released while still disabled, so that enabling cannot bring Pushed back and the state
    // underneath shows.
    box.Pushable().SetPushed(false);
    box.widget->SetEnabled(true);
    EXPECT_EQ(PushableWidget::Focused, box.Pushable().GetValue())
        << "enabling again restores the state: the box took the focus when the mouse entered";

    // The box still has the focus here, so MouseOver after the release shows that the mouse ranks
    // above the focus.
    box.Input().MouseMove(box.InWidget(6, 6));
    box.Pushable().SetPushed(true);
    box.Pushable().SetPushed(false);
    EXPECT_EQ(PushableWidget::MouseOver, box.Pushable().GetValue()) << "unpushed under the mouse";
}

TEST(PushableWidgetState, NotifiesOnlyChanges)
{
    SHostedBox box;
    Tests::CCountingListener changes;
    box.Pushable().GetValueChangedEventProvider().AddListener(changes);
    box.Pushable().SetPushed(true);
    box.Pushable().SetPushed(true);
    EXPECT_EQ(1, changes.count);
    // Working the state out again gives the same value, so no listener is called.
    box.Pushable().Update();
    EXPECT_EQ(1, changes.count);
    box.Pushable().GetValueChangedEventProvider().RemoveListener(&changes);
}

TEST(InactiveWidgetState, HoldsOnlyActiveOrInactive)
{
    SHostedBox box;
    // Reads the value afresh at each call, so that each check sees the state after the step before
    // it.
    const auto value = [&box] { return box.widget->inactive.GetValue(); };
    EXPECT_EQ(InactiveWidget::Active, value());
    box.Input().MouseMove(box.InWidget(5, 5));
    EXPECT_EQ(InactiveWidget::Active, value()) << "the mouse over the widget is no state of its own";
    box.widget->SetEnabled(false);
    EXPECT_EQ(InactiveWidget::Inactive, value());
    box.widget->SetEnabled(true);
    EXPECT_EQ(InactiveWidget::Active, value());
}

} // namespace
} // namespace Orvex::DataModel::GUIWidgets
