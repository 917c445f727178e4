// Where the wheel and the keys go in zqhost's editor on the display, as the
// desktop moves the keyboard: in a fresh editor, after the keyboard went to
// another program and came back, and after the editor's menus and dialogs
// closed, the control under the pointer takes them, and not the one clicked
// last; while another program has the keyboard, none does. Each case is
// played with real X input and read back from the state the editor leaves. Runs on a virtual X server of its own
// (scripts/xvfb-test), and once more under the window manager openbox
// (scripts/with-openbox).

#include "EditorScreenTest.h"
#include "Support/Tools/ThirdMidBand.h"

#include <X11/keysym.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <initializer_list>
#include <ostream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace ZQHostFocusDesktopTests {
namespace {

using namespace ZQHostTests;
using namespace ZQHostTests::ThirdMidBand;

constexpr unsigned int WheelUp = 4;
constexpr unsigned int RightButton = 3;
constexpr int Notches = 3;
/// Well past the desktop layer's double-click interval (half a second).
constexpr std::chrono::milliseconds ClicksApart{1000};

// The editor's menu (Platform/Menus/MenuView.h): its rows, and those of
// "Preset Settings..." and "About" (the last).
constexpr int MenuInset = 4;
constexpr int MenuItemHeight = 20;
constexpr int MenuSeparatorHeight = 9;
constexpr int PresetSettingsRow = 7;
constexpr int SeparatorsAbovePresetSettings = 3;
constexpr const char* PresetSettingsTitleEnd = " Current Preset Settings";
constexpr const char* AboutTitle = "Information";
constexpr const char* FieldTitle = "Gain 3 (M)";

// The factory skin's "Load" button; a place of the editor's background that
// opens the editor's menu on a right click, and one far from where the menu
// opens.
constexpr SPlace LoadButton{LoadButtonX, LoadButtonY};
constexpr SPlace MenuBackground{4, 20};
constexpr SPlace FarBackground{4, 600};

// A knob shows few light grey pixels, those of its pointer; the ring of the
// control with the focus (or under the pointer) adds a circle of them, white
// while its band is on, grey while it is off ("Flat" has it off). Only the
// upper half of the knob is counted: the tooltip of the control under the
// pointer covers its lower right. That tooltip may lie over another knob
// (the one of "Freq 3 (M)" over the top of "Width 3 (M)"), and its pale fill
// is as light as a ring: the pixels of a pop-up window are not the editor's,
// and are not counted.
constexpr int KnobHalf = 20;
constexpr int LightAtLeast = 96;
constexpr int GreyWithin = 32;
constexpr int RingedAtLeast = 40;

/// The knobs of the band, by name, as a message names them.
constexpr std::pair<const char*, SPlace> BandKnobs[] = {
    {"Freq", FreqKnob}, {"Width", WidthKnob}, {"Gain", GainKnob}};

// Another program's window, away from the editor's.
constexpr const char* OtherProgramTitle = "Another program";
constexpr int OtherProgramX = 1000;
constexpr int OtherProgramY = 800;
constexpr int OtherProgramSize = 160;

/// How the keyboard leaves the editor and comes back.
enum class EAway
{
    /// Not at all: a fresh editor.
    Never,
    /// To another program and back, each picked through the window manager.
    ActiveWindowMessage,
    /// To another program and back, each taking it itself.
    SetInputFocus,
    EditorMenu,
    ContextMenu,
    AboutBox,
    SettingsDialog,
    /// The box of a knob's value, opened with the E key.
    ValueBox,
    LoadPanel,
};

enum class EInput
{
    Wheel,
    ArrowKeys,
};

struct SFocusCase
{
    const char* name;
    EAway away;
    /// What the first round plays on "Freq 3 (M)"; the second round plays
    /// the other on "Width 3 (M)".
    EInput first;
};

std::ostream& operator<<(std::ostream& out, const SFocusCase& focusCase)
{
    return out << focusCase.name;
}

/// Presses and releases the key of `keysym` where the display sends keys now.
void Type(Display* display, KeySym keysym)
{
    const KeyCode code = XKeysymToKeycode(display, keysym);
    XTestFakeKeyEvent(display, code, True, CurrentTime);
    XTestFakeKeyEvent(display, code, False, CurrentTime);
    XSync(display, False);
}

/// The editor on "Flat" beside another program's window, with the keyboard.
class CFocusScreenTest : public CEditorScreenTest
{
protected:
    void SetUp() override
    {
        CEditorScreenTest::SetUp();
        if (IsSkipped())
            return;
        // Away from where the editor opens: its first picture shows no control
        // under the pointer.
        m_Screen.MoveTo(OtherProgramX - 1, OtherProgramY - 1);
        m_Other = m_Screen.ShowOtherProgramWindow(OtherProgramTitle, OtherProgramX, OtherProgramY, OtherProgramSize,
                                                  OtherProgramSize);
        ASSERT_TRUE(WaitUntil(EndingSeconds, [this] { return m_Screen.FindShownWindow(OtherProgramTitle) != 0; }));
        // One picture serves every case.
        static const SPixels flat = SnapshotFlat();
        ASSERT_GT(flat.width, 0);
        OpenOnScreen(flat);
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(WaitForKeyboardIn(m_Window)) << "the editor never got the keyboard";
    }

