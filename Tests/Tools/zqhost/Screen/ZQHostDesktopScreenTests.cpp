// zqhost editor among the windows of a desktop, worked with real X input as
// a person works it: the value box of a knob, the Save panel and the first
// picture the window shows. Runs on a virtual X server of its own
// (scripts/xvfb-test), once without and once under a window manager.

// The layer's headers come before Xlib's, whose macros (Above, Below) would
// break their names.
#include "Platform/Controls/TextField.h"
#include "Platform/Objects/Object.h"
#include "Platform/Presenter/Presenter.h"
#include "Platform/Views/View.h"
#include "Platform/Windows/BackingStore.h"
#include "Platform/Windows/Window.h"

#include "EditorScreenTest.h"
#include "Support/Tools/ThirdMidBand.h"

#include <X11/keysym.h>

#include <cmath>
#include <cstring>
#include <regex>

namespace ZQHostDesktopScreenTests {
namespace {

using namespace ZQHostTests;

/// The frequency knobs of the factory skin's bands 1 to 5, the Mid ones in
/// the upper row and the Side ones below, in pixels of the editor: each band
/// is `BandStep` right of the one before.
constexpr int FirstBandFreqX = 215;
constexpr int BandStep = 112;
constexpr int MidFreqY = 365;
constexpr int SideFreqY = 515;
/// The frequency typed into each knob's value box; no band has it in "Flat".
constexpr double TypedFrequency = 1000.0;

/// The height of the title bar the layer gives the value box, in pixels: the
/// box's frame starts at the click, its content below the bar.
constexpr int PanelTitleBarHeight = 16;

/// The value box's field: at the top left of the box's content, its size
/// in pixels.
constexpr int FieldWidth = 75;
constexpr int FieldHeight = 23;
/// The factory skin's "Comp-Dist" knob, in pixels of the editor.
constexpr ThirdMidBand::SPlace CompDistKnob{120, 183};

/// Presses and releases the key of `keysym` (X11/keysym.h) where the
/// display sends keys now.
void TypeKey(Display* display, KeySym keysym)
{
    const KeyCode code = XKeysymToKeycode(display, keysym);
    XTestFakeKeyEvent(display, code, True, CurrentTime);
    XTestFakeKeyEvent(display, code, False, CurrentTime);
    XSync(display, False);
}

/// Types `text` of digits and lower-case letters.
void TypeText(Display* display, const std::string& text)
{
    for (const char character : text)
        TypeKey(display, XStringToKeysym(std::string(1, character).c_str()));
}

/// How many of the state's parameters in the chunk at `path` are `value`.
int CountParameters(const fs::path& path, double value)
{
    const std::string chunk = ReadText(path);
    const std::regex parameter("<param[0-9]+>([-0-9.eE+]+)<");
    int count = 0;
    for (auto found = std::sregex_iterator(chunk.begin(), chunk.end(), parameter); found != std::sregex_iterator();
         ++found)
        if (std::fabs(std::strtod((*found)[1].str().c_str(), nullptr) - value) < 1e-3)
            ++count;
    return count;
}

/// How many pixels of `pixels` are white.
long CountWhite(const SPixels& pixels)
{
    return static_cast<long>(std::count(pixels.words.begin(), pixels.words.end(), 0xFFFFFFu));
}

/// How the start of `text` looks selected in the desktop layer's text field
/// while it has the keys: the left `FieldShown` columns of a field of the
/// value box's height wide enough for the whole text, drawn here off the
/// display. A box that shows the text from its first character shows the
/// same in those columns; the next is the right edge of its frame.
constexpr int FieldShown = FieldWidth - 1;
SPixels TextStartSelected(const std::string& text)
{
    using namespace Platform;
    constexpr int WideEnough = 400;
    Presenter::CPresenter::StayHeadless();
    const Objects::SRect frame{{0.0f, 0.0f}, {static_cast<float>(WideEnough), static_cast<float>(FieldHeight)}};
    Windows::CWindow* window = Windows::CWindow::Create(frame, Windows::BorderlessWindowMask);
    Controls::CTextField* field = Controls::CTextField::Create(frame);
    window->GetContentView()->AddSubview(field);
    Objects::Release(field);
    field->SetStringValue(text.c_str());
    window->MakeFirstResponder(field);
    field->SetSelectedRange(0, text.size());
    window->Display();
    SPixels pixels;
    pixels.width = FieldShown;
    pixels.height = FieldHeight;
    for (int y = 0; y < FieldHeight; ++y)
        for (int x = 0; x < FieldShown; ++x)
            pixels.words.push_back(window->GetBackingStore().GetPixel(x, y) & 0xFFFFFFu);
    Objects::Release(window);
    return pixels;
}

class ZQHostScreenDesktopTest : public CEditorScreenTest
{
protected:
    /// Clicks at (x, y) of the screen and waits until the editor took the
    /// press: it then names the press's time as its last input
    /// ("_NET_WM_USER_TIME"). A window manager may hold a press a while,
    /// and a key typed meanwhile would overtake it.
    void ClickAndWaitUntilTaken(int x, int y)
    {
        const long before = UserTime();
        m_Screen.Click(x, y);
        EXPECT_TRUE(WaitUntil(EndingSeconds, [&] { return UserTime() != before; })) << "the editor took no press";
    }

