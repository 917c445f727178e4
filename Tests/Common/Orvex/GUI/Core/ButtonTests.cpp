/*
 * Drives buttons, check boxes and drop-down lists in a test window, by simulated mouse and key
 * input and by direct calls, and checks the framework widget together with the native control
 * behind it. SButton pairs a button with a click counter, while CCheckBox and CDropDownList are
 * their own event handlers and record what they are told. The default-button tests follow one role
 * through the manager, the button and the window's default button cell, which have to agree after
 * each change.
 */
#include "Orvex/GUI/Core/DefaultButtonManager.h"
#include "Orvex/GUI/Core/Widgets/Button.h"
#include "Orvex/GUI/Core/Widgets/CheckBoxBase.h"
#include "Orvex/GUI/Core/Widgets/DropDownListWidgetBase.h"
#include "Platform/Controls/PopUpButton.h"
#include "Platform/Events/Event.h"
#include "Support/GUI/ControlTesting.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Orvex::GUI {
namespace {

using Testing::ClickAt;
using Testing::CTestWindow;
using Testing::SCounter;
using Testing::TypeKeys;
using Testing::ViewAs;
using Widgets::CButton;

// A button at (10, 10), 80 × 25, with a click counter.
struct SButton
{
    CButton button;
    SCounter clicks;

    SButton(IWidget& parent, int x, const char* text)
    {
        button.GetClickEventProvider().AddListener(clicks.command);
        // Position and text are set before Create, so the widget has to keep them until its native
        // view exists.
        button.SetPosition(Core::C2DPoint(x, 10));
        button.SetText(text);
        // An ASSERT macro returns from the function and does not compile in a constructor, so a
        // failure here is only recorded.
        EXPECT_TRUE(button.Create(parent));
    }
};

TEST(Button, AClickOfTheUserOrOfCodeNotifiesItsListeners)
{
    CTestWindow window;
    SButton ok(window.Content(), 10, "OK");
    // No size was set, so this is the default one. The button covers x 10 to 90 and y 10 to 35,
    // which puts (50, 20) inside it and (150, 120) outside.
    EXPECT_EQ(Core::C2DSize(80, 25), ok.button.GetSize());
    EXPECT_TRUE(ok.button.CanBecomeKeyView());

    ClickAt(window, 50, 20);
    EXPECT_EQ(1, ok.clicks.count);
    // Released outside, the press is no click.
    window.Input().MouseDown(Platform::Windows::CInputSource::LeftButton, CTestWindow::At(50, 20));
    window.Input().MouseUp(Platform::Windows::CInputSource::LeftButton, CTestWindow::At(150, 120));
    EXPECT_EQ(1, ok.clicks.count);
    ok.button.Click();
    EXPECT_EQ(2, ok.clicks.count);
    ok.button.SetEnabled(false);
    // A click from code respects the disabled state too, so the count stays at 2.
    ok.button.Click();
    EXPECT_EQ(2, ok.clicks.count);
}

TEST(Button, ShowsTheTextSetBeforeOrAfterOpen)
{
    CTestWindow window;
    CButton before;
    before.SetText("Before");
    ASSERT_TRUE(before.Create(window.Content()));
    EXPECT_STREQ("Before", ViewAs<Platform::Controls::CButton>(before)->GetTitle());
    before.SetText("After");
    EXPECT_STREQ("After", ViewAs<Platform::Controls::CButton>(before)->GetTitle());
    // Null clears the title; it does not leave "After" in place.
    before.SetText(nullptr);
    EXPECT_STREQ("", ViewAs<Platform::Controls::CButton>(before)->GetTitle());

    CButton closed;
    // This button is never created, so both calls must cope without a native view and leave the
    // window's default button unset.
    closed.Click();
    closed.SetDefault(true);
    EXPECT_EQ(nullptr, window.Window().GetDefaultButtonCell());
}

TEST(DefaultButtonManager, ReturnPressesTheOneDefaultButton)
{
    CTestWindow window;
    SButton a(window.Content(), 10, "A");
    SButton b(window.Content(), 100, "B");
    CDefaultButtonManager manager;

    manager.SetDefaultButton(&a.button);
    // Setting the same button twice must not double its effect: the one Return below still gives
    // one click.
    manager.SetDefaultButton(&a.button);
    EXPECT_EQ(&a.button, manager.GetDefaultButton());
    EXPECT_EQ(a.button.GetNativeHandle(), window.Window().GetDefaultButtonCell());
    TypeKeys(window, {"\r"});
    EXPECT_EQ(1, a.clicks.count);

    manager.SetDefaultButton(&b.button);
    EXPECT_EQ(b.button.GetNativeHandle(), window.Window().GetDefaultButtonCell());
    TypeKeys(window, {"\r"});
    // Return with Command held does not press the default button, so B's count is 1 after two key
    // strokes.
    TypeKeys(window, {"\r"}, Platform::Events::CommandKeyMask);
    EXPECT_EQ(1, a.clicks.count);
    EXPECT_EQ(1, b.clicks.count);

    // Giving up a role the button does not have changes nothing.
    a.button.SetDefault(false);
    EXPECT_EQ(b.button.GetNativeHandle(), window.Window().GetDefaultButtonCell());

    // The focus makes a registered button the default one.
    a.button.SetFocus(true);
    // A was never passed to AddButton; the earlier SetDefaultButton call was enough for the
    // manager to react to its focus.
    EXPECT_EQ(&a.button, manager.GetDefaultButton());
    EXPECT_EQ(a.button.GetNativeHandle(), window.Window().GetDefaultButtonCell());
}

TEST(DefaultButtonManager, ADestroyedButtonLeavesTheManagerAndTheWindow)
{
    CTestWindow window;
    CDefaultButtonManager manager;
    SButton kept(window.Content(), 100, "Kept");
    // Held by pointer so that the button can be destroyed while the manager and the window live
    // on.
    auto gone = std::make_unique<SButton>(window.Content(), 10, "Gone");
    manager.AddButton(&kept.button);
    manager.SetDefaultButton(&gone->button);
    gone.reset();

    EXPECT_EQ(nullptr, manager.GetDefaultButton());
    EXPECT_EQ(nullptr, window.Window().GetDefaultButtonCell());
    // With no default button this Return presses nothing, so the single click counted at the end
    // comes from the second Return.
    TypeKeys(window, {"\r"});
    manager.SetDefaultButton(&kept.button);
    TypeKeys(window, {"\r"});
    EXPECT_EQ(1, kept.clicks.count);
}

TEST(DefaultButtonManager, MayGoBeforeItsButtons)
{
    CTestWindow window;
    SButton button(window.Content(), 10, "OK");
    {
        CDefaultButtonManager manager;
        manager.SetDefaultButton(&button.button);
    }
    // Focus is what makes a button the default one through its manager. The manager is already
    // destroyed here, so the button must no longer reach for it.
    button.button.SetFocus(true);
    EXPECT_TRUE(button.button.HasFocus());
}

// OnClick stores the state it reads at that moment, so the recorded values show whether the box
// had already toggled when its handler ran. Starting checked, two clicks must record false, then
// true.
class CCheckBox : public Widgets::CCheckBoxBase, public IButtonEventsHandler
{
public:
    IButtonEventsHandler* GetButtonEventsHandler() override { return this; }
    void OnClick() override { m_States.push_back(IsChecked()); }