    bool WaitForKeyboardIn(Window window) const
    {
        return WaitUntil(EndingSeconds, [&] { return m_Screen.IsWithin(m_Screen.GetFocus(), window); });
    }

    bool WaitUntilGone(const std::string& title) const
    {
        return WaitUntil(EndingSeconds, [&] { return m_Screen.FindShownWindow(title) == 0; });
    }

    void MoveTo(SPlace place) const { m_Screen.MoveTo(m_Left + place.x, m_Top + place.y); }
    void ClickAt(SPlace place, unsigned int button = 1) const
    {
        WaitUntilEditorAt(m_Left + place.x, m_Top + place.y);
        m_Screen.Click(m_Left + place.x, m_Top + place.y, button);
    }

    /// The editor's pop-up windows shown: its menus and its tooltip.
    std::vector<CScreenDisplay::SShown> PopUps() const { return m_Screen.GetPopUpWindows(m_Editor->GetPid()); }

    /// The editor's menus shown: its pop-up windows of at least three rows (a
    /// tooltip is a pop-up window too).
    std::vector<CScreenDisplay::SShown> Menus() const
    {
        std::vector<CScreenDisplay::SShown> menus;
        for (const CScreenDisplay::SShown& popUp : PopUps())
            if (popUp.height >= 3 * MenuItemHeight)
                menus.push_back(popUp);
        return menus;
    }

    /// The editor's menu, once it shows.
    CScreenDisplay::SShown WaitForMenu() const
    {
        if (!WaitUntil(EndingSeconds, [&] { return Menus().size() == 1; }))
        {
            ADD_FAILURE() << "no menu showed";
            return {};
        }
        return Menus()[0];
    }

    bool WaitUntilNoMenu() const
    {
        return WaitUntil(EndingSeconds, [&] { return Menus().empty(); });
    }

    /// Opens the "Menu" button's menu and clicks the row at `fromTop` pixels
    /// from its top, or from its bottom when negative.
    void ChooseFromMenu(int fromTop)
    {
        ClickAt(SPlace{MenuButtonX, MenuButtonY});
        const CScreenDisplay::SShown menu = WaitForMenu();
        if (menu.window != 0)
            m_Screen.Click(menu.x + 30, menu.y + (fromTop >= 0 ? fromTop : menu.height + fromTop));
    }

