// The keyboard in zqhost's editor and its dialogs on the display: real keys
// typed with XTest, as a person types them. Runs on a virtual X server of its
// own (scripts/xvfb-test).

#include "EditorScreenTest.h"

#include <X11/keysym.h>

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
// that page's "Use global setting" box, the channel boxes of the "All
// Parameters " row and of the first parameter's row, and "Ok".
constexpr const char* PresetSettingsTitleEnd = " Current Preset Settings";
constexpr std::pair<int, int> MIDIInputTab{125, 17};
constexpr std::pair<int, int> UseGlobalBox{27, 42};
constexpr std::pair<int, int> AllChannelBox{165, 113};
constexpr std::pair<int, int> FirstRowChannelBox{165, 151};
constexpr std::pair<int, int> OkButton{556, 562};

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
        m_Editor = std::make_unique<CZQHostProcess>(
            m_Folder, std::vector<std::string>{"editor", "--factory", "Flat", "--chunk-out", "screen.chunk"});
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
                for (const CScreenDisplay::SShown& popUp : m_Screen.GetPopUpWindows())
                    if (popUp.height >= 3 * MenuItemHeight)
                        menu = popUp;
                return menu.window != 0;
            });
        });
        if (!shown)
            ADD_FAILURE() << "no menu window appeared; " << ReadText(m_Folder / "stderr.txt");
        return menu;
    }

    /// Opens the preset settings dialog on its "MIDI Input" page, with the
    /// page's own settings in use and its "Use global setting" box focused;
    /// the dialog's window.
    CScreenDisplay::SShown OpenMIDIInputSettings()
    {
        const CScreenDisplay::SShown menu = OpenMenu();
        if (HasFailure())
            return {};
        m_Screen.Click(menu.x + 30, menu.y + MenuInset + PresetSettingsRow * MenuItemHeight +
                                        SeparatorsAbovePresetSettings * MenuSeparatorHeight + MenuItemHeight / 2);
        const CScreenDisplay::SShown dialog = WaitForWindowTitled(PresetSettingsTitleEnd);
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
};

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
// reaches every row, also when it is the very channel that box shows. The
// chunk saved at the end equals the one of a script that gives that row the
// channel once.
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
    Type(m_Screen, XK_Return); // every row takes channel 7
    ClickIn(dialog, FirstRowChannelBox);
    Type(m_Screen, XK_a, {XK_Control_L});
    Type(m_Screen, XK_5);
    Type(m_Screen, XK_Return); // the first row alone takes 5
    ClickIn(dialog, AllChannelBox);
    Type(m_Screen, XK_a, {XK_Control_L});
    Type(m_Screen, XK_7);
    Type(m_Screen, XK_Return); // the 7 the box shows, entered again
    ClickIn(dialog, OkButton);
    ASSERT_TRUE(WaitUntil(EndingSeconds, [&] { return m_Screen.FindShownWindow(dialog.title) == 0; }))
        << "the dialog stayed after Ok";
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
                                             "key return\n"
                                             "click 556 562\n");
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
