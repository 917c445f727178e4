// The editor on the display worked with the keyboard and the wheel, through
// real X input: the value field a double click opens, the knob under the
// pointer, and the window that has the keyboard. Runs on a virtual X server
// of its own (scripts/xvfb-test).

#include "EditorScreenTest.h"
#include "Support/Tools/ThirdMidBand.h"

#include <X11/keysym.h>

namespace {

using namespace ZQHostTests;
using namespace ZQHostTests::ThirdMidBand;

// The field's window is titled with the name of the value it edits.
constexpr const char* Gain3FieldTitle = "Gain 3 (M)";
/// How long the field stays open by itself before the test types into it:
/// a field that closes at once is gone well before. Units: milliseconds.
constexpr int FieldStaysMilliseconds = 500;

/// Presses and releases the key of `keysym` (X11/keysym.h) where the
/// display sends keys now.
void TypeKey(Display* display, KeySym keysym)
{
    const KeyCode code = XKeysymToKeycode(display, keysym);
    XTestFakeKeyEvent(display, code, True, CurrentTime);
    XTestFakeKeyEvent(display, code, False, CurrentTime);
    XSync(display, False);
}

class ZQHostScreenInputTest : public CEditorScreenTest
{
protected:
    /// Double-clicks the gain knob and waits until the field it opens is
    /// shown, and still shown a while later.
    void OpenGainField()
    {
        WaitUntilEditorAt(m_Left + GainKnob.x, m_Top + GainKnob.y);
        m_Screen.DoubleClick(m_Left + GainKnob.x, m_Top + GainKnob.y);
        ASSERT_TRUE(WaitUntil(EndingSeconds, [this] { return m_Screen.FindShownWindow(Gain3FieldTitle) != 0; }))
            << "no field window appeared";
        std::this_thread::sleep_for(std::chrono::milliseconds(FieldStaysMilliseconds));
        ASSERT_NE(m_Screen.FindShownWindow(Gain3FieldTitle), 0ul) << "the field closed by itself";
    }

    /// Waits until the field's window is gone.
    void ExpectFieldCloses(const char* after)
    {
        EXPECT_TRUE(WaitUntil(EndingSeconds, [this] { return m_Screen.FindShownWindow(Gain3FieldTitle) == 0; }))
            << "the field stayed after " << after;
    }
};

// A double click on a knob opens a field with its value: typed digits and
// Return enter a new value; Escape, and a click elsewhere, close the field
// and leave the value as it was.
TEST_F(ZQHostScreenInputTest, AValueTypedIntoTheFieldOfAKnobReachesTheState)
{
    OpenOnScreen();
    if (HasFatalFailure())
        return;
    Display* display = m_Screen.Get();

    OpenGainField();
    if (HasFatalFailure())
        return;
    TypeKey(display, XK_6);
    TypeKey(display, XK_Return);
    ExpectFieldCloses("Return");

    OpenGainField();
    if (HasFatalFailure())
        return;
    TypeKey(display, XK_9);
    TypeKey(display, XK_Escape);
    ExpectFieldCloses("Escape");

    OpenGainField();
    if (HasFatalFailure())
        return;
    m_Screen.Click(m_Left + Background.x, m_Top + Background.y);
    ExpectFieldCloses("a click elsewhere");

    // The edit travels from the editor to the host's audio thread and back.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    const SRun run = CloseOnScreen();
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NEAR(ChunkParameter(m_Folder / "flat.chunk", GainParam), 6.0, 0.01);
}

// The plug-in window keeps the size its editor asks for: the window manager
// is told it can neither grow nor shrink it. A click in the editor gives it
// the keyboard, also back from another program; then the wheel turns the
// knob under the pointer, whether or not it was clicked before, and not the
// knob clicked last.
TEST_F(ZQHostScreenInputTest, TheWindowKeepsItsSizeAndTheWheelAndKeyboardFollowThePointer)
{
    OpenOnScreen();
    if (HasFatalFailure())
        return;
    Display* display = m_Screen.Get();
    int width = 0;
    int height = 0;
    ASSERT_TRUE(m_Screen.GetPlace(m_Window, m_Left, m_Top, width, height));
    XSizeHints hints{};
    long supplied = 0;
    ASSERT_NE(XGetWMNormalHints(display, m_Window, &hints, &supplied), 0);
    EXPECT_EQ(hints.flags & (PMinSize | PMaxSize), PMinSize | PMaxSize);
    EXPECT_EQ(hints.min_width, width);
    EXPECT_EQ(hints.max_width, width);
    EXPECT_EQ(hints.min_height, height);
    EXPECT_EQ(hints.max_height, height);

    XSetInputFocus(display, PointerRoot, RevertToPointerRoot, CurrentTime);
    XSync(display, False);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    m_Screen.Click(m_Left + Background.x, m_Top + Background.y);
    EXPECT_TRUE(WaitUntil(EndingSeconds, [&] { return m_Screen.IsWithin(m_Screen.GetFocus(), m_Window); }))
        << "the keyboard stayed away from the plug-in window";

    constexpr unsigned int WheelUp = 4;
    constexpr int WheelSteps = 3;
    for (int step = 0; step < WheelSteps; ++step)
        m_Screen.Click(m_Left + FreqKnob.x, m_Top + FreqKnob.y, WheelUp);
    m_Screen.Click(m_Left + GainKnob.x, m_Top + GainKnob.y);
    for (int step = 0; step < WheelSteps; ++step)
        m_Screen.Click(m_Left + WidthKnob.x, m_Top + WidthKnob.y, WheelUp);

    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    const SRun run = CloseOnScreen();
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_GT(ChunkParameter(m_Folder / "flat.chunk", FreqParam), FlatFreq + 1.0) << "a knob never clicked";
    EXPECT_GT(ChunkParameter(m_Folder / "flat.chunk", WidthParam), FlatWidth + 0.001)
        << "after another knob's click";
    EXPECT_EQ(ChunkParameter(m_Folder / "flat.chunk", GainParam), FlatGain) << "the knob clicked last";
}

} // namespace
