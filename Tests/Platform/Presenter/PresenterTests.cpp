#include "Platform/Drawing/Context.h"
#include "Platform/Events/Event.h"
#include "Platform/Objects/Message.h"
#include "Platform/Objects/String.h"
#include "Platform/Objects/TestRects.h"
#include "Platform/Presenter/Presenter.h"
#include "Platform/RunLoops/RunLoop.h"
#include "Platform/Views/GraphicsContext.h"
#include "Platform/Views/View.h"
#include "Platform/Windows/Screen.h"
#include "Platform/Windows/ScreenInputPump.h"
#include "Platform/Windows/Window.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

// These tests run on a virtual X server of their own (scripts/xvfb-test).
namespace Platform::Presenter {
namespace {

using namespace Objects;
using Views::CView;
using Windows::CWindow;

// The colours the test views paint their bounds with: the content view
// (wider than 100) the first, the small view the second.
std::uint32_t g_Colors[2] = {0xFF336699u, 0xFFCC2211u};

void Paint(id self, SEL, SRect)
{
    CView* view = static_cast<CView*>(self);
    const std::uint32_t c = g_Colors[view->GetBounds().size.width > 100.0f ? 0 : 1];
    Drawing::CContext* port = Views::CGraphicsContext::GetCurrentContext()->GetGraphicsPort();
    port->SetFillColor(((c >> 16) & 0xFF) / 255.0, ((c >> 8) & 0xFF) / 255.0, (c & 0xFF) / 255.0, 1.0);
    port->FillRect(Drawing::SRect{0, 0, view->GetBounds().size.width, view->GetBounds().size.height});
}

// What the views were sent: the message and where, or the characters typed.
std::vector<std::string> g_Received;

void Receive(id, SEL selector, id object)
{
    const auto* event = static_cast<Events::CEvent*>(object);
    std::string line = GetSelectorName(selector);
    if (event->GetType() == Events::KeyDown)
        line += std::string(" ") + event->GetCharacters()->GetUTF8String();
    else
        line += " " + std::to_string(static_cast<int>(event->GetLocationInWindow().x)) + "," +
                std::to_string(static_cast<int>(event->GetLocationInWindow().y));
    g_Received.push_back(line);
}

BOOL AnswerYes(id, SEL)
{
    return YES;
}

Class PaintingViewClass()
{
    static const Class cls = [] {
        Class made = AllocateClassPair(CView::GetClass(), "PresenterTest_View");
        AddTypedMethod(made, RegisterSelector("drawRect:"), &Paint);
        for (const char* message : {"mouseDown:", "mouseUp:", "rightMouseDown:", "keyDown:", "scrollWheel:"})
            AddTypedMethod(made, RegisterSelector(message), &Receive);
        AddTypedMethod(made, RegisterSelector("acceptsFirstResponder"), &AnswerYes);
        RegisterClassPair(made);
        return made;
    }();
    return cls;
}

CView* CreatePaintingView(const SRect& frame)
{
    CView* view = static_cast<CView*>(CreateInstance(PaintingViewClass()));
    view->InitWithFrame(frame);
    return view;
}

// A titled window whose content (200 × 120) is blue with a small red view.
class CPresenterFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_Presenter = CPresenter::GetShared();
        if (m_Presenter == nullptr)
            GTEST_SKIP() << "no X display opens here";
        m_Window = CWindow::Create(Rect(30, 200, 200, 120), Windows::TitledWindowMask);
        CView* content = CreatePaintingView(Rect(0, 0, 200, 120));
        m_Window->SetContentView(content);
        Release(content);
        m_Small = CreatePaintingView(Rect(20, 30, 50, 40));
        content->AddSubview(m_Small);
        Release(m_Small);
        CString* title = CString::Create("Presenter \xC3\xA9t\xC3\xA9");
        m_Window->SetTitle(title);
        Release(title);
    }
    void TearDown() override
    {
        if (m_Window != nullptr)
            Release(m_Window);
    }

