// zqhost's editor asked to close by the window manager while one of its
// dialogs is open: it answers the window manager's ping meanwhile, stays
// while the dialog is open and closes when the dialog ends. The test plays
// the window manager's part with messages of its own (ICCCM, EWMH). Runs on
// a virtual X server of its own (scripts/xvfb-test), once without and once
// under a window manager (scripts/with-openbox).

#include "EditorScreenTest.h"
#include "Support/Tools/ThirdMidBand.h"

#include <X11/keysym.h>

#include <algorithm>
#include <ostream>
#include <string>

namespace ZQHostCloseDesktopTests {
namespace {

using namespace ZQHostTests;
using namespace ZQHostTests::ThirdMidBand;

/// Hears a program's answers to "_NET_WM_PING" on a connection of its own:
/// they come back to the root window, where a window manager hears them.
class CPingListener
{
public:
    CPingListener()
        : m_Display(XOpenDisplay(nullptr)),
          m_Protocols(m_Display != nullptr ? XInternAtom(m_Display, "WM_PROTOCOLS", False) : 0),
          m_Ping(m_Display != nullptr ? XInternAtom(m_Display, "_NET_WM_PING", False) : 0)
    {
        if (m_Display == nullptr)
            return;
        XSelectInput(m_Display, DefaultRootWindow(m_Display), SubstructureNotifyMask);
        XSync(m_Display, False);
    }
    ~CPingListener()
    {
        if (m_Display != nullptr)
            XCloseDisplay(m_Display);
    }
    CPingListener(const CPingListener&) = delete;
    CPingListener& operator=(const CPingListener&) = delete;

    /// Whether `window` names "_NET_WM_PING" among the protocols it takes part in.
    bool TakesPart(Window window) const
    {
        Atom* protocols = nullptr;
        int count = 0;
        bool found = false;
        if (XGetWMProtocols(m_Display, window, &protocols, &count) != 0)
            found = std::find(protocols, protocols + count, m_Ping) != protocols + count;
        if (protocols != nullptr)
            XFree(protocols);
        return found;
    }

    /// Pings `window` as a window manager does, with `stamp` as its time.
    void Ping(Window window, long stamp) const
    {
        XEvent event = {};
        event.xclient.type = ClientMessage;
        event.xclient.window = window;
        event.xclient.message_type = m_Protocols;
        event.xclient.format = 32;
        event.xclient.data.l[0] = static_cast<long>(m_Ping);
        event.xclient.data.l[1] = stamp;
        event.xclient.data.l[2] = static_cast<long>(window);
        XSendEvent(m_Display, window, False, NoEventMask, &event);
        XSync(m_Display, False);
    }

    /// Whether the answer to the ping of `window` with `stamp` arrived.
    bool HeardAnswer(Window window, long stamp)
    {
        XSync(m_Display, False);
        XEvent event = {};
        while (XCheckTypedEvent(m_Display, ClientMessage, &event))
        {
            const XClientMessageEvent& answer = event.xclient;
            if (answer.window == DefaultRootWindow(m_Display) && answer.message_type == m_Protocols &&
                answer.format == 32 && static_cast<Atom>(answer.data.l[0]) == m_Ping && answer.data.l[1] == stamp &&
                static_cast<Window>(answer.data.l[2]) == window)
                m_Heard = true;
        }
        return m_Heard;
    }

private:
    Display* m_Display;
    Atom m_Protocols;
    Atom m_Ping;
    bool m_Heard = false;
};

/// The modal dialog that opens in front of the editor. (A knob's value box
/// is no modal dialog: it closes with the editor.)
enum class EDialog
{
    LoadPanel,
    SavePanel,
};

struct SDialogCase
{
    const char* name;
    EDialog dialog;
};

std::ostream& operator<<(std::ostream& out, const SDialogCase& dialogCase)
{
    return out << dialogCase.name;
}

class ZQHostCloseDesktopTest : public CEditorScreenTest, public ::testing::WithParamInterface<SDialogCase>
{
protected:
    /// Opens the dialog of `dialog`; its title.
    std::string OpenDialog(EDialog dialog)
    {
        const bool load = dialog == EDialog::LoadPanel;
        ClickAt(load ? LoadButtonX : SaveButtonX, load ? LoadButtonY : SaveButtonY);
        return load ? LoadPanelTitle : SavePanelTitle;
    }

    void ClickAt(int x, int y) const
    {
        WaitUntilEditorAt(m_Left + x, m_Top + y);
        m_Screen.Click(m_Left + x, m_Top + y);
    }

    void Press(KeySym keysym) const
    {
        Display* display = m_Screen.Get();
        const KeyCode code = XKeysymToKeycode(display, keysym);
        XTestFakeKeyEvent(display, code, True, CurrentTime);
        XTestFakeKeyEvent(display, code, False, CurrentTime);
        XSync(display, False);
    }
};

TEST_P(ZQHostCloseDesktopTest, AWindowManagersCloseWhileADialogIsOpenClosesTheEditorWhenTheDialogEnds)
{
    CPingListener manager;
    OpenOnScreen();
    if (HasFatalFailure())
        return;
    EXPECT_TRUE(manager.TakesPart(m_Window)) << "the editor's window does not say it answers pings";

    const CScreenDisplay::SShown dialog = WaitForWindowTitled(OpenDialog(GetParam().dialog));
    ASSERT_NE(dialog.window, 0ul);
    ASSERT_TRUE(WaitUntil(EndingSeconds, [&] { return m_Screen.IsWithin(m_Screen.GetFocus(), dialog.window); }))
        << "the dialog never got the keyboard";

    // The editor reads its messages in order: the answer to the ping sent
    // after the close says that it has read the close too.
    m_Screen.RequestClose(m_Window);
    constexpr long Stamp = 4711;
    manager.Ping(m_Window, Stamp);
    ASSERT_TRUE(WaitUntil(EndingSeconds, [&] { return manager.HeardAnswer(m_Window, Stamp); }))
        << "the editor did not answer the window manager's ping while its dialog was open";
    EXPECT_FALSE(m_Editor->WaitForEnd(0.0)) << "the editor closed under its open dialog";
    EXPECT_NE(m_Screen.FindShownWindow(dialog.title), 0ul) << "the dialog went with the close";

    Press(XK_Escape);
    if (!m_Editor->WaitForEnd(EndingSeconds))
    {
        ADD_FAILURE() << "the editor forgot the close asked for while its dialog was open";
        CloseOnScreen();
        return;
    }
    const SRun run = m_Editor->Finish();
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(ChunkParameter(m_Folder / "flat.chunk", FreqParam), FlatFreq) << "the state saved at the close";
}

INSTANTIATE_TEST_SUITE_P(Dialogs, ZQHostCloseDesktopTest,
                         ::testing::Values(SDialogCase{"LoadPanel", EDialog::LoadPanel},
                                           SDialogCase{"SavePanel", EDialog::SavePanel}),
                         [](const ::testing::TestParamInfo<SDialogCase>& played) {
                             return std::string(played.param.name);
                         });

} // namespace
} // namespace ZQHostCloseDesktopTests
