// The keyboard in zqhost's editor and its dialogs on the display: real keys
// typed with XTest, as a person types them. Runs on a virtual X server of its
// own (scripts/xvfb-test).

#include "EditorScreenTest.h"

#include <X11/keysym.h>

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>

namespace ZQHostKeyboardScreenTests {
namespace {

using namespace ZQHostTests;

// The editor's menu's rows (Platform/Menus/MenuView.h) and the place of
// "Preset Settings..." in it.
constexpr int MenuInset = 4;
constexpr int MenuItemHeight = 20;
constexpr int MenuSeparatorHeight = 9;
constexpr int PresetSettingsRow = 7;
constexpr int SeparatorsAbovePresetSettings = 3;

// The preset settings dialog, in pixels of its window: the "MIDI Input" tab,
// that page's "Use global setting" box, and the channel boxes of the "All
// Parameters " row and of the first parameter's row.
constexpr const char* PresetSettingsTitleEnd = " Current Preset Settings";
constexpr std::pair<int, int> MIDIInputTab{125, 17};
constexpr std::pair<int, int> UseGlobalBox{27, 42};
constexpr std::pair<int, int> AllChannelBox{165, 113};
constexpr std::pair<int, int> FirstRowChannelBox{165, 151};

/// The alert that "About" shows, titled after its style.
constexpr const char* AboutTitle = "Information";

/// Presses and releases the key of `keysym` while the keys of `held` are down.
void Type(const CScreenDisplay& screen, unsigned long keysym, std::initializer_list<unsigned long> held = {})
{
    Display* display = screen.Get();
    for (const unsigned long modifier : held)
        XTestFakeKeyEvent(display, XKeysymToKeycode(display, modifier), True, CurrentTime);
    XTestFakeKeyEvent(display, XKeysymToKeycode(display, keysym), True, CurrentTime);
    XTestFakeKeyEvent(display, XKeysymToKeycode(display, keysym), False, CurrentTime);
    for (const unsigned long modifier : held)
        XTestFakeKeyEvent(display, XKeysymToKeycode(display, modifier), False, CurrentTime);
    XSync(display, False);
}

/// `zqhost editor` on "Flat" on the display, in a folder of its own, saving
/// its state in "screen.chunk" when its window closes.
class ZQHostKeyboardScreenTest : public CEditorScreenTest
{
protected:
    void SetUp() override
    {
        CEditorScreenTest::SetUp();
        if (IsSkipped())
            return;
        fs::create_directories(m_Preferences);
        m_Editor = std::make_unique<CZQHostProcess>(
            m_Folder, std::vector<std::string>{"editor", "--factory", "Flat", "--chunk-out", "screen.chunk"},
            m_Preferences);
        int width = 0;
        int height = 0;
        ASSERT_TRUE(WaitUntil(ShowingSeconds,
                              [&] {
                                  m_Window = m_Screen.FindShownWindow(PluginWindowTitle);
                                  return m_Window != 0 && m_Screen.GetPlace(m_Window, m_Left, m_Top, width, height);
                              }))
            << "no window titled " << PluginWindowTitle << " appeared; " << ReadText(m_Folder / "stderr.txt");
    }

    /// Clicks the skin's "Menu" button until the editor's menu shows (the
    /// skin may still be loading); its window.
    CScreenDisplay::SShown OpenMenu()
    {
        CScreenDisplay::SShown menu{};
        const bool shown = WaitUntil(ShowingSeconds, [&] {
            m_Screen.Click(m_Left + MenuButtonX, m_Top + MenuButtonY);
            return WaitUntil(2.0, [&] {
                for (const CScreenDisplay::SShown& popUp : m_Screen.GetPopUpWindows(m_Editor->GetPid()))
                    if (popUp.height >= 3 * MenuItemHeight)
                        menu = popUp;
                return menu.window != 0;
            });
        });
        if (!shown)
            ADD_FAILURE() << "no menu window appeared; " << ReadText(m_Folder / "stderr.txt");
        return menu;
    }

    /// Chooses the item of the editor's menu in `row` (below `separators`
    /// separators), which opens the dialog whose title ends with `titleEnd`;
    /// the dialog's window.
    CScreenDisplay::SShown OpenDialogFromMenu(int row, int separators, const char* titleEnd)
    {
        const CScreenDisplay::SShown menu = OpenMenu();
        if (HasFailure())
            return {};
        m_Screen.Click(menu.x + 30, menu.y + MenuInset + row * MenuItemHeight + separators * MenuSeparatorHeight +
                                        MenuItemHeight / 2);
        return WaitForWindowTitled(titleEnd);
    }