    /// Whether the knob at `knob` shows its ring where no window of `popUps`
    /// lies over it.
    bool IsRinged(SPlace knob, const std::vector<CScreenDisplay::SShown>& popUps) const
    {
        const int left = m_Left + knob.x - KnobHalf;
        const int top = m_Top + knob.y - KnobHalf;
        const SPixels upper = m_Screen.Grab(left, top, 2 * KnobHalf, KnobHalf);
        int light = 0;
        for (int row = 0; row < upper.height; ++row)
            for (int column = 0; column < upper.width; ++column)
            {
                const int x = left + column;
                const int y = top + row;
                const bool covered =
                    std::any_of(popUps.begin(), popUps.end(), [&](const CScreenDisplay::SShown& popUp) {
                        return x >= popUp.x && x < popUp.x + popUp.width && y >= popUp.y &&
                               y < popUp.y + popUp.height;
                    });
                if (covered)
                    continue;
                const std::uint32_t pixel = upper.words[static_cast<std::size_t>(row * upper.width + column)];
                const int red = static_cast<int>(pixel >> 16 & 0xFF);
                const int green = static_cast<int>(pixel >> 8 & 0xFF);
                const int blue = static_cast<int>(pixel & 0xFF);
                const int darkest = std::min({red, green, blue});
                light += darkest >= LightAtLeast && std::max({red, green, blue}) - darkest <= GreyWithin;
            }
        return light >= RingedAtLeast;
    }

    /// The knobs of the band that show their ring, by name ("Freq, Width"),
    /// in `rings`; false when a pop-up window came, went or moved while the
    /// screen was read.
    bool ReadRings(std::string& rings) const
    {
        const std::vector<CScreenDisplay::SShown> popUps = PopUps();
        rings.clear();
        for (const auto& [name, knob] : BandKnobs)
            if (IsRinged(knob, popUps))
                rings += std::string(rings.empty() ? "" : ", ") + name;
        const std::vector<CScreenDisplay::SShown> after = PopUps();
        return std::equal(popUps.begin(), popUps.end(), after.begin(), after.end(),
                          [](const CScreenDisplay::SShown& a, const CScreenDisplay::SShown& b) {
                              return a.window == b.window && a.x == b.x && a.y == b.y && a.width == b.width &&
                                     a.height == b.height;
                          });
    }

    /// Waits until the rings shown on the knobs of the band are those `ringed` names.
    bool WaitForRings(std::initializer_list<SPlace> ringed) const
    {
        std::string wanted;
        for (const auto& [name, knob] : BandKnobs)
            for (const SPlace place : ringed)
                if (place.x == knob.x && place.y == knob.y)
                    wanted += std::string(wanted.empty() ? "" : ", ") + name;
        return WaitUntil(EndingSeconds, [&] {
            std::string rings;
            return ReadRings(rings) && rings == wanted;
        });
    }

    /// The knobs of the band that show their ring, for a message.
    std::string Rings() const
    {
        std::string rings;
        ReadRings(rings);
        return "ringed: " + (rings.empty() ? std::string("none") : rings);
    }

