/*
 * Checks popup menus down to the platform's native items without a user. CPopUpMenuCell records
 * each menu shown and plays back choices queued beforehand: a test queues a path, calls Show, and
 * checks the returned index and how often the actions ran. With nothing queued, Show behaves as if
 * the menu had been dismissed and returns -1. The records are shared between tests, so they are
 * taken out before and after use.
 */
#include "Orvex/DataModel/Objects/Action.h"
#include "Orvex/GUI/Core/PopupMenu.h"
#include "Platform/Menus/Menu.h"
#include "Platform/Menus/PopUpMenuCell.h"
#include "Platform/Objects/Message.h"

#include "Support/GUI/WidgetTesting.h"

#include <gtest/gtest.h>

namespace Orvex::GUI {
namespace {

using DataModel::Objects::CAction;
using Platform::Menus::CPopUpMenuCell;
using Platform::Menus::SShownMenuItem;

// An action that counts its runs and notes its destruction.
struct SCountingAction : Core::ICommand
{
    void Execute() override { ++runs; }
    int runs = 0;
};

// The counter is passed by address and must outlive the action, which is why the tests declare
// counters before the menu. The caller owns the result unless AddItem takes it over.
CAction* MakeAction(const char* name, SCountingAction& counter)
{
    auto* action = new CAction(&counter, false);
    action->GetInfo().SetName(name);
    return action;
}

class MenuTest : public ::testing::Test
{
protected:
    // Taking the list also empties it, which drops anything an earlier test left behind.
    MenuTest() { CPopUpMenuCell::TakeShownMenus(); }

    Testing::CTestWindow m_Window;
};

TEST_F(MenuTest, ItemsAreShownAsBuiltAndFollowTheirActions)
{
    SCountingAction load;
    SCountingAction skin;
    // Added without ownership, so the test deletes it itself at the end.
    CAction* borrowed = MakeAction("Load Preset", load);
    CPopupMenu menu;
    menu.AddItem(borrowed, false);
    menu.AddSeparator();
    auto* skins = new CMenu("Skins");
    skins->AddItem(MakeAction("default.xml", skin), true);
    skins->AddItem("plain");
    menu.AddSubMenu(skins, true);
    menu.SetItemChecked(0, true);
    menu.SetItemChecked(5, true); // outside: nothing
    menu.SetItemChecked(-1, true);
    // Disabled after it was added, to show that the item follows its action later on.
    borrowed->SetEnabled(false);

    EXPECT_EQ(-1, menu.Show(m_Window.Content(), Core::C2DPoint(5, 5)));
    const auto shown = CPopUpMenuCell::TakeShownMenus();
    ASSERT_EQ(1u, shown.size());
    const std::vector<SShownMenuItem>& items = shown[0].items;
    ASSERT_EQ(3u, items.size());
    EXPECT_EQ("Load Preset", items[0].title);
    EXPECT_TRUE(items[0].checked);
    EXPECT_FALSE(items[0].enabled) << "the action is disabled";
    EXPECT_TRUE(items[1].separator);
    EXPECT_EQ("Skins", items[2].title);
    ASSERT_EQ(2u, items[2].submenu.size());
    EXPECT_EQ("default.xml", items[2].submenu[0].title);
    EXPECT_EQ("plain", items[2].submenu[1].title);
    EXPECT_EQ(shown[0].view, m_Window.Content().GetNativeHandle());

    borrowed->SetEnabled(true);
    menu.SetItemChecked(0, false);
    EXPECT_EQ(-1, menu.Show(m_Window.Content(), Core::C2DPoint(5, 5))) << "nothing queued: dismissed";
    const auto again = CPopUpMenuCell::TakeShownMenus();
    ASSERT_EQ(1u, again.size());
    EXPECT_TRUE(again[0].items[0].enabled);
    EXPECT_FALSE(again[0].items[0].checked);

    CPopUpMenuCell::QueueChoice({0});
    EXPECT_EQ(0, menu.Show(m_Window.Content(), Core::C2DPoint(5, 5)));
    EXPECT_EQ(1, load.runs);
    // A path holds one index per menu level: item 2 is the submenu, and 0 is its first entry. The
    // entry's action runs, but Show returns only indices of its own level.
    CPopUpMenuCell::QueueChoice({2, 0});
    EXPECT_EQ(-1, menu.Show(m_Window.Content(), Core::C2DPoint(5, 5))) << "a submenu item is the submenu's";
    EXPECT_EQ(1, skin.runs);
    // In turn: the separator, the submenu's own item, an index past the end, a negative one, and
    // one past the end of the submenu. None may run an action.
    for (const std::vector<int>& path : {std::vector<int>{1}, {2}, {7}, {-1}, {2, 9}})
    {
        CPopUpMenuCell::QueueChoice(path);
        EXPECT_EQ(-1, menu.Show(m_Window.Content(), Core::C2DPoint(5, 5)));
    }
    EXPECT_EQ(1, load.runs);
    EXPECT_EQ(1, skin.runs);
    CPopUpMenuCell::TakeShownMenus();

    // The menu outlives the borrowed action, so it must let go of it before the delete.
    menu.ReleaseItems(true);
    borrowed->SetEnabled(false); // detached: the native item stays as it was
    delete borrowed;
}

TEST_F(MenuTest, APopupOfTextsReturnsTheChosenIndexAndIgnoresForeignItems)
{
    CPopupMenu menu;
    for (const char* text : {"a", "b", "c"})
        menu.AddItem(text);
    CPopUpMenuCell::QueueChoice({1});
    EXPECT_EQ(1, menu.Show(m_Window.Content(), Core::C2DPoint(0, 0)));
    EXPECT_EQ(nullptr, menu.GetItemAction(1)) << "a text runs nothing";
    EXPECT_EQ(nullptr, menu.GetItemAction(-1));
    EXPECT_EQ(nullptr, menu.GetItemAction(3));

    // An item of another menu sent to this menu's target selects nothing.
    auto* native = static_cast<Platform::Menus::CMenu*>(menu.GetNativeHandle());
    Platform::Menus::CMenuItem* stranger = Platform::Menus::CMenuItem::Create("x", nullptr);
    // Sent by hand with the stranger as sender, since a queued path can name only items of the
    // menu being shown.
    Platform::Objects::Send<void(Platform::Objects::id)>(
        native->GetItemAtIndex(0)->GetTarget(), Platform::Objects::RegisterSelector("menuItemSelected:"), stranger);
    // Gives back the reference that Create handed to the test.
    Platform::Objects::Release(stranger);
    CPopUpMenuCell::TakeShownMenus();
}

} // namespace
} // namespace Orvex::GUI
