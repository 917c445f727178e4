// A list of the preset settings dialog, opened on screen with real X input
// as a person opens it, shows over its own button. Runs on a virtual X
// server of its own (scripts/xvfb-test).

#include "EditorScreenTest.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <utility>

// Named apart: the test sources are compiled in batches that share one
// anonymous namespace.
namespace SettingsListOnScreen {
namespace {

using namespace ZQHostTests;

// The row of "Preset Settings..." in the editor's menu (below seven items
// and three separators), in pixels.
constexpr int PresetSettingsRowMiddle = 4 + 7 * 20 + 3 * 9 + 10;

// The dialog, in pixels of its window: the "MIDI Input" tab, its "Use
// global setting" box, and the "Response" list of the "Center" row, from
// its top-left corner, with the rows of "Bypass" and "Limiter" 30 pixels
// above and below. "Cancel" closes the dialog.
constexpr const char* PresetSettingsTitleEnd = " Current Preset Settings";
constexpr int MIDIInputTabX = 125;
constexpr int MIDIInputTabY = 17;
constexpr int UseGlobalBoxX = 27;
constexpr int UseGlobalBoxY = 42;
constexpr int ListLeft = 386;
constexpr int ListTop = 170;
constexpr int ListWidth = 72;
constexpr int ListHeight = 22;
constexpr int CancelButtonX = 640;
constexpr int CancelButtonY = 562;

// The list's rows: a band of 4 pixels, then 20 pixels a row. The curves
// run from "Log3" to "Exp3"; "Linear", which every row shows at first, is
// the seventh.
constexpr int ListTopBand = 4;
constexpr int ListRowHeight = 20;
constexpr int LinearRow = 6;

/// The pop-up windows of the program `program` of at least two rows: a list
/// or a menu, not a tooltip.
std::vector<CScreenDisplay::SShown> GetLists(const CScreenDisplay& screen, pid_t program)
{
    std::vector<CScreenDisplay::SShown> lists;
    for (const CScreenDisplay::SShown& popUp : screen.GetPopUpWindows(program))
        if (popUp.height >= 2 * ListRowHeight)
            lists.push_back(popUp);
    return lists;
}

// The list opens over its button: its left edge on the button's, and the
// row of the title the button shows on the button, where the person's eye
// already is; not at the pointer, which pressed the button right of its
// middle, nor below the button over the next rows.
TEST(ZQHostSettingsListOnScreen, AResponseListOpensOverItsButtonWithTheShownTitleOnIt)
{
    CScreenDisplay screen;
    if (screen.Get() == nullptr)
        GTEST_SKIP() << "no X display opens here";
    const Orvex::Tests::CTemporaryFolder temporary{"zqhost-settings-list"};
    const fs::path folder = temporary.GetPath();
    CZQHostProcess editor(folder, {"editor", "--factory", "Flat"});
    Window window = 0;
    ASSERT_TRUE(WaitUntil(ShowingSeconds, [&] { return (window = screen.FindShownWindow(PluginWindowTitle)) != 0; }))
        << ReadText(folder / "stderr.txt");
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    ASSERT_TRUE(screen.GetPlace(window, left, top, width, height));
    // The skin is drawn once the window shows more than its blank.
    ASSERT_TRUE(WaitUntil(ShowingSeconds, [&] {
        const SPixels shown = screen.Grab(left + MenuButtonX - 20, top + MenuButtonY - 5, 40, 10);
        return !shown.words.empty() && std::any_of(shown.words.begin(), shown.words.end(),
                                                   [](std::uint32_t word) { return word != 0xFFFFFF; });
    }));

    screen.Click(left + MenuButtonX, top + MenuButtonY);
    ASSERT_TRUE(WaitUntil(EndingSeconds, [&] { return GetLists(screen, editor.GetPid()).size() == 1; }))
        << "no menu appeared";
    const CScreenDisplay::SShown menu = GetLists(screen, editor.GetPid())[0];
    screen.Click(menu.x + 30, menu.y + PresetSettingsRowMiddle);
    CScreenDisplay::SShown dialog{};
    ASSERT_TRUE(WaitUntil(EndingSeconds, [&] {
        const std::string end = PresetSettingsTitleEnd;
        for (const CScreenDisplay::SShown& shown : screen.GetShownWindows())
            if (shown.title.size() > end.size() &&
                shown.title.compare(shown.title.size() - end.size(), end.size(), end) == 0)
            {
                dialog = shown;
                return true;
            }
        return false;
    })) << "no settings dialog appeared";
    ASSERT_TRUE(screen.GetPlace(dialog.window, dialog.x, dialog.y, dialog.width, dialog.height));
    for (const auto& [x, y] : {std::pair<int, int>{MIDIInputTabX, MIDIInputTabY},
                               {UseGlobalBoxX, UseGlobalBoxY},
                               {ListLeft + ListWidth - 20, ListTop + ListHeight / 2 + 3}})
    {
        // Each click lands on what the one before it drew.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        screen.Click(dialog.x + x, dialog.y + y);
    }
    ASSERT_TRUE(WaitUntil(EndingSeconds, [&] { return GetLists(screen, editor.GetPid()).size() == 1; }))
        << "no list appeared";
    const CScreenDisplay::SShown list = GetLists(screen, editor.GetPid())[0];
    EXPECT_EQ(list.x, dialog.x + ListLeft) << "the list's left edge is not the button's";
    const int linearMiddle = list.y + ListTopBand + LinearRow * ListRowHeight + ListRowHeight / 2;
    EXPECT_NEAR(linearMiddle, dialog.y + ListTop + ListHeight / 2, 1)
        << "the row of the shown title is not on the button";

    // "Linear" again closes the list; "Cancel" the dialog.
    screen.Click(list.x + 20, linearMiddle);
    ASSERT_TRUE(WaitUntil(EndingSeconds, [&] { return GetLists(screen, editor.GetPid()).empty(); }));
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    screen.Click(dialog.x + CancelButtonX, dialog.y + CancelButtonY);
    ASSERT_TRUE(WaitUntil(EndingSeconds, [&] { return screen.FindShownWindow(dialog.title) == 0; }));
    std::this_thread::sleep_for(std::chrono::milliseconds(1000));
    screen.RequestClose(window);
    if (!editor.WaitForEnd(EndingSeconds))
    {
        ADD_FAILURE() << "zqhost editor went on after its window closed";
        kill(editor.GetPid(), SIGKILL);
    }
    EXPECT_EQ(editor.Finish().status, 0);
}

} // namespace
} // namespace SettingsListOnScreen
