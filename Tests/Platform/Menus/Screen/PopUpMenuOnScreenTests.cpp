/*
 * Drives a cell's pop-up menu and a pop-up button's list with real pointer and key input on an X
 * display. The fixture builds a menu, a window and a button; each test queues steps on the driver,
 * and Run plays them while the menus are open. Runtime classes made here receive the resulting
 * actions and mouse events and write them to two global lists, which the tests compare once Run
 * has returned. Those globals outlive a test, so the fixture empties them before each one.
 */
#include "Platform/Controls/PopUpButton.h"
#include "Platform/Events/Event.h"
#include "Platform/Menus/Menu.h"
#include "Platform/Menus/MenuView.h"
#include "Platform/Menus/PopUpMenuCell.h"
#include "Platform/Objects/Message.h"
#include "Platform/Views/View.h"
#include "Platform/Windows/Window.h"
#include "Support/Platform/TestRects.h"

#include "Platform/Windows/Screen/ScreenDriver.h"

#include <gtest/gtest.h>

#include <X11/keysym.h>

#include <string>
#include <vector>

// These tests run on a virtual X server of their own (scripts/xvfb-test) and
// use the menus as a person does, through XTest.
namespace Platform::Menus {
namespace {

using namespace Objects;
using Views::CView;
using Windows::CWindow;
using Windows::Testing::CScreenDriver;
using Windows::Testing::SXWindow;

// What reached the test's target and view.
std::vector<std::string> g_Chosen;
std::vector<std::string> g_ViewReceived;
// A global because OpenMenu, a plain function called through the runtime, gets no pointer to the
// fixture. SetUp creates the cell, and TearDown releases it and resets this to null.
CPopUpMenuCell* g_Cell = nullptr;

void Choose(id, SEL, id sender)
{
    g_Chosen.emplace_back(static_cast<CMenuItem*>(sender)->GetTitle());
}

// The prefix keeps a button's action apart from a menu item's in the shared list.
void Picked(id, SEL, id sender)
{
    g_Chosen.push_back(std::string("picked ") +
                       static_cast<Controls::CPopUpButton*>(sender)->GetTitleOfSelectedItem());
}

// A right press opens the cell's menu with its top-left corner where it was.
void OpenMenu(id self, SEL, id object)
{
    auto* view = static_cast<CView*>(self);
    const SPoint at =
        view->ConvertPointFromView(static_cast<Events::CEvent*>(object)->GetLocationInWindow(), nullptr);
    g_ViewReceived.emplace_back("rightMouseDown:");
    // View coordinates run upwards here, so the frame hangs below the press and its top-left
    // corner is the press itself. A press at 150, 160 of the display is 50, 140 in the view; the
    // frame is then 50, 130, 10 × 10, with its top edge at 140.
    g_Cell->PerformClickWithFrame(Rect(at.x, at.y - 10, 10, 10), view);
}

// Serves both mouseDown: and mouseUp:, telling them apart by the selector it was called with.
void Note(id, SEL selector, id)
{
    g_ViewReceived.emplace_back(GetSelectorName(selector));
}

// The static makes the class once per process. Class names cannot be taken twice, so allocating it
// again for the next test would give null.
Class TargetClass()
{
    static const Class cls = [] {
        Class made = AllocateClassPair(CObject::GetRootClass(), "MenuScreenTest_Target");
        AddTypedMethod(made, RegisterSelector("choose:"), &Choose);
        AddTypedMethod(made, RegisterSelector("picked:"), &Picked);
        RegisterClassPair(made);
        return made;
    }();
    return cls;
}

// Derives from the view class, which is what lets SetUp cast a new instance to CView and
// initialise it as one.
Class ViewClass()
{
    static const Class cls = [] {
        Class made = AllocateClassPair(CView::GetClass(), "MenuScreenTest_View");
        AddTypedMethod(made, RegisterSelector("rightMouseDown:"), &OpenMenu);
        AddTypedMethod(made, RegisterSelector("mouseDown:"), &Note);
        AddTypedMethod(made, RegisterSelector("mouseUp:"), &Note);
        RegisterClassPair(made);
        return made;
    }();
    return cls;
}

// The menu: "One", a separator, "Disabled", "Presets" opening "Flat" and
// "Warm" (checked), and "Two"; the indexes name the rows.
enum ERow : int
{
    // Flat and Warm count within the submenu, so they share values with rows of the main menu. Row
    // 1 of the main menu is the separator.
    One = 0,
    Disabled = 2,
    Presets = 3,
    Two = 4,
    Flat = 0,
    Warm = 1,
};

// A titled window (content 300 × 200, its top-left corner at 100, 100 of the
// display) whose view opens the menu on a right press, with a pop-up button
// of "Low", "Mid" and "High" at 150, 20 of its base coordinates (100 × 22).
class CPopUpMenuOnScreen : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A skip leaves the pointers null, and TearDown still runs; releasing null does nothing.
        if (!m_Driver.IsReady())
            GTEST_SKIP() << "no X display opens here";
        m_Target = CreateInstance(TargetClass());
        g_Cell = CPopUpMenuCell::Create("", false);
        CMenu* menu = g_Cell->GetMenu();
        const SEL choose = RegisterSelector("choose:");
        menu->AddItemWithTitle("One", choose)->SetTarget(m_Target);
        menu->AddItem(CMenuItem::CreateSeparator());
        // Gives back the creator's reference. The separator is found at index 1, as "One" was
        // added before it.
        Release(menu->GetItemAtIndex(1));
        // Has a target and an action like its neighbours, so being disabled is the one thing that
        // keeps it from being chosen.
        CMenuItem* disabled = menu->AddItemWithTitle("Disabled", choose);
        disabled->SetTarget(m_Target);
        disabled->SetEnabled(false);
        // The fixture keeps its own reference until TearDown, because tests measure the submenu's
        // rows through this pointer.
        m_Presets = CMenu::Create("Presets");
        m_Presets->AddItemWithTitle("Flat", choose)->SetTarget(m_Target);
        CMenuItem* warm = m_Presets->AddItemWithTitle("Warm", choose);
        warm->SetTarget(m_Target);
        warm->SetState(OnState);
        menu->SetSubmenuForItem(m_Presets, menu->AddItemWithTitle("Presets", nullptr));
        menu->AddItemWithTitle("Two", choose)->SetTarget(m_Target);

