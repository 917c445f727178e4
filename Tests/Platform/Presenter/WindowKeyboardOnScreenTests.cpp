#include "ScreenFixture.h"

#include "Platform/Windows/Application.h"
#include "Platform/Windows/Window.h"
#include "Support/Platform/TestRects.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>
#include <vector>

// Which window has the keyboard on a virtual X server of its own
// (scripts/xvfb-test): the layer's key window and the display's input focus
// follow each other through clicks, the layer's own choice and other
// programs; and the window manager is told that the layer's windows keep
// the size the layer gives them.
namespace Platform::Presenter {
namespace {

using namespace Objects;
using namespace Testing;
using Platform::Testing::RunUntil;
using Windows::CWindow;

class CKeyWindowScreenTest : public CScreenFixture
{
protected:
    void TearDown() override
    {
        for (CWindow* window : m_Windows)
            Release(window);
        if (m_Foreign != None)
            XDestroyWindow(m_Display, m_Foreign);
        CScreenFixture::TearDown();
    }

    // A shown titled window the test releases at its end.
    CWindow* Show(const SRect& contentRect)
    {
        m_Windows.push_back(CreatePaintedWindow(contentRect, Windows::TitledWindowMask));
        m_Windows.back()->OrderFront();
        return m_Windows.back();
    }

    Window XWindowOf(const CWindow* window) const { return m_Presenter->GetXWindow(window->GetWindowNumber()); }

    // The X window that has the display's keyboard now.
    Window Focus() const
    {
        Window focus = None;
        int revertTo = 0;
        XGetInputFocus(m_Display, &focus, &revertTo);
        return focus;
    }

    // Another program's window takes the keyboard.
    void GiveKeyboardToAnotherProgram()
    {
        ShowAnotherProgram();
        XSetInputFocus(m_Display, m_Foreign, RevertToParent, CurrentTime);
        XSync(m_Display, False);
    }

    void ShowAnotherProgram()
    {
        if (m_Foreign != None)
            return;
        m_Foreign = XCreateSimpleWindow(m_Display, DefaultRootWindow(m_Display), 600, 600, 40, 40, 0, 0, 0);
        XMapWindow(m_Display, m_Foreign);
        XSync(m_Display, False);
    }

    // A window manager names its check window on the root window.
    bool HasWindowManager() const
    {
        Atom type = None;
        int format = 0;
        unsigned long count = 0;
        unsigned long after = 0;
        unsigned char* data = nullptr;
        XGetWindowProperty(m_Display, DefaultRootWindow(m_Display),
                           XInternAtom(m_Display, "_NET_SUPPORTING_WM_CHECK", False), 0, 1, False, XA_WINDOW, &type,
                           &format, &count, &after, &data);
        if (data != nullptr)
            XFree(data);
        return count != 0;
    }

    std::vector<CWindow*> m_Windows;
    Window m_Foreign = None;
};

TEST_F(CKeyWindowScreenTest, AClickGivesAWindowKeyStatusAndTheKeyboardAlsoBackFromAnotherProgram)
{
    CWindow* left = Show(Rect(30, 500, 200, 120));
    CWindow* right = Show(Rect(300, 500, 200, 120));
    m_Presenter->Sync();

    m_User.ClickAt(*right, SPoint{50.0f, 50.0f});
    RunUntil([&] { return right->IsKeyWindow() && Focus() == XWindowOf(right); });
    EXPECT_TRUE(right->IsKeyWindow());
    EXPECT_EQ(XWindowOf(right), Focus());

    GiveKeyboardToAnotherProgram();
    RunUntil([&] { return CWindow::GetKeyWindow() == nullptr; });
    EXPECT_EQ(nullptr, CWindow::GetKeyWindow()) << "the key window kept its status without the keyboard";

    m_User.ClickAt(*left, SPoint{50.0f, 50.0f});
    RunUntil([&] { return left->IsKeyWindow() && Focus() == XWindowOf(left); });
    EXPECT_TRUE(left->IsKeyWindow());
    EXPECT_EQ(XWindowOf(left), Focus());

    // The display's reports of the keyboard going to the left window and
    // then to the right one come after both changes: the older one must not
    // make the left window key again.
    left->MakeKeyWindow();
    right->MakeKeyWindow();
    RunUntil([] { return false; }, 1);
    EXPECT_TRUE(right->IsKeyWindow());
    EXPECT_EQ(XWindowOf(right), Focus());
}

/// A window manager's connection that hears the requests to activate a
/// window; it takes nothing else over (windows are shown before it starts).
class CActivationListener
{
public:
    CActivationListener() : m_Display(XOpenDisplay(std::getenv("DISPLAY")))
    {
        m_ActiveWindow = XInternAtom(m_Display, "_NET_ACTIVE_WINDOW", False);
        XSelectInput(m_Display, DefaultRootWindow(m_Display), SubstructureRedirectMask);
        XSync(m_Display, False);
    }
    ~CActivationListener() { XCloseDisplay(m_Display); }
    CActivationListener(const CActivationListener&) = delete;
    CActivationListener& operator=(const CActivationListener&) = delete;