    std::vector<bool> m_States;
};

TEST(CheckBox, ShowsWhatWasSetBeforeOpenAndReportsClicks)
{
    CTestWindow window;
    CCheckBox box;
    EXPECT_EQ(Core::C2DSize(18, 18), box.GetSize());
    // At the default width of 18 the later click at x = 60 would miss the box.
    box.SetSize(Core::C2DSize(120, 18));
    box.SetText("Oversampling");
    box.SetChecked(true);
    SCounter changes;
    box.GetChangeEventProvider().AddListener(changes.command);
    ASSERT_TRUE(box.Create(window.Content()));
    auto* view = ViewAs<Platform::Controls::CButton>(box);
    EXPECT_STREQ("Oversampling", view->GetTitle());
    EXPECT_EQ(Platform::Controls::SwitchButton, view->GetButtonType());
    EXPECT_TRUE(box.IsChecked());

    // Two places, so that the second press is no double click.
    ClickAt(window, 5, 5);
    ClickAt(window, 60, 10);
    EXPECT_EQ((std::vector<bool>{false, true}), box.m_States);
    EXPECT_EQ(2, changes.count);

    // Setting the state from code tells nobody.
    box.SetChecked(false);
    EXPECT_FALSE(box.IsChecked());
    EXPECT_EQ(2, changes.count);

    box.SetPushLike(true);
    // The view pointer was fetched before the change, so the switch to a push-like look must
    // restyle the existing native view and not replace it.
    EXPECT_EQ(Platform::Controls::PushOnPushOffButton, view->GetButtonType());
    EXPECT_EQ(Platform::Controls::RoundedBezelStyle, view->GetBezelStyle());
}

// Puts all callbacks into one list, with the index as text, so that a single comparison checks
// both their order and the chosen item.
class CDropDownList : public Widgets::CDropDownListWidgetBase, public IDropDownListEventsHandler
{
public:
    IDropDownListEventsHandler* GetListEventsHandler() override { return this; }
    void OnSelectionStart() override { m_Calls.push_back("start"); }
    void OnItemSelected(int index) override { m_Calls.push_back(std::to_string(index)); }
    void OnSelectionEnd() override { m_Calls.push_back("end"); }

    std::vector<std::string> m_Calls;
};

TEST(DropDownList, ReportsTheChosenItemAndSelectsOnlyItemsItHas)
{
    CTestWindow window;
    CDropDownList list;
    // An item added before Create is not kept: the count is 3, not 4, after the three additions
    // below.
    EXPECT_EQ(0, list.AddItem("lost while closed"));
    ASSERT_TRUE(list.Create(window.Content()));
    auto* view = ViewAs<Platform::Controls::CPopUpButton>(list);
    for (const char* text : {"Low", "Mid", "High"})
        list.AddItem(text);
    EXPECT_EQ(3, list.GetItemCount());
    // AddItem returns the zero-based index of the new item: the fourth one gives 3, and 3 - 1 = 2.
    EXPECT_EQ(2, list.AddItem("Extra") - 1);

    view->ChooseItem(1);
    EXPECT_EQ((std::vector<std::string>{"start", "1", "end"}), list.m_Calls);
    EXPECT_STREQ("Mid", view->GetTitleOfSelectedItem());

    list.m_Calls.clear();
    // A selection made from code changes the native title but calls no handler, unlike the choice
    // made through the view above.
    list.SelectItem(2);
    EXPECT_STREQ("High", view->GetTitleOfSelectedItem());
    EXPECT_TRUE(list.m_Calls.empty());

    // Four items make 0 to 3 valid, so 4 is the first index past the end. Such an index clears the
    // selection and does not leave "High" selected.
    for (const int outside : {-1, 4, 1000})
    {
        list.SelectItem(outside);
        EXPECT_EQ(-1, list.GetSelectedItem()) << outside;
        EXPECT_STREQ("", view->GetTitleOfSelectedItem()) << outside;
        // A choice outside the list must not even report its start and end.
        view->ChooseItem(outside);
        EXPECT_TRUE(list.m_Calls.empty()) << outside;
    }
}

} // namespace
} // namespace Orvex::GUI