        m_Window = CWindow::Create(m_Driver.ContentRect(100, 100, 300, 200), Windows::TitledWindowMask);
        CView* content = static_cast<CView*>(CreateInstance(ViewClass()));
        content->InitWithFrame(Rect(0, 0, 300, 200));
        m_Window->SetContentView(content);
        Release(content);
        m_Button = Controls::CPopUpButton::Create(Rect(150, 20, 100, 22));
        for (const char* title : {"Low", "Mid", "High"})
            m_Button->AddItemWithTitle(title);
        m_Button->SetTarget(m_Target);
        m_Button->SetAction(RegisterSelector("picked:"));
        content->AddSubview(m_Button);
        // The content view holds the button from here on. m_Button stays usable until TearDown
        // releases the window.
        Release(m_Button);
        m_Window->Display();
        m_Window->OrderFront();
        g_Chosen.clear();
        g_ViewReceived.clear();
        // Called for its effect: menus recorded by an earlier test would otherwise be counted in
        // this one.
        CPopUpMenuCell::TakeShownMenus();
    }

    void TearDown() override
    {
        // The target goes last, after the button and the menu items that point at it.
        Release(m_Window);
        Release(m_Presets);
        Release(g_Cell);
        g_Cell = nullptr;
        Release(m_Target);
    }

    // The middle of a row of the menu's window or of the submenu's, on the
    // display.
    static void RowMiddle(CMenu* menu, const SXWindow& shown, int row, int& x, int& y)
    {
        // A throwaway view of the same menu supplies the row's rectangle, measured from the top
        // like the display. For Presets the row runs from 53 to 73, so with the menu's window at y
        // 160 the pointer goes to 160 + 63 = 223.
        CMenuView* view = CMenuView::Create(menu);
        const SRect rect = view->GetItemRect(row);
        Release(view);
        x = shown.x + 30;
        y = shown.y + static_cast<int>(rect.origin.y + rect.size.height / 2);
    }