    /// Sends the keyboard away as `away` says and waits until it is back in
    /// the editor's window, with the pointer on `target` (moved there while
    /// the keyboard was with another program, where that is the case).
    void GoAwayAndBack(EAway away, SPlace target)
    {
        Display* display = m_Screen.Get();
        switch (away)
        {
        case EAway::Never:
            break;
        case EAway::ActiveWindowMessage:
        case EAway::SetInputFocus:
        {
            const bool manager = away == EAway::ActiveWindowMessage;
            manager ? m_Screen.Activate(m_Other) : m_Screen.GiveKeyboard(m_Other);
            ASSERT_TRUE(WaitForKeyboardIn(m_Other)) << "the other program never got the keyboard";
            // The pointer comes to rest on the control before the editor is
            // picked again: it is ringed as the pointer's, and the clicked
            // knob lost the focus and its ring with the keyboard.
            MoveTo(target);
            ASSERT_TRUE(WaitForRings({target})) << "the editor kept the keyboard when it left; " << Rings();
            manager ? m_Screen.Activate(m_Window) : m_Screen.GiveKeyboard(m_Window);
            break;
        }
        case EAway::EditorMenu:
            ClickAt(SPlace{MenuButtonX, MenuButtonY});
            WaitForMenu();
            Type(display, XK_Escape);
            ASSERT_TRUE(WaitUntilNoMenu()) << "Escape left the menu open";
            break;
        case EAway::ContextMenu:
            ClickAt(MenuBackground, RightButton);
            WaitForMenu();
            // A press outside the menu dismisses it.
            ClickAt(FarBackground);
            ASSERT_TRUE(WaitUntilNoMenu()) << "a press outside left the menu open";
            break;
        case EAway::AboutBox:
        {
            ChooseFromMenu(-(MenuInset + MenuItemHeight / 2));
            const CScreenDisplay::SShown about = WaitForWindowTitled(AboutTitle);
            ASSERT_NE(about.window, 0ul);
            // The box shows a moment before the display gives it the
            // keyboard; a key typed in between goes to the editor.
            ASSERT_TRUE(WaitForKeyboardIn(about.window)) << "the box never got the keyboard";
            Type(display, XK_Escape);
            ASSERT_TRUE(WaitUntilGone(AboutTitle)) << "Escape left the box open";
            break;
        }
        case EAway::SettingsDialog:
        {
            ChooseFromMenu(MenuInset + PresetSettingsRow * MenuItemHeight +
                           SeparatorsAbovePresetSettings * MenuSeparatorHeight + MenuItemHeight / 2);
            const CScreenDisplay::SShown dialog = WaitForWindowTitled(PresetSettingsTitleEnd);
            ASSERT_NE(dialog.window, 0ul);
            ASSERT_TRUE(WaitForKeyboardIn(dialog.window)) << "the dialog never got the keyboard";
            Type(display, XK_Escape);
            ASSERT_TRUE(WaitUntilGone(dialog.title)) << "Escape left the dialog open";
            break;
        }
        case EAway::ValueBox:
        {
            Type(display, XK_e);
            const CScreenDisplay::SShown box = WaitForWindowTitled(FieldTitle);
            ASSERT_NE(box.window, 0ul);
            ASSERT_TRUE(WaitForKeyboardIn(box.window)) << "the value box never got the keyboard";
            Type(display, XK_Escape);
            ASSERT_TRUE(WaitUntilGone(FieldTitle)) << "Escape left the value box open";
            break;
        }
        case EAway::LoadPanel:
        {
            ClickAt(LoadButton);
            const CScreenDisplay::SShown panel = WaitForWindowTitled(LoadPanelTitle);
            ASSERT_NE(panel.window, 0ul);
            ASSERT_TRUE(WaitForKeyboardIn(panel.window)) << "the panel never got the keyboard";
            Type(display, XK_Escape);
            ASSERT_TRUE(WaitUntilGone(LoadPanelTitle)) << "Escape left the panel open";
            break;
        }
        }
        ASSERT_TRUE(WaitForKeyboardIn(m_Window)) << "the keyboard did not come back to the editor";
    }

    /// The pixels of the editor's window now.
    SPixels Picture() const
    {
        int width = 0;
        int height = 0;
        int left = 0;
        int top = 0;
        if (!m_Screen.GetPlace(m_Window, left, top, width, height))
            return {};
        return m_Screen.Grab(left, top, width, height);
    }

    /// Plays `input` on the control at `target` (the pointer is moved there
    /// first, unless it rests there already) and waits until the editor
    /// drew something new.
    void Play(EInput input, SPlace target)
    {
        MoveTo(target);
        const SPixels before = Picture();
        for (int notch = 0; notch < Notches; ++notch)
            if (input == EInput::Wheel)
                ClickAt(target, WheelUp);
            else
                Type(m_Screen.Get(), XK_Up);
        EXPECT_TRUE(WaitUntil(EndingSeconds, [&] { return CountDifferentPixels(Picture(), before, 2) > 0; }))
            << "nothing changed on the screen";
    }

