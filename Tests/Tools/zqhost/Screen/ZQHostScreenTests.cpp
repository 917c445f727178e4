// zqhost editor in a window on the display, worked with real X input as a
// person works it. Runs on a virtual X server of its own (scripts/xvfb-test).

#include "EditorScreenTest.h"

#include <utility>

namespace {

using namespace ZQHostTests;

// The state's parameter of the third mid band's gain, and where the factory
// skin puts its knob, in pixels of the editor. The knob turns its range of
// -40 to +40 dB over 180 pixels of a vertical drag.
constexpr int Gain3Mid = 26;
constexpr int Gain3KnobX = 487;
constexpr int Gain3KnobY = 365;
constexpr double KnobDecibelsPerPixel = 80.0 / 180.0;

// The editor's menu as its pop-up window shows it: rows of items below a
// band at the top, in pixels. "Factory Presets" is its first row, and "Wide
// Air" the third of that submenu.
constexpr int MenuTopBand = 4;
constexpr int MenuItemHeight = 20;
constexpr int MenuSeparatorHeight = 9;
constexpr int FactoryPresetsRow = 0;
constexpr int WideAirRow = 2;
// "Preset Settings..." comes after seven items and three separators:
// "Factory Presets", the two skin items, "Undo", "Redo", "Load Preset..."
// and "Save Preset...".
constexpr int PresetSettingsRow = 7;
constexpr int SeparatorsAbovePresetSettings = 3;

/// The middle of `row` from the top of its menu's window, below
/// `separators` separators.
int MenuRowMiddle(int row, int separators = 0)
{
    return MenuTopBand + row * MenuItemHeight + separators * MenuSeparatorHeight + MenuItemHeight / 2;
}

// The preset settings dialog, in pixels of its window: the "MIDI Input" tab,
// that tab's "Use global setting" box, the "Enable" box of its first row
// and the "Ok" button.
constexpr const char* PresetSettingsTitleEnd = " Current Preset Settings";
constexpr int MIDIInputTabX = 125;
constexpr int MIDIInputTabY = 17;
constexpr int UseGlobalBoxX = 27;
constexpr int UseGlobalBoxY = 42;
constexpr int EnableBoxX = 266;
constexpr int EnableBoxY = 361;
constexpr int OkButtonX = 556;
constexpr int OkButtonY = 562;

/// `zqhost editor` on the display, with its menu at hand.
class ZQHostScreenTest : public CEditorScreenTest
{
protected:
    /// The editor's menu windows shown, back to front: its pop-up windows of
    /// at least three rows (a tooltip is a pop-up window too).
    std::vector<CScreenDisplay::SShown> GetMenuWindows() const
    {
        std::vector<CScreenDisplay::SShown> menus;
        for (const CScreenDisplay::SShown& popUp : m_Screen.GetPopUpWindows(m_Editor->GetPid()))
            if (popUp.height >= 3 * MenuItemHeight)
                menus.push_back(popUp);
        return menus;
    }