    CScreenDriver m_Driver;
    id m_Target = nullptr;
    CMenu* m_Presets = nullptr;
    CWindow* m_Window = nullptr;
    Controls::CPopUpButton* m_Button = nullptr;
};

TEST_F(CPopUpMenuOnScreen, ARightClickShowsTheMenuAndAClickInItsSubmenuChoosesTheItem)
{
    // Steps are merely queued here and run inside Run. What they capture by reference must
    // therefore live until Run returns, and the results are checked after it.
    m_Driver.Then([](CScreenDriver& driver) {
        // The click's release lands where it was pressed: the menu stays.
        driver.MoveTo(150, 160);
        driver.Click(3);
    });
    std::vector<SXWindow> first;
    m_Driver.When(1, [&](CScreenDriver& driver) {
        first = driver.GetOverrideRedirectWindows();
        int x = 0;
        int y = 0;
        RowMiddle(g_Cell->GetMenu(), first[0], Presets, x, y);
        driver.MoveTo(x, y);
    });
    std::vector<SXWindow> both;
    unsigned long opener = 0;
    m_Driver.When(2, [&](CScreenDriver& driver) {
        both = driver.GetOverrideRedirectWindows();
        int x = 0;
        int y = 0;
        RowMiddle(g_Cell->GetMenu(), both[0], Presets, x, y);
        // Samples the row near its left edge, at half its height, before the pointer moves on into
        // the submenu. The opener must stay highlighted while its submenu is open.
        opener = driver.GetPixel(both[0].x + 4, y);
        RowMiddle(m_Presets, both[1], Warm, x, y);
        driver.MoveTo(x, y);
        driver.Click(1);
    });
    m_Driver.Run();

    ASSERT_EQ(1u, first.size());
    EXPECT_EQ(150, first[0].x) << "the menu's top-left corner is where the click was";
    EXPECT_EQ(160, first[0].y);
    ASSERT_EQ(2u, both.size());
    EXPECT_EQ(first[0].x + first[0].width, both[1].x) << "the submenu opens at the right of its menu";
    // Compares the colour one 8-bit channel at a time, allowing 2 either way. A shift of 8, for
    // instance, picks 0x8C out of 0x4D8CE6.
    for (const int shift : {0, 8, 16})
        EXPECT_NEAR(0x4D8CE6 >> shift & 0xFF, static_cast<int>(opener >> shift & 0xFF), 2)
            << "the opener's row shows highlighted in the accent colour";
    EXPECT_EQ((std::vector<std::string>{"Warm"}), g_Chosen);
    EXPECT_TRUE(m_Driver.GetOverrideRedirectWindows().empty()) << "every menu window closes";
    const std::vector<SShownPopUpMenu> shown = CPopUpMenuCell::TakeShownMenus();
    ASSERT_EQ(1u, shown.size()) << "the menu shown on screen is recorded too";
    EXPECT_EQ(5u, shown[0].items.size());
    // The view also notes left presses and releases, so the click on "Warm" would show here if it
    // got through the menu.
    EXPECT_EQ((std::vector<std::string>{"rightMouseDown:"}), g_ViewReceived);
}

TEST_F(CPopUpMenuOnScreen, PressDragReleaseChoosesTheItemUnderTheRelease)
{
    m_Driver.Then([](CScreenDriver& driver) {
        driver.MoveTo(150, 160);
        // Button 3 stays down until the next step, which releases it over "Two". One gesture thus
        // both opens the menu and chooses from it.
        driver.Press(3);
    });
    m_Driver.When(1, [&](CScreenDriver& driver) {
        int x = 0;
        int y = 0;
        RowMiddle(g_Cell->GetMenu(), driver.GetOverrideRedirectWindows()[0], Two, x, y);
        driver.MoveTo(x, y);
        driver.Release(3);
    });
    m_Driver.Run();
    EXPECT_EQ((std::vector<std::string>{"Two"}), g_Chosen);
    EXPECT_TRUE(m_Driver.GetOverrideRedirectWindows().empty());
}