    /// Opens the preset settings dialog on its "MIDI Input" page, with the
    /// page's own settings in use and its "Use global setting" box focused;
    /// the dialog's window.
    CScreenDisplay::SShown OpenMIDIInputSettings()
    {
        const CScreenDisplay::SShown dialog =
            OpenDialogFromMenu(PresetSettingsRow, SeparatorsAbovePresetSettings, PresetSettingsTitleEnd);
        if (HasFailure())
            return {};
        ClickIn(dialog, MIDIInputTab);
        ClickIn(dialog, UseGlobalBox);
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        return dialog;
    }

    /// Clicks `at` in `window` once what the step before drew is shown.
    void ClickIn(const CScreenDisplay::SShown& window, std::pair<int, int> at)
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        m_Screen.Click(window.x + at.first, window.y + at.second);
    }

    /// The Preferences folder of this run, empty at the start.
    const fs::path m_Preferences{m_Folder / "preferences"};
};

// The global settings dialog: the end of its title and its place in the
// editor's menu; then, in pixels of its window, the boxes of the skin path
// and of the refresh rate, and the rows inside the buttons "Browse..." and
// "Ok" where a focus ring has its top (3 pixels inside the frame).
constexpr const char* GlobalSettingsTitleEnd = " Global Settings";
constexpr int GlobalSettingsRow = 8;
constexpr int SeparatorsAboveGlobalSettings = 3;
struct SBox
{
    int x;
    int y;
    int width;
    int height;
};
constexpr SBox SkinPathBox{20, 63, 448, 16};
// The rows of the box where letters have ink and underscores none.
constexpr int SkinPathMiddleY = 67;
constexpr int SkinPathMiddleHeight = 7;
constexpr std::pair<int, int> RefreshRateBox{203, 100};
constexpr SBox BrowseRingRow{483, 61, 74, 1};
constexpr SBox OkRingRow{520, 553, 74, 1};

/// How many pixels of `box` in `window` are dark now.
long DarkPixels(const CScreenDisplay& screen, const CScreenDisplay::SShown& window, const SBox& box)
{
    const SPixels shown = screen.Grab(window.x + box.x, window.y + box.y, box.width, box.height);
    return std::count_if(shown.words.begin(), shown.words.end(),
                         [](std::uint32_t word) { return ((word >> 8) & 0xFFu) < 100u; });
}

/// `zqhost editor` as in ZQHostKeyboardScreenTest, its global skin a copy of
/// the factory skin deep in folders named with underscores, which leave the
/// middle of a line of text blank: which end of the path a box shows can be
/// told by the ink there.
class ZQHostGlobalSettingsKeysTest : public ZQHostKeyboardScreenTest
{
protected:
    void SetUp() override
    {
        const fs::path module(ZURORAVO_QUILLON_MODULE);
        const fs::path skins = module.parent_path() / (module.stem().string() + " data") / "Skins";
        const fs::path folder = m_Folder / std::string(40, '_') / std::string(40, '_') / std::string(40, '_');
        fs::create_directories(folder);
        for (const fs::directory_entry& entry : fs::directory_iterator(skins))
            fs::create_symlink(entry.path(), folder / entry.path().filename());
        m_SkinFile = (folder / "default.xml").string();
        fs::create_directories(GlobalPref().parent_path());
        WriteText(GlobalPref(),
                  "<GlobalSettings><version>3</version><skinFile>" + m_SkinFile + "</skinFile></GlobalSettings>\n");
        ZQHostKeyboardScreenTest::SetUp();
    }

    fs::path GlobalPref() const { return m_Preferences / "Velmora Audio/ZuroravoQuillon/global.pref"; }