    /// Clicks the skin's "Menu" button and waits for the editor's menu.
    CScreenDisplay::SShown OpenMenu()
    {
        m_Screen.Click(m_Left + MenuButtonX, m_Top + MenuButtonY);
        if (!WaitUntil(EndingSeconds, [this] { return GetMenuWindows().size() == 1; }))
        {
            ADD_FAILURE() << "no menu window appeared";
            return {};
        }
        return GetMenuWindows()[0];
    }
};

// The window shows the factory skin as the snapshot does; a drag on a knob
// turns it by the knob's pixels, and closing the window ends zqhost with
// the state saved.
TEST_F(ZQHostScreenTest, AKnobDraggedOnScreenIsInTheChunkSavedWhenTheWindowCloses)
{
    OpenOnScreen();
    if (HasFatalFailure())
        return;
    constexpr int DragPixels = 36;
    m_Screen.Drag(m_Left + Gain3KnobX, m_Top + Gain3KnobY, m_Left + Gain3KnobX, m_Top + Gain3KnobY - DragPixels);
    // The edit travels from the editor to the host's audio thread and back.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    const SRun run = CloseOnScreen();
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NEAR(ChunkParameter(m_Folder / "flat.chunk", Gain3Mid), DragPixels * KnobDecibelsPerPixel,
                KnobDecibelsPerPixel * 1.5);
}

// The "Menu" button opens the editor's menu in a pop-up window: a factory
// preset chosen in its submenu changes the curves and every parameter, as
// the chunk saved at the end shows.
TEST_F(ZQHostScreenTest, AFactoryPresetChosenInTheMenuOnScreenIsApplied)
{
    const SRun wide = RunZQHost(
        m_Folder, {"editor", "--factory", "Wide Air", "--snapshot", "wide.png", "--chunk-out", "wide.chunk"});
    ASSERT_EQ(wide.status, 0) << wide.err;
    OpenOnScreen();
    if (HasFatalFailure())
        return;
    int width = 0;
    int height = 0;
    ASSERT_TRUE(m_Screen.GetPlace(m_Window, m_Left, m_Top, width, height));
    const SPixels before = m_Screen.Grab(m_Left, m_Top, width, height);

    const CScreenDisplay::SShown menu = OpenMenu();
    if (HasFailure())
        return;
    const int openerY = menu.y + MenuRowMiddle(FactoryPresetsRow);
    m_Screen.MoveTo(menu.x + 30, openerY);
    ASSERT_TRUE(WaitUntil(EndingSeconds, [this] { return GetMenuWindows().size() == 2; }))
        << "the factory presets' submenu did not open";
    const CScreenDisplay::SShown submenu = GetMenuWindows()[1];
    // Across into the submenu first, then down its rows.
    m_Screen.MoveTo(submenu.x + 30, openerY);
    m_Screen.Click(submenu.x + 30, submenu.y + MenuRowMiddle(WideAirRow));
    ASSERT_TRUE(WaitUntil(EndingSeconds, [this] { return GetMenuWindows().empty(); }));
    long changed = 0;
    EXPECT_TRUE(WaitUntil(EndingSeconds,
                          [&] {
                              changed = CountDifferentPixels(m_Screen.Grab(m_Left, m_Top, width, height), before, 2);
                              return changed > 1000;
                          }))
        << "only " << changed << " pixels changed with the preset";

    const SRun run = CloseOnScreen();
    EXPECT_EQ(run.status, 0) << run.err;
    for (int parameter = 0; parameter < 66; ++parameter)
        ASSERT_EQ(ChunkParameter(m_Folder / "wide.chunk", parameter),
                  ChunkParameter(m_Folder / "flat.chunk", parameter))
            << "parameter " << parameter;
}

// "Preset Settings..." in the editor's menu opens the dialog in a window of
// its own; the "Enable" box ticked there and "Ok" reach the chunk saved at
// the end, just as the same clicks do in the editor run by a script.
TEST_F(ZQHostScreenTest, ASettingChangedInThePresetSettingsDialogOnScreenIsSaved)
{
    WriteText(m_Folder / "settings.txt", "menu 10\n"
                                         "click 823 20\n"
                                         "click 125 17\n"
                                         "click 27 42\n"
                                         "click 266 361\n"
                                         "click 556 562\n");
    const SRun scripted = RunZQHost(
        m_Folder, {"editor", "--factory", "Flat", "--script", "settings.txt", "--chunk-out", "scripted.chunk"});
    ASSERT_EQ(scripted.status, 0) << scripted.err;
    ASSERT_EQ(
        RunZQHost(m_Folder, {"editor", "--factory", "Flat", "--snapshot", "plain.png", "--chunk-out", "plain.chunk"})
            .status,
        0);
    ASSERT_NE(ReadText(m_Folder / "plain.chunk"), ReadText(m_Folder / "scripted.chunk"))
        << "the clicks change nothing the chunk holds";
    OpenOnScreen();
    if (HasFatalFailure())
        return;

    const CScreenDisplay::SShown menu = OpenMenu();
    if (HasFailure())
        return;
    m_Screen.Click(menu.x + 30, menu.y + MenuRowMiddle(PresetSettingsRow, SeparatorsAbovePresetSettings));
    CScreenDisplay::SShown dialog{};
    ASSERT_TRUE(WaitUntil(EndingSeconds, [&] {
        for (const CScreenDisplay::SShown& shown : m_Screen.GetShownWindows())
        {
            const std::string& title = shown.title;
            const std::size_t end = std::string(PresetSettingsTitleEnd).size();
            if (title.size() > end && title.compare(title.size() - end, end, PresetSettingsTitleEnd) == 0)
            {
                dialog = shown;
                return true;
            }
        }
        return false;
    })) << "no settings dialog window appeared";
    ASSERT_TRUE(m_Screen.GetPlace(dialog.window, dialog.x, dialog.y, dialog.width, dialog.height));
    for (const auto& [x, y] : {std::pair<int, int>{MIDIInputTabX, MIDIInputTabY},
                               {UseGlobalBoxX, UseGlobalBoxY},
                               {EnableBoxX, EnableBoxY},
                               {OkButtonX, OkButtonY}})
    {
        // Each click lands on what the one before it drew.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        m_Screen.Click(dialog.x + x, dialog.y + y);
    }
    ASSERT_TRUE(WaitUntil(EndingSeconds, [&] { return m_Screen.FindShownWindow(dialog.title) == 0; }))
        << "the dialog stayed after Ok";
    // The modal run ends after its window goes.
    std::this_thread::sleep_for(std::chrono::milliseconds(1000));

    const SRun run = CloseOnScreen();
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(ReadText(m_Folder / "flat.chunk"), ReadText(m_Folder / "scripted.chunk"));
}

// Ctrl-C ends the editor on screen as it ends every command: by the
// signal, with none of the files left behind, not even half-written ones.
TEST_F(ZQHostScreenTest, AnInterruptEndsTheEditorOnScreenWritingNothing)
{
    OpenOnScreen();
    if (HasFatalFailure())
        return;
    fs::remove(m_Folder / "flat.png");
    kill(m_Editor->GetPid(), SIGINT);
    ASSERT_TRUE(m_Editor->WaitForEnd(EndingSeconds));
    const SRun run = m_Editor->Finish();
    EXPECT_EQ(run.signal, SIGINT) << run.err;
    std::vector<std::string> left;
    for (const fs::directory_entry& entry : fs::directory_iterator(m_Folder))
        left.push_back(entry.path().filename().string());
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"stderr.txt", "stdout.txt"}));
}

} // namespace