TEST_F(CPopUpMenuOnScreen, AClickOutsideDismissesTheMenuAndIsTakenByIt)
{
    m_Driver.Then([](CScreenDriver& driver) {
        driver.MoveTo(150, 160);
        driver.Click(3);
    });
    m_Driver.When(1, [](CScreenDriver& driver) {
        // Inside the window, left of the menu.
        driver.MoveTo(120, 250);
        driver.Click(1);
    });
    m_Driver.Run();
    EXPECT_TRUE(g_Chosen.empty());
    EXPECT_TRUE(m_Driver.GetOverrideRedirectWindows().empty());
    EXPECT_EQ((std::vector<std::string>{"rightMouseDown:"}), g_ViewReceived)
        << "the view under the dismissing click gets none of it";
}

TEST_F(CPopUpMenuOnScreen, KeysMoveOverTheEnabledItemsChooseAndDismiss)
{
    struct SCase
    {
        std::vector<unsigned long> keys;
        std::vector<std::string> chosen;
    };
    // With nothing highlighted, Down starts at the first item and Up at the last. Three Downs go
    // One, Presets, Two; Up, Up, Down goes Two, Presets, Two. Right on Presets enters the submenu
    // with "Flat" highlighted, so one more Down reaches "Warm".
    const SCase cases[] = {
        {{XK_Escape}, {}},
        // Down skips the separator and the disabled item; Return chooses.
        {{XK_Down, XK_Down, XK_Down, XK_Return}, {"Two"}},
        {{XK_Up, XK_Up, XK_Down, XK_Return}, {"Two"}},
        // Return on an opener enters its submenu; Left leaves it again.
        {{XK_Down, XK_Down, XK_Return, XK_Down, XK_Left, XK_Up, XK_Return}, {"One"}},
        {{XK_Down, XK_Down, XK_Right, XK_Down, XK_Return}, {"Warm"}},
    };
    for (const SCase& test : cases)
    {
        // The fixture is set up once for the whole table, so each case clears the choices of the
        // one before.
        g_Chosen.clear();
        m_Driver.Then([](CScreenDriver& driver) {
            driver.MoveTo(150, 160);
            driver.Click(3);
        });
        m_Driver.When(1, [&](CScreenDriver& driver) {
            for (const unsigned long key : test.keys)
                driver.Type(key);
        });
        m_Driver.Run();
        EXPECT_EQ(test.chosen, g_Chosen) << "after " << test.keys.size() << " keys";
        EXPECT_TRUE(m_Driver.GetOverrideRedirectWindows().empty());
    }
}

TEST_F(CPopUpMenuOnScreen, APressOnAPopUpButtonShowsItsListOverItAndPicksFromIt)
{
    // The button's top-left corner is at 250, 258 of the display, its middle
    // 11 pixels lower.
    m_Driver.Then([](CScreenDriver& driver) {
        // The button's top is at 100 + 200 - 20 - 22 = 258, since its y of 20 counts up from the
        // bottom of the content. It covers 258 to 280, and this point lies inside.
        driver.MoveTo(260, 270);
        driver.Click(1);
    });
    std::vector<SXWindow> list;
    m_Driver.When(1, [&](CScreenDriver& driver) {
        list = driver.GetOverrideRedirectWindows();
        // Two and a half rows below the inset is the middle of the third row, "High": 4 + 2.5 × 20
        // = 54 pixels under the list's top.
        driver.MoveTo(list[0].x + 30,
                      list[0].y + static_cast<int>(CMenuView::VerticalInset + 2.5f * CMenuView::ItemHeight));
        driver.Click(1);
    });
    m_Driver.Run();
    ASSERT_EQ(1u, list.size());
    EXPECT_EQ(250, list[0].x);
    // With an inset of 4 and rows of 20 this is 269 - 14 = 255.
    EXPECT_EQ(269 - static_cast<int>(CMenuView::VerticalInset + CMenuView::ItemHeight / 2), list[0].y)
        << "the list opens over the button, the row of its title \"Low\" on the button's middle";
    EXPECT_EQ((std::vector<std::string>{"picked High"}), g_Chosen);
    EXPECT_EQ(2, m_Button->GetIndexOfSelectedItem());
    EXPECT_TRUE(CPopUpMenuCell::TakeShownMenus().empty()) << "a button's list is no pop-up menu of a cell";
}

} // namespace
} // namespace Platform::Menus