    /// Closes the editor and reads the third mid band's knobs from the state
    /// it saved: Freq, Width and Gain.
    std::vector<double> CloseAndReadBand()
    {
        const SRun run = CloseOnScreen();
        EXPECT_EQ(run.status, 0) << run.err;
        const fs::path chunk = m_Folder / "flat.chunk";
        return {ChunkParameter(chunk, FreqParam), ChunkParameter(chunk, WidthParam),
                ChunkParameter(chunk, GainParam)};
    }

    Window m_Other = 0;
};

class ZQHostFocusDesktopTest : public CFocusScreenTest, public ::testing::WithParamInterface<SFocusCase>
{
protected:
    void SetUp() override
    {
        if (GetParam().away == EAway::ActiveWindowMessage && m_Screen.Get() != nullptr &&
            !m_Screen.HasWindowManager())
            GTEST_SKIP() << "no window manager takes _NET_ACTIVE_WINDOW here";
        CFocusScreenTest::SetUp();
    }
};

// Each case: "Gain 3 (M)" clicked (but in a fresh editor), the keyboard away
// and back, then three notches or three Up keys with the pointer on "Freq 3
// (M)"; then "Gain 3 (M)" clicked again, away and back once more, and the
// other input on "Width 3 (M)". The clicked knob never moves.
TEST_P(ZQHostFocusDesktopTest, TheControlUnderThePointerTakesTheWheelAndTheKeys)
{
    const SFocusCase& focusCase = GetParam();
    const EInput second = focusCase.first == EInput::Wheel ? EInput::ArrowKeys : EInput::Wheel;
    const std::pair<EInput, SPlace> rounds[] = {{focusCase.first, FreqKnob}, {second, WidthKnob}};
    for (const auto& [input, target] : rounds)
    {
        const bool fresh = focusCase.away == EAway::Never && &target == &rounds[0].second;
        if (!fresh)
        {
            // The first round saw its input land, so the editor took its click
            // before: waiting now keeps this click from making a double click
            // with that one (a fast machine plays a round in less than the
            // interval), which would open the knob's value box.
            if (&target != &rounds[0].second)
                std::this_thread::sleep_for(ClicksApart);
            ClickAt(GainKnob);
            ASSERT_TRUE(WaitForRings({GainKnob})) << "the clicked knob is not the one ringed alone; " << Rings();
            GoAwayAndBack(focusCase.away, target);
            if (HasFatalFailure())
                return;
        }
        Play(input, target);
        EXPECT_TRUE(WaitForRings({target})) << "the knob the input went to is not the one ringed alone; " << Rings();
    }

    const std::vector<double> band = CloseAndReadBand();
    EXPECT_GT(band[0], FlatFreq + 1.0) << "Freq 3 (M) did not turn";
    EXPECT_GT(band[1], FlatWidth + 0.001) << "Width 3 (M) did not turn";
    EXPECT_EQ(band[2], FlatGain) << "the knob clicked last turned";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ZQHostFocusDesktopTest,
    ::testing::Values(SFocusCase{"FreshWheel", EAway::Never, EInput::Wheel},
                      SFocusCase{"FreshKeys", EAway::Never, EInput::ArrowKeys},
                      SFocusCase{"ActiveWindowMessage", EAway::ActiveWindowMessage, EInput::Wheel},
                      SFocusCase{"SetInputFocus", EAway::SetInputFocus, EInput::Wheel},
                      SFocusCase{"EditorMenu", EAway::EditorMenu, EInput::Wheel},
                      SFocusCase{"ContextMenu", EAway::ContextMenu, EInput::Wheel},
                      SFocusCase{"AboutBox", EAway::AboutBox, EInput::Wheel},
                      SFocusCase{"SettingsDialog", EAway::SettingsDialog, EInput::Wheel},
                      SFocusCase{"ValueBox", EAway::ValueBox, EInput::Wheel},
                      SFocusCase{"LoadPanel", EAway::LoadPanel, EInput::Wheel}),
    [](const ::testing::TestParamInfo<SFocusCase>& played) { return std::string(played.param.name); });

/// How the knob "Gain 3 (M)" came to have the focus before the keyboard left.
enum class ETouched
{
    Clicked,
    /// The pointer rested on it.
    Pointed,
};

struct SInactiveCase
{
    const char* name;
    ETouched touched;
    EInput input;
};

std::ostream& operator<<(std::ostream& out, const SInactiveCase& inactiveCase)
{
    return out << inactiveCase.name;
}

class ZQHostInactiveFocusDesktopTest : public CFocusScreenTest, public ::testing::WithParamInterface<SInactiveCase>
{
};

// "Gain 3 (M)" clicked or pointed at, a click into another program, then
// three notches or three Up keys with the pointer on "Freq 3 (M)": the
// editor's window is not the active one, so no control takes them, and the
// knob touched before never does. Only the knob under the pointer wears a
// ring.
TEST_P(ZQHostInactiveFocusDesktopTest, NoControlTakesTheWheelOrTheKeysWhileAnotherProgramHasTheKeyboard)
{
    const SInactiveCase& inactiveCase = GetParam();
    if (inactiveCase.touched == ETouched::Clicked)
        ClickAt(GainKnob);
    else
        MoveTo(GainKnob);
    ASSERT_TRUE(WaitForRings({GainKnob})) << "the knob touched is not the one ringed alone; " << Rings();

    m_Screen.Click(OtherProgramX + OtherProgramSize / 2, OtherProgramY + OtherProgramSize / 2);
    // Without a window manager, a program takes the keyboard at a click itself.
    if (!m_Screen.HasWindowManager())
        m_Screen.GiveKeyboard(m_Other);
    ASSERT_TRUE(WaitForKeyboardIn(m_Other)) << "the other program never got the keyboard";
    MoveTo(FreqKnob);
    ASSERT_TRUE(WaitForRings({FreqKnob})) << "the knob touched kept the focus without the keyboard; " << Rings();

    for (int notch = 0; notch < Notches; ++notch)
        if (inactiveCase.input == EInput::Wheel)
            ClickAt(FreqKnob, WheelUp);
        else
            Type(m_Screen.Get(), XK_Up);
    EXPECT_TRUE(WaitForRings({FreqKnob})) << Rings();
    // Some window managers (xfwm4) give a window the keyboard at a turn of
    // the wheel in it: the control under the pointer then takes the wheel.
    const bool activated = m_Screen.IsWithin(m_Screen.GetFocus(), m_Window);
    if (!m_Screen.HasWindowManager())
    {
        EXPECT_FALSE(activated) << "the editor took the keyboard back itself";
    }

    // The close request reaches the editor after the input played before it.
    const std::vector<double> band = CloseAndReadBand();
    if (!activated)
    {
        EXPECT_EQ(band[0], FlatFreq) << "the knob under the pointer turned";
    }
    EXPECT_EQ(band[2], FlatGain) << "the knob touched before the keyboard left turned";
}

INSTANTIATE_TEST_SUITE_P(Cases, ZQHostInactiveFocusDesktopTest,
                         ::testing::Values(SInactiveCase{"WheelAfterClick", ETouched::Clicked, EInput::Wheel},
                                           SInactiveCase{"KeysAfterClick", ETouched::Clicked, EInput::ArrowKeys},
                                           SInactiveCase{"WheelAfterPointing", ETouched::Pointed, EInput::Wheel},
                                           SInactiveCase{"KeysAfterPointing", ETouched::Pointed, EInput::ArrowKeys}),
                         [](const ::testing::TestParamInfo<SInactiveCase>& played) {
                             return std::string(played.param.name);
                         });

} // namespace
} // namespace ZQHostFocusDesktopTests