    std::string m_SkinFile;
};

// In the global settings dialog the button that Tab and Shift-Tab reach shows
// the focus with a ring; Return in the refresh rate box presses "Ok", the
// dialog's default button, and the rate typed is saved. The skin path box
// shows the end of a long path, the file's name, and the path is saved as it
// was.
TEST_F(ZQHostGlobalSettingsKeysTest, TabShowsTheFocusReturnPressesOkAndAPathShowsItsEnd)
{
    const CScreenDisplay::SShown dialog =
        OpenDialogFromMenu(GlobalSettingsRow, SeparatorsAboveGlobalSettings, GlobalSettingsTitleEnd);
    if (HasFailure())
        return;
    const SBox pathLeft{SkinPathBox.x, SkinPathMiddleY, SkinPathBox.width / 4, SkinPathMiddleHeight};
    const SBox pathRight{SkinPathBox.x + SkinPathBox.width * 3 / 4, SkinPathMiddleY, SkinPathBox.width / 4,
                         SkinPathMiddleHeight};
    // "default.xml" at the right end, underscores left of it.
    EXPECT_TRUE(WaitUntil(EndingSeconds, [&] {
        return DarkPixels(m_Screen, dialog, pathRight) > 2 * DarkPixels(m_Screen, dialog, pathLeft);
    })) << "the path box does not show the end of the path";

    // The ring's dots on its top row, which no title reaches.
    const auto ringShown = [&](const SBox& ringRow) {
        return WaitUntil(EndingSeconds, [&] { return DarkPixels(m_Screen, dialog, ringRow) > ringRow.width / 4; });
    };
    const auto ringGone = [&](const SBox& ringRow) {
        return WaitUntil(EndingSeconds, [&] { return DarkPixels(m_Screen, dialog, ringRow) == 0; });
    };
    ClickIn(dialog, RefreshRateBox);
    Type(m_Screen, XK_Tab, {XK_Shift_L}); // back to "Browse..."
    EXPECT_TRUE(ringShown(BrowseRingRow)) << "Browse... shows no focus";
    Type(m_Screen, XK_Tab); // the rate, all of it selected
    EXPECT_TRUE(ringGone(BrowseRingRow)) << "Browse... keeps its ring";
    Type(m_Screen, XK_Tab); // "Ok"
    EXPECT_TRUE(ringShown(OkRingRow)) << "Ok shows no focus";
    Type(m_Screen, XK_Tab, {XK_Shift_L}); // the rate again, all of it selected
    EXPECT_TRUE(ringGone(OkRingRow)) << "Ok keeps its ring";
    Type(m_Screen, XK_1);
    Type(m_Screen, XK_2);
    Type(m_Screen, XK_0);
    Type(m_Screen, XK_Return);
    EXPECT_TRUE(WaitUntil(EndingSeconds, [&] { return m_Screen.FindShownWindow(dialog.title) == 0; }))
        << "Return in the rate box left the dialog open";
    // The modal run ends after its window goes.
    std::this_thread::sleep_for(std::chrono::milliseconds(1000));
    const SRun run = CloseOnScreen();
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string saved = ReadText(GlobalPref());
    EXPECT_NE(saved.find("<outputRefreshRate>120</outputRefreshRate>"), std::string::npos) << saved;
    EXPECT_NE(saved.find("<skinFile>" + m_SkinFile + "</skinFile>"), std::string::npos) << saved;
}

// "About" shows its box over the editor; Escape closes it, as its "OK" does.
TEST_F(ZQHostKeyboardScreenTest, EscapeClosesTheAboutBox)
{
    const CScreenDisplay::SShown menu = OpenMenu();
    if (HasFailure())
        return;
    // "About" is the menu's last row.
    m_Screen.Click(menu.x + 30, menu.y + menu.height - MenuInset - MenuItemHeight / 2);
    const CScreenDisplay::SShown about = WaitForWindowTitled(AboutTitle);
    if (HasFailure())
        return;
    m_Screen.MoveTo(about.x + about.width / 2, about.y + about.height / 2);
    // The box shows a moment before the display gives it the keyboard; a
    // key typed in between goes to the editor, as any program's would.
    ASSERT_TRUE(WaitUntil(EndingSeconds, [&] { return m_Screen.IsWithin(m_Screen.GetFocus(), about.window); }))
        << "the box did not get the keyboard";
    Type(m_Screen, XK_Escape);
    EXPECT_TRUE(WaitUntil(EndingSeconds, [&] { return m_Screen.FindShownWindow(AboutTitle) == 0; }))
        << "Escape left the box open";
    // The modal run ends after its window goes.
    std::this_thread::sleep_for(std::chrono::milliseconds(1000));
    const SRun run = CloseOnScreen();
    EXPECT_EQ(run.status, 0) << run.err;
}

// In the preset settings dialog Tab and Shift-Tab move between the boxes of
// the "MIDI Input" page, and a channel typed into the "All Parameters " row
// reaches every row, also when it is the very channel that box shows; Return
// there enters it and presses "Ok". The chunk saved at the end equals the one
// of a script that gives that row the channel once.
TEST_F(ZQHostKeyboardScreenTest, TabMovesThroughTheSettingsAndTheAllRowAppliesTheChannelItShowsAgain)
{
    const CScreenDisplay::SShown dialog = OpenMIDIInputSettings();
    if (HasFailure())
        return;
    Type(m_Screen, XK_Tab); // the "All Parameters " channel box
    Type(m_Screen, XK_3);
    Type(m_Screen, XK_Tab);               // every row takes channel 3; on to the next box
    Type(m_Screen, XK_Tab, {XK_Shift_L}); // back, the 3 selected
    Type(m_Screen, XK_7);
    Type(m_Screen, XK_Tab); // every row takes channel 7
    ClickIn(dialog, FirstRowChannelBox);
    Type(m_Screen, XK_a, {XK_Control_L});
    Type(m_Screen, XK_5);
    Type(m_Screen, XK_Tab); // the first row alone takes 5
    ClickIn(dialog, AllChannelBox);
    Type(m_Screen, XK_a, {XK_Control_L});
    Type(m_Screen, XK_7);
    Type(m_Screen, XK_Return); // the 7 the box shows, entered again; then "Ok"
    ASSERT_TRUE(WaitUntil(EndingSeconds, [&] { return m_Screen.FindShownWindow(dialog.title) == 0; }))
        << "the dialog stayed after Return";
    // The modal run ends after its window goes.
    std::this_thread::sleep_for(std::chrono::milliseconds(1000));
    const SRun run = CloseOnScreen();
    ASSERT_EQ(run.status, 0) << run.err;

    const auto [allX, allY] = AllChannelBox;
    WriteText(m_Folder / "settings.txt", "menu 10\n"
                                         "click 823 20\n"
                                         "click 125 17\n"
                                         "click 27 42\n"
                                         "click " +
                                             std::to_string(allX) + " " + std::to_string(allY) +
                                             "\n"
                                             "key 7\n"
                                             "key return\n");
    const SRun scripted = RunZQHost(
        m_Folder, {"editor", "--factory", "Flat", "--script", "settings.txt", "--chunk-out", "scripted.chunk"});
    ASSERT_EQ(scripted.status, 0) << scripted.err;
    const std::string screen = ReadText(m_Folder / "screen.chunk");
    EXPECT_NE(screen.find("<setting0><channel>7</channel>"), std::string::npos)
        << "the first row kept the channel of its own box";
    EXPECT_TRUE(screen == ReadText(m_Folder / "scripted.chunk")) << "the keys saved another state than the script";
}

// Escape in a box of the settings dialog ends the edit and closes the
// dialog as "Cancel" does: nothing typed there reaches the chunk.
TEST_F(ZQHostKeyboardScreenTest, EscapeInABoxOfTheSettingsDialogClosesItAsCancelDoes)
{
    const CScreenDisplay::SShown dialog = OpenMIDIInputSettings();
    if (HasFailure())
        return;
    ClickIn(dialog, AllChannelBox);
    Type(m_Screen, XK_3);
    Type(m_Screen, XK_Tab);               // every row takes channel 3, in the dialog's copy
    Type(m_Screen, XK_Tab, {XK_Shift_L}); // back in the box
    Type(m_Screen, XK_5);
    Type(m_Screen, XK_Escape); // while the box is being edited
    EXPECT_TRUE(WaitUntil(EndingSeconds, [&] { return m_Screen.FindShownWindow(dialog.title) == 0; }))
        << "Escape left the dialog open";
    // The modal run ends after its window goes.
    std::this_thread::sleep_for(std::chrono::milliseconds(1000));
    const SRun run = CloseOnScreen();
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string screen = ReadText(m_Folder / "screen.chunk");
    EXPECT_NE(screen.find("<MIDIInputDefault>1</MIDIInputDefault>"), std::string::npos)
        << "the cancelled dialog's own settings were saved";
    EXPECT_EQ(screen.find("<channel>3</channel>"), std::string::npos) << "the cancelled dialog's channel was saved";
}

} // namespace
} // namespace ZQHostKeyboardScreenTests
