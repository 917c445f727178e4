/*
 * Builds one small menu and checks the view made for it twice: by numbers, for row rectangles and
 * hit testing, and by picture, for drawing. The picture test puts the view into a borderless
 * window, displays it and compares the window's backing store with a golden PNG. Both tests take
 * the menu from one helper, so rows 0 to 3 mean the same items in each, and both release that menu
 * last.
 */
#include "Platform/Controls/ControlPainter.h"
#include "Platform/Menus/Menu.h"
#include "Platform/Menus/MenuView.h"
#include "Platform/Windows/Window.h"
#include "Support/GoldenPictures.h"
#include "Support/Platform/TestRects.h"

#include <gtest/gtest.h>

#include <string>

namespace Platform::Menus {
namespace {

using namespace Objects;

// Anti-aliased text may land a little differently with another Cairo or
// FreeType release; a wrong row is far off.
constexpr int ChannelTolerance = 48;

// "Checked" (on), a separator, "Disabled", "Presets" opening a submenu.
CMenu* CreateMenu()
{
    CMenu* menu = CMenu::Create("");
    menu->AddItemWithTitle("Checked", nullptr)->SetState(OnState);
    CMenuItem* separator = CMenuItem::CreateSeparator();
    menu->AddItem(separator);
    // The menu goes on using the separator, so this gives back just the reference that
    // CreateSeparator handed out.
    Release(separator);
    menu->AddItemWithTitle("Disabled", nullptr)->SetEnabled(false);
    CMenu* submenu = CMenu::Create("Presets");
    submenu->AddItemWithTitle("Flat", nullptr);
    menu->SetSubmenuForItem(submenu, menu->AddItemWithTitle("Presets", nullptr));
    Release(submenu);
    return menu;
}

TEST(MenuViewTest, RowsFollowTheItemsAndPointsFindTheirRow)
{
    CMenu* menu = CreateMenu();
    CMenuView* view = CMenuView::Create(menu);
    // Insets of 4, rows of 20, the separator's of 9: 4 + 20 + 9 + 20 + 20 + 4.
    EXPECT_FLOAT_EQ(77.0f, view->GetFrame().size.height);
    ExpectRect(Rect(0, 33, view->GetFrame().size.width, 20), view->GetItemRect(2));
    // A row owns its top edge but not its bottom one: y 23.9 is still row 0, while 24 is row 1.
    // The insets above 4 and from 73 down belong to no row, and neither does x equal to the width.
    const struct
    {
        SPoint point;
        int item;
    } cases[] = {
        {{10, 3}, -1},  {{10, 4}, 0},   {{10, 23.9f}, 0},
        {{10, 24}, 1},  {{10, 33}, 2},  {{10, 60}, 3},
        {{10, 73}, -1}, {{-1, 10}, -1}, {{view->GetFrame().size.width, 10}, -1},
    };
    for (const auto& test : cases)
        EXPECT_EQ(test.item, view->GetItemIndexAtPoint(test.point)) << test.point.x << ", " << test.point.y;
    Release(view);

    const char* title = "A title far longer than the narrowest menu is wide";
    menu->AddItemWithTitle(title, nullptr);
    view = CMenuView::Create(menu);
    EXPECT_GT(view->GetFrame().size.width, Controls::CControlPainter::MeasureLine(title).width + 22.0)
        << "the longest title fits between the check mark's column and the arrow's";
    Release(view);
    Release(menu);
}

TEST(MenuViewTest, DrawsChecksSeparatorsGreyedItemsArrowsAndTheHighlight)
{
    CMenu* menu = CreateMenu();
    CMenuView* view = CMenuView::Create(menu);
    view->SetHighlightedIndex(3);
    EXPECT_EQ(3, view->GetHighlightedIndex());
    Windows::CWindow* window = Windows::CWindow::Create(view->GetFrame(), Windows::BorderlessWindowMask);
    window->SetContentView(view);
    // The window keeps the view alive from here, which the calls on it further down rely on.
    Release(view);
    window->Display();
    const std::string golden = "Platform/Menus/Golden/menu.png";
    const std::string actualPath = Orvex::Tests::ActualPicturePath(golden);
    ASSERT_TRUE(window->GetBackingStore().WriteToPNG(actualPath.c_str()));
    Orvex::Tests::ExpectLooksLikeGolden(actualPath, golden, ChannelTolerance);
    view->SetHighlightedIndex(9);
    EXPECT_EQ(-1, view->GetHighlightedIndex()) << "an index outside the menu highlights nothing";
    Release(window);
    Release(menu);
}

} // namespace
} // namespace Platform::Menus