    /// The editor window's "_NET_WM_USER_TIME"; 0 without one.
    long UserTime() const
    {
        return static_cast<long>(m_Screen.LongProperty(m_Window, "_NET_WM_USER_TIME", XA_CARDINAL));
    }

    /// Waits until the shown window titled `title` has the keyboard; the
    /// window, or 0 and a failure.
    Window WaitForKeyboardIn(const std::string& title)
    {
        Window window = 0;
        const bool focused = WaitUntil(EndingSeconds, [&] {
            window = m_Screen.FindShownWindow(title);
            return window != 0 && m_Screen.IsWithin(m_Screen.GetFocus(), window);
        });
        if (!focused)
            ADD_FAILURE() << (window == 0 ? "no window titled " : "no keyboard in the window titled ") << title;
        return focused ? window : 0;
    }
};

// Each of eight frequency knobs gets 1000 typed into its value box, opened by
// a double click on four of them and by the E key on the others: the box
// shows at the click, has the keyboard at once, and Return enters the value.
TEST_F(ZQHostScreenDesktopTest, AValueTypedIntoTheValueBoxOfEveryKnobReachesTheState)
{
    OpenOnScreen();
    if (HasFatalFailure())
        return;
    Display* display = m_Screen.Get();
    for (int knob = 0; knob < 8; ++knob)
    {
        const bool byKey = knob % 2 == 1;
        const int x = m_Left + FirstBandFreqX + BandStep * (knob % 5);
        const int y = m_Top + (knob < 5 ? MidFreqY : SideFreqY);
        SCOPED_TRACE(std::string("knob ") + std::to_string(knob) + (byKey ? " by E" : " by a double click"));
        WaitUntilEditorAt(x, y);
        if (byKey)
        {
            ClickAndWaitUntilTaken(x, y);
            TypeKey(display, XK_e);
        }
        else
            m_Screen.DoubleClick(x, y);
        Window box = 0;
        const bool shown = WaitUntil(EndingSeconds, [&] {
            for (const CScreenDisplay::SShown& window : m_Screen.GetShownWindows())
                if (window.window != m_Window && !window.popUp && window.title.rfind("Freq", 0) == 0)
                    box = window.window;
            return box != 0 && m_Screen.IsWithin(m_Screen.GetFocus(), box);
        });
        ASSERT_TRUE(shown) << (box == 0 ? "no value box appeared" : "the value box has no keyboard");
        if (!byKey)
        {
            int boxX = 0;
            int boxY = 0;
            int width = 0;
            int height = 0;
            ASSERT_TRUE(m_Screen.GetPlace(box, boxX, boxY, width, height));
            EXPECT_NEAR(boxX, x, 1) << "the box is not at the click";
            EXPECT_NEAR(boxY, y + PanelTitleBarHeight, 1)
                << "the box's content is not below a title bar at the click";
        }
        TypeText(display, "1000");
        TypeKey(display, XK_Return);
        ASSERT_TRUE(WaitUntil(EndingSeconds, [&] {
            for (const CScreenDisplay::SShown& window : m_Screen.GetShownWindows())
                if (window.window == box)
                    return false;
            return true;
        })) << "the value box stayed after Return";
    }
    // The edits travel from the editor to the host's audio thread and back.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    const SRun run = CloseOnScreen();
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(CountParameters(m_Folder / "flat.chunk", TypedFrequency), 8);
}

// The value box of each kind of knob the product has opens on the exact
// value, selected, and shows it from its first digit: the box shows what a
// field wide enough for the whole text shows of its start. "Flat" gives a
// frequency and a percentage wider than the box.
TEST_F(ZQHostScreenDesktopTest, TheValueBoxOfEachKindOfKnobOpensOnItsExactValueFromItsFirstDigit)
{
    OpenOnScreen();
    if (HasFatalFailure())
        return;
    const struct
    {
        const char* kind;
        ThirdMidBand::SPlace knob;
        const char* shown;
    } cases[] = {
        {"frequency", ThirdMidBand::FreqKnob, "800.000000"},
        {"gain", ThirdMidBand::GainKnob, "0.000000"},
        {"width", ThirdMidBand::WidthKnob, "1.000000"},
        {"percentage", CompDistKnob, "30.000000"},
    };
    for (const auto& each : cases)
    {
        SCOPED_TRACE(each.kind);
        const int x = m_Left + each.knob.x;
        const int y = m_Top + each.knob.y;
        WaitUntilEditorAt(x, y);
        m_Screen.DoubleClick(x, y);
        CScreenDisplay::SShown box{};
        ASSERT_TRUE(WaitUntil(EndingSeconds, [&] {
            for (const CScreenDisplay::SShown& window : m_Screen.GetShownWindows())
                if (window.window != m_Window && !window.popUp)
                    box = window;
            return box.window != 0 && m_Screen.IsWithin(m_Screen.GetFocus(), box.window);
        })) << "no value box with the keyboard appeared";
        const SPixels expected = TextStartSelected(each.shown);
        long different = 0;
        EXPECT_TRUE(WaitUntil(EndingSeconds,
                              [&] {
                                  different = CountDifferentPixels(
                                      m_Screen.Grab(box.x, box.y, FieldShown, FieldHeight), expected, 2);
                                  return different == 0;
                              }))
            << different << " pixels of the box differ from the start of " << each.shown << " selected";
        TypeKey(m_Screen.Get(), XK_Escape);
        ASSERT_TRUE(WaitUntil(EndingSeconds, [&] { return m_Screen.FindShownWindow(box.title) == 0; }))
            << "Escape left the value box open";
    }
    const SRun run = CloseOnScreen();
    EXPECT_EQ(run.status, 0) << run.err;
}

// The skin's "Save" button opens the Save panel with the keyboard in it: a
// name typed there and Return save the preset under that name.
TEST_F(ZQHostScreenDesktopTest, ANameTypedIntoTheSavePanelSavesThePreset)
{
    OpenOnScreen();
    if (HasFatalFailure())
        return;
    m_Screen.Click(m_Left + SaveButtonX, m_Top + SaveButtonY);
    if (WaitForKeyboardIn(SavePanelTitle) == 0)
        return;
    TypeText(m_Screen.Get(), "typed");
    TypeKey(m_Screen.Get(), XK_Return);
    EXPECT_TRUE(WaitUntil(EndingSeconds, [&] { return fs::exists(m_Folder / "typed.preset"); }))
        << "no preset saved under the typed name";
    EXPECT_TRUE(WaitUntil(EndingSeconds, [&] { return m_Screen.FindShownWindow(SavePanelTitle) == 0; }))
        << "the panel stayed";
    const SRun run = CloseOnScreen();
    EXPECT_EQ(run.status, 0) << run.err;
}

// From the moment the window shows, it shows the editor's picture: never a
// blank window, white or otherwise, before the skin is drawn.
TEST_F(ZQHostScreenDesktopTest, TheFirstPictureTheWindowShowsIsTheEditors)
{
    const SRun snapshot = RunZQHost(m_Folder, {"editor", "--factory", "Flat", "--snapshot", "flat.png"});
    ASSERT_EQ(snapshot.status, 0) << snapshot.err;
    const SPixels expected = ReadPNG((m_Folder / "flat.png").string());
    ASSERT_GT(expected.width, 0);
    m_Editor = std::make_unique<CZQHostProcess>(m_Folder, std::vector<std::string>{"editor", "--factory", "Flat"});
    long mostDifferent = 0;
    long whiteInMostDifferent = 0;
    long looks = 0;
    const bool drawn = WaitUntil(ShowingSeconds, [&] {
        // As often as the display lets the test look, while the window is new.
        for (int look = 0; look < 20; ++look)
        {
            m_Window = m_Screen.FindShownWindow(PluginWindowTitle);
            int width = 0;
            int height = 0;
            if (m_Window == 0 || !m_Screen.GetPlace(m_Window, m_Left, m_Top, width, height))
                continue;
            const SPixels shown = m_Screen.Grab(m_Left, m_Top, width, height);
            if (shown.height < expected.height / 2)
                continue;
            ++looks;
            const long different = CountDifferentPixels(shown, CropPixels(expected, shown.width, shown.height), 2);
            if (different > mostDifferent)
            {
                mostDifferent = different;
                whiteInMostDifferent = CountWhite(shown) - CountWhite(expected);
            }
            if (different == 0)
                return true;
        }
        return false;
    });
    ASSERT_TRUE(drawn) << "the window never showed the editor's picture";
    EXPECT_EQ(mostDifferent, 0) << "of " << looks << " looks at the new window, one showed " << mostDifferent
                                << " pixels that are not the editor's, " << whiteInMostDifferent
                                << " more of them white than the editor's picture has";
    const SRun run = CloseOnScreen();
    EXPECT_EQ(run.status, 0) << run.err;
}

} // namespace
} // namespace ZQHostDesktopScreenTests