    Display* GetDisplay() const { return XOpenDisplay(std::getenv("DISPLAY")); }

    // Every pixel of the X window is the backing store's, within 2 a channel.
    void ExpectShowsTheStore(Display* display)
    {
        m_Presenter->Sync();
        const Window window = m_Presenter->GetXWindow(m_Window->GetWindowNumber());
        const Windows::CBackingStore& store = m_Window->GetBackingStore();
        XImage* image = XGetImage(display, window, 0, 0, static_cast<unsigned int>(store.GetWidth()),
                                  static_cast<unsigned int>(store.GetHeight()), AllPlanes, ZPixmap);
        ASSERT_NE(nullptr, image);
        int wrong = 0;
        for (int y = 0; y < store.GetHeight(); ++y)
            for (int x = 0; x < store.GetWidth(); ++x)
            {
                const unsigned long shown = XGetPixel(image, x, y);
                const std::uint32_t stored = store.GetPixel(x, y);
                for (int shift : {0, 8, 16})
                {
                    const int a = static_cast<int>((shown >> shift) & 0xFF);
                    const int b = static_cast<int>((stored >> shift) & 0xFF);
                    if (std::abs(a - b) > 2 && wrong++ == 0)
                        ADD_FAILURE() << "pixel " << x << ", " << y << ": " << std::hex << shown << " not "
                                      << stored;
                }
            }
        XDestroyImage(image);
        EXPECT_EQ(0, wrong);
    }

    CPresenter* m_Presenter = nullptr;
    CWindow* m_Window = nullptr;
    CView* m_Small = nullptr;
};

TEST_F(CPresenterFixture, AShownWindowGetsAnXWindowWithItsTitlePlaceAndSize)
{
    const int number = m_Window->GetWindowNumber();
    EXPECT_EQ(0ul, m_Presenter->GetXWindow(number)) << "a hidden window is not on the display";
    m_Window->OrderFront();
    m_Presenter->Sync();
    const Window window = m_Presenter->GetXWindow(number);
    ASSERT_NE(0ul, window);

    Display* display = GetDisplay();
    ASSERT_NE(nullptr, display);
    XWindowAttributes attributes;
    ASSERT_NE(0, XGetWindowAttributes(display, window, &attributes));
    EXPECT_EQ(IsViewable, attributes.map_state);
    EXPECT_EQ(200, attributes.width);
    EXPECT_EQ(120, attributes.height);
    // No window manager runs: the X window sits where the content is, the
    // layer's screen counted from its bottom edge.
    const float screenHeight = Windows::CScreen::GetScreens().front()->GetFrame().size.height;
    EXPECT_EQ(30, attributes.x);
    EXPECT_EQ(static_cast<int>(screenHeight) - 200 - 120, attributes.y);
    XTextProperty name;
    ASSERT_NE(0, XGetTextProperty(display, window, &name, XInternAtom(display, "_NET_WM_NAME", False)));
    EXPECT_STREQ("Presenter \xC3\xA9t\xC3\xA9", reinterpret_cast<const char*>(name.value));
    XFree(name.value);

    m_Window->SetFrameOrigin(SPoint{40, 210});
    m_Presenter->Sync();
    ASSERT_NE(0, XGetWindowAttributes(display, window, &attributes));
    EXPECT_EQ(40, attributes.x) << "a moved window moves its X window";

    m_Window->OrderOut();
    m_Presenter->Sync();
    ASSERT_NE(0, XGetWindowAttributes(display, window, &attributes));
    EXPECT_EQ(IsUnmapped, attributes.map_state);

    Release(m_Window);
    m_Window = nullptr;
    m_Presenter->Sync();
    EXPECT_EQ(0ul, m_Presenter->GetXWindow(number)) << "a freed window leaves no X window";
    XCloseDisplay(display);
}