    /// The windows asked to be activated since the last call.
    std::vector<Window> TakeRequests()
    {
        XSync(m_Display, False);
        std::vector<Window> requests;
        XEvent event{};
        while (XCheckTypedEvent(m_Display, ClientMessage, &event))
            if (event.xclient.message_type == m_ActiveWindow)
                requests.push_back(event.xclient.window);
        return requests;
    }

private:
    Display* m_Display;
    Atom m_ActiveWindow = None;
};

TEST_F(CKeyWindowScreenTest, AClickReadAfterAnotherProgramTookTheKeyboardDoesNotTakeItBack)
{
    // The test plays the window manager: the display lets only one program be it.
    if (HasWindowManager())
        GTEST_SKIP() << "a window manager runs here";
    CWindow* window = Show(Rect(30, 500, 200, 120));
    m_Presenter->Sync();
    m_User.ClickAt(*window, SPoint{50.0f, 50.0f});
    RunUntil([&] { return window->IsKeyWindow() && Focus() == XWindowOf(window); });
    ASSERT_EQ(XWindowOf(window), Focus());
    ShowAnotherProgram();
    CActivationListener manager;

    // A busy program reads a click after the person moved on to another
    // program: the display refuses the keyboard for it, and the window
    // manager must not be asked to bring it back either.
    m_User.ClickAt(*window, SPoint{60.0f, 50.0f});
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    XSetInputFocus(m_Display, m_Foreign, RevertToParent, CurrentTime);
    XSync(m_Display, False);
    RunUntil([&] { return CWindow::GetKeyWindow() == nullptr; });
    EXPECT_EQ(m_Foreign, Focus());
    EXPECT_TRUE(manager.TakeRequests().empty()) << "the window manager was asked to activate the window";

    // A click made after that brings the keyboard back, and the window
    // manager hears of it.
    m_User.ClickAt(*window, SPoint{50.0f, 50.0f});
    RunUntil([&] { return window->IsKeyWindow() && Focus() == XWindowOf(window); });
    EXPECT_EQ(XWindowOf(window), Focus());
    EXPECT_EQ(std::vector<Window>{XWindowOf(window)}, manager.TakeRequests());
}

// A window manager's offer of the keyboard ("WM_TAKE_FOCUS") may reach a
// window that is no longer shown: the layer hid it, or the window manager
// unmapped it after it sent the offer. The display would refuse the
// keyboard; the program goes on, and the keyboard stays where it was.
TEST_F(CKeyWindowScreenTest, AnOfferOfTheKeyboardToAWindowNoLongerShownIsLetGo)
{
    for (const bool hiddenByTheLayer : {true, false})
    {
        SCOPED_TRACE(hiddenByTheLayer ? "hidden by the layer" : "unmapped by the window manager");
        CWindow* kept = Show(Rect(30, 500, 200, 120));
        CWindow* gone = Show(Rect(300, 500, 200, 120));
        m_Presenter->Sync();
        m_User.ClickAt(*kept, SPoint{50.0f, 50.0f});
        RunUntil([&] { return kept->IsKeyWindow() && Focus() == XWindowOf(kept); });
        ASSERT_EQ(XWindowOf(kept), Focus());
        const Window goneX = XWindowOf(gone);
        if (hiddenByTheLayer)
        {
            gone->OrderOut();
            m_Presenter->Sync();
        }
        else
            XUnmapWindow(m_Display, goneX);
        m_User.SendProtocol(goneX, "WM_TAKE_FOCUS");
        // The click comes after the offer: once the click arrived, the
        // offer was read and answered.
        g_Received.clear();
        m_User.ClickAt(*kept, SPoint{60.0f, 50.0f});
        RunUntilReceived(2);
        m_Presenter->Sync();
        EXPECT_EQ(XWindowOf(kept), Focus());
    }
}

// A window manager may give the keyboard to the window behind a modal
// dialog, at a time later than the person's last input (one does when a
// second dialog above the first goes): the display refuses the layer's own
// request with the person's time then, and the window manager's offer for
// the window behind brings the keyboard back to the dialog. The second
// dialog's run may still be ending then: the first one's run rules.
TEST_F(CKeyWindowScreenTest, TheKeyboardGivenToTheWindowBehindAModalDialogGoesBackToIt)
{
    if (HasWindowManager())
        GTEST_SKIP() << "a window manager runs here";
    for (const bool afterASecondDialog : {false, true})
    {
        SCOPED_TRACE(afterASecondDialog ? "a second dialog went" : "one dialog");
        CWindow* main = Show(Rect(30, 500, 200, 120));
        m_Presenter->Sync();
        m_User.ClickAt(*main, SPoint{50.0f, 50.0f});
        RunUntil([&] { return main->IsKeyWindow() && Focus() == XWindowOf(main); });
        ASSERT_EQ(XWindowOf(main), Focus());
        m_Windows.push_back(CreatePaintedWindow(Rect(300, 500, 200, 120), Windows::TitledWindowMask));
        CWindow* dialog = m_Windows.back();
        m_Windows.push_back(CreatePaintedWindow(Rect(330, 300, 120, 80), Windows::TitledWindowMask));
        CWindow* second = m_Windows.back();

        Window focus = None;
        CWindow* key = nullptr;
        const auto giveTheWindowBehindTheKeyboard = [&] {
            XSetInputFocus(m_Display, XWindowOf(main), RevertToParent, CurrentTime);
            m_User.SendProtocol(XWindowOf(main), "WM_TAKE_FOCUS");
            RunUntil([&] { return Focus() == XWindowOf(dialog) && dialog->IsKeyWindow(); });
            focus = Focus();
            key = CWindow::GetKeyWindow();
        };
        Windows::CApplication::QueueModalStep([&] {
            RunUntil([&] { return dialog->IsKeyWindow() && Focus() == XWindowOf(dialog); });
            if (!afterASecondDialog)
                giveTheWindowBehindTheKeyboard();
            else
            {
                Windows::CApplication::QueueModalStep([&] {
                    RunUntil([&] { return second->IsKeyWindow() && Focus() == XWindowOf(second); });
                    second->OrderOut();
                    giveTheWindowBehindTheKeyboard();
                    Windows::CApplication::StopModal();
                });
                Windows::CApplication::RunModalForWindow(second);
            }
            Windows::CApplication::StopModal();
        });
        Windows::CApplication::RunModalForWindow(dialog);
        EXPECT_EQ(XWindowOf(dialog), focus);
        EXPECT_EQ(dialog, key);
        dialog->OrderOut();
        main->OrderOut();
    }
}

TEST_F(CKeyWindowScreenTest, TheWindowManagerIsToldTheSizeGivenIsTheOnlyOne)
{
    CWindow* window = Show(Rect(30, 300, 200, 120));
    const struct
    {
        int width;
        int height;
    } sizes[] = {{200, 120}, {260, 90}};
    for (const auto& size : sizes)
    {
        SCOPED_TRACE(size.width);
        window->SetContentSize(SSize{static_cast<float>(size.width), static_cast<float>(size.height)});
        m_Presenter->Sync();
        XSizeHints hints{};
        long supplied = 0;
        ASSERT_NE(0, XGetWMNormalHints(m_Display, XWindowOf(window), &hints, &supplied));
        EXPECT_EQ(PMinSize | PMaxSize, hints.flags & (PMinSize | PMaxSize));
        EXPECT_EQ(size.width, hints.min_width);
        EXPECT_EQ(size.width, hints.max_width);
        EXPECT_EQ(size.height, hints.min_height);
        EXPECT_EQ(size.height, hints.max_height);
    }
}

} // namespace
} // namespace Platform::Presenter
