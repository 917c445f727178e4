/*
 * Supplies the test windows and the recording that the presenter's tests share. A view class is
 * put together at run time from free functions: one paints, one records input and one accepts the
 * keyboard. What the views receive goes into global lists, which tests wait on through
 * RunUntilReceived and then compare. CScreenFixture empties those lists before each test but
 * leaves g_Colors as the last test set it, so tests compare against the backing store or a colour
 * they set themselves.
 */
#include "ScreenFixture.h"

#include "Platform/Drawing/Context.h"
#include "Platform/Events/Event.h"
#include "Platform/Objects/Message.h"
#include "Platform/Objects/String.h"
#include "Platform/Views/GraphicsContext.h"
#include "Platform/Views/View.h"
#include "Platform/Windows/Screen.h"

#include <cmath>

namespace Platform::Presenter::Testing {

using namespace Objects;
using Views::CView;

std::uint32_t g_Colors[2] = {0xFF336699u, 0xFFCC2211u};
std::vector<std::string> g_Received;
std::vector<int> g_ClickCounts;

namespace {

void Paint(id self, SEL, SRect)
{
    CView* view = static_cast<CView*>(self);
    // Exactly 100 wide still takes the second colour.
    const std::uint32_t c = g_Colors[view->GetBounds().size.width > 100.0f ? 0 : 1];
    Drawing::CContext* port = Views::CGraphicsContext::GetCurrentContext()->GetGraphicsPort();
    // The colour is read as red, green and blue bytes below the top one: 0xFF336699 gives 0.2, 0.4
    // and 0.6. The top byte is not used, as the fill is opaque.
    port->SetFillColor(((c >> 16) & 0xFF) / 255.0, ((c >> 8) & 0xFF) / 255.0, (c & 0xFF) / 255.0, 1.0);
    // Fills the whole bounds and leaves the rectangle passed in unused.
    port->FillRect(Drawing::SRect{0, 0, view->GetBounds().size.width, view->GetBounds().size.height});
}

void Receive(id, SEL selector, id object)
{
    const auto* event = static_cast<Events::CEvent*>(object);
    // The selector's name keeps its colon, so a line reads "mouseDown: 25,50". Fractions of a
    // place are cut off.
    std::string line = GetSelectorName(selector);
    if (event->GetType() == Events::KeyDown)
        line += std::string(" ") + event->GetCharacters()->GetUTF8String();
    else if (event->GetType() == Events::FlagsChanged)
        line += " " + std::to_string(event->GetModifierFlags());
    else
        line += " " + std::to_string(static_cast<int>(event->GetLocationInWindow().x)) + "," +
                std::to_string(static_cast<int>(event->GetLocationInWindow().y));
    g_Received.push_back(line);
    if (event->GetType() == Events::LeftMouseDown)
        g_ClickCounts.push_back(event->GetClickCount());
}

BOOL AnswerYes(id, SEL)
{
    return YES;
}

Class PaintingViewClass()
{
    // The static is initialised once, so the class is registered a single time however many views
    // are made.
    static const Class cls = [] {
        Class made = AllocateClassPair(CView::GetClass(), "PresenterTest_View");
        AddTypedMethod(made, RegisterSelector("drawRect:"), &Paint);
        for (const char* message :
             {"mouseDown:", "mouseUp:", "rightMouseDown:", "keyDown:", "flagsChanged:", "scrollWheel:"})
            AddTypedMethod(made, RegisterSelector(message), &Receive);
        AddTypedMethod(made, RegisterSelector("acceptsFirstResponder"), &AnswerYes);
        RegisterClassPair(made);
        return made;
    }();
    return cls;
}

} // namespace

CView* CreatePaintingView(const SRect& frame)
{
    CView* view = static_cast<CView*>(CreateInstance(PaintingViewClass()));
    view->InitWithFrame(frame);
    return view;
}

Windows::CWindow* CreatePaintedWindow(const SRect& contentRect, unsigned int styleMask)
{
    Windows::CWindow* window = Windows::CWindow::Create(contentRect, styleMask);
    CView* content = CreatePaintingView(SRect{{0.0f, 0.0f}, contentRect.size});
    window->SetContentView(content);
    // The window keeps its own reference to the content, so the caller has only the window to
    // release.
    Release(content);
    return window;
}

int ScreenTop(const SRect& contentRect)
{
    const float screenHeight = Windows::CScreen::GetScreens().front()->GetFrame().size.height;
    // On a screen 768 high, a content at y 300 and 120 high starts at row 768 - 300 - 120 = 348.
    return static_cast<int>(std::lround(screenHeight - contentRect.origin.y - contentRect.size.height));
}

void RunUntilReceived(std::size_t count)
{
    // Running out of time is not a failure here; the caller's comparison of g_Received then shows
    // what is missing.
    Platform::Testing::RunUntil([count] { return g_Received.size() >= count; });
}

void CScreenFixture::SetUp()
{
    m_Presenter = CPresenter::GetShared();
    if (m_Presenter == nullptr)
        GTEST_SKIP() << "no X display opens here";
    // Once the presenter has a display, a user who is not ready is a failure and no longer a
    // reason to skip.
    ASSERT_TRUE(m_User.IsReady());
    m_Display = m_User.GetDisplay();
    g_Received.clear();
    g_ClickCounts.clear();
}

void CScreenFixture::ExpectShows(unsigned long window, const Windows::CBackingStore& store, int x, int y)
{
    const Platform::Testing::SShownDifference difference = m_User.CompareShown(window, store, x, y);
    EXPECT_EQ(0, difference.wrongChannels) << difference.firstWrong;
}

} // namespace Platform::Presenter::Testing