TEST_F(CPresenterFixture, TheXWindowShowsTheBackingStoreAfterEveryDisplayPass)
{
    m_Window->DisplayIfNeeded();
    m_Window->OrderFront();
    Display* display = GetDisplay();
    ASSERT_NE(nullptr, display);
    ExpectShowsTheStore(display);

    // Only the small view is drawn again: the copy must land at its place.
    g_Colors[1] = 0xFF22DD44u;
    m_Small->SetNeedsDisplay(true);
    m_Window->DisplayIfNeeded();
    ExpectShowsTheStore(display);
    EXPECT_EQ(0xFF22DD44u, m_Window->GetBackingStore().GetPixel(20, 120 - 30 - 1));
    XCloseDisplay(display);
}

// Runs the run loop, which waits for the display's input and hands it on,
// until `count` messages arrived or five seconds passed.
void RunUntilReceived(std::size_t count)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (g_Received.size() < count && std::chrono::steady_clock::now() < end)
        RunLoops::CRunLoop::GetCurrent()->RunOnce(RunLoops::DefaultRunLoopMode, 0.1);
}

TEST_F(CPresenterFixture, RealClicksKeysAndTheWheelReachTheViewUnderThem)
{
    m_Window->Display();
    m_Window->OrderFront();
    m_Presenter->Sync();
    Display* display = GetDisplay();
    ASSERT_NE(nullptr, display);
    int eventBase = 0;
    int errorBase = 0;
    int major = 0;
    int minor = 0;
    ASSERT_TRUE(XTestQueryExtension(display, &eventBase, &errorBase, &major, &minor));
    g_Received.clear();

    // The small view covers base x 20..69, y 30..69: pixels 50..89 from the
    // top. Pixel row 70 is base y 50, so a place taken unflipped shows.
    const float screenHeight = Windows::CScreen::GetScreens().front()->GetFrame().size.height;
    const int top = static_cast<int>(screenHeight) - 200 - 120;
    XTestFakeMotionEvent(display, -1, 30 + 25, top + 70, CurrentTime);
    XTestFakeButtonEvent(display, 1, True, CurrentTime);
    XTestFakeButtonEvent(display, 1, False, CurrentTime);
    XTestFakeKeyEvent(display, XKeysymToKeycode(display, XK_a), True, CurrentTime);
    XTestFakeKeyEvent(display, XKeysymToKeycode(display, XK_a), False, CurrentTime);
    XTestFakeKeyEvent(display, XKeysymToKeycode(display, XK_Up), True, CurrentTime);
    XTestFakeKeyEvent(display, XKeysymToKeycode(display, XK_Up), False, CurrentTime);
    XTestFakeButtonEvent(display, 4, True, CurrentTime);
    XTestFakeButtonEvent(display, 4, False, CurrentTime);
    XTestFakeButtonEvent(display, 3, True, CurrentTime);
    XTestFakeButtonEvent(display, 3, False, CurrentTime);
    XSync(display, False);
    RunUntilReceived(6);
    const std::vector<std::string> expected = {"mouseDown: 25,50",   "mouseUp: 25,50",
                                               "keyDown: a",         "keyDown: \xEF\x9C\x80",
                                               "scrollWheel: 25,50", "rightMouseDown: 25,50"};
    EXPECT_EQ(expected, g_Received);

    // The window manager's close button closes the window.
    XEvent close{};
    close.xclient.type = ClientMessage;
    close.xclient.window = m_Presenter->GetXWindow(m_Window->GetWindowNumber());
    close.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    close.xclient.format = 32;
    close.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    XSendEvent(display, close.xclient.window, False, NoEventMask, &close);
    XSync(display, False);
    Retain(m_Window);
    for (int turn = 0; turn < 50 && m_Window->IsVisible(); ++turn)
        RunLoops::CRunLoop::GetCurrent()->RunOnce(RunLoops::DefaultRunLoopMode, 0.1);
    EXPECT_FALSE(m_Window->IsVisible());
    Windows::CScreenInputPump::Pump();
    XCloseDisplay(display);
}

} // namespace
} // namespace Platform::Presenter
