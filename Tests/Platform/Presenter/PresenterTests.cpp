#include "Platform/Drawing/Context.h"
#include "Platform/Objects/Message.h"
#include "Platform/Objects/String.h"
#include "Platform/Objects/TestRects.h"
#include "Platform/Presenter/Presenter.h"
#include "Platform/Views/GraphicsContext.h"
#include "Platform/Views/View.h"
#include "Platform/Windows/Screen.h"
#include "Platform/Windows/Window.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>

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

Class PaintingViewClass()
{
    static const Class cls = [] {
        Class made = AllocateClassPair(CView::GetClass(), "PresenterTest_View");
        AddTypedMethod(made, RegisterSelector("drawRect:"), &Paint);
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

} // namespace
} // namespace Platform::Presenter
