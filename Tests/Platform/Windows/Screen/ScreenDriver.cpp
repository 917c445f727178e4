#include "Platform/Windows/Screen/ScreenDriver.h"

#include "Platform/Presenter/Presenter.h"
#include "Platform/RunLoops/Clock.h"
#include "Platform/RunLoops/RunLoop.h"
#include "Platform/RunLoops/Timer.h"
#include "Platform/Windows/Screen.h"

#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace Platform::Windows::Testing {

namespace {

constexpr double PollSeconds = 0.02;
constexpr std::chrono::seconds LongestRun{10};

void Tick(RunLoops::CRunLoopTimer*, void* info)
{
    static_cast<CScreenDriver*>(info)->Poll();
}

} // namespace

CScreenDriver::~CScreenDriver()
{
    if (m_Display != nullptr)
        XCloseDisplay(m_Display);
}

bool CScreenDriver::Open()
{
    if (Presenter::CPresenter::GetShared() == nullptr)
        return false;
    m_Display = XOpenDisplay(nullptr);
    int eventBase = 0;
    int errorBase = 0;
    int major = 0;
    int minor = 0;
    if (m_Display == nullptr || !XTestQueryExtension(m_Display, &eventBase, &errorBase, &major, &minor))
        return false;
    const int screen = DefaultScreen(m_Display);
    CScreen::SetMainScreenSize(Objects::SSize{static_cast<float>(DisplayWidth(m_Display, screen)),
                                              static_cast<float>(DisplayHeight(m_Display, screen))});
    return true;
}

Objects::SRect CScreenDriver::ContentRect(int left, int top, int width, int height) const
{
    const float screenHeight = CScreen::GetScreens().front()->GetFrame().size.height;
    return Objects::SRect{{static_cast<float>(left), screenHeight - static_cast<float>(top + height)},
                          {static_cast<float>(width), static_cast<float>(height)}};
}

void CScreenDriver::MoveTo(int x, int y)
{
    XTestFakeMotionEvent(m_Display, -1, x, y, CurrentTime);
    Flush();
}

void CScreenDriver::Press(unsigned int button)
{
    XTestFakeButtonEvent(m_Display, button, True, CurrentTime);
    Flush();
}

void CScreenDriver::Release(unsigned int button)
{
    XTestFakeButtonEvent(m_Display, button, False, CurrentTime);
    Flush();
}

void CScreenDriver::Click(unsigned int button)
{
    Press(button);
    Release(button);
}

void CScreenDriver::Type(unsigned long key)
{
    const KeyCode code = XKeysymToKeycode(m_Display, key);
    XTestFakeKeyEvent(m_Display, code, True, CurrentTime);
    XTestFakeKeyEvent(m_Display, code, False, CurrentTime);
    Flush();
}

std::vector<SXWindow> CScreenDriver::GetMenuWindows()
{
    // What the layer asked of the display has to be done before it is read.
    Presenter::CPresenter::GetShared()->Sync();
    Window root = None;
    Window parent = None;
    Window* children = nullptr;
    unsigned int count = 0;
    std::vector<SXWindow> shown;
    if (XQueryTree(m_Display, DefaultRootWindow(m_Display), &root, &parent, &children, &count) == 0)
        return shown;
    for (unsigned int index = 0; index < count; ++index)
    {
        XWindowAttributes attributes;
        if (XGetWindowAttributes(m_Display, children[index], &attributes) != 0 &&
            attributes.override_redirect != False && attributes.map_state == IsViewable)
            shown.push_back(SXWindow{attributes.x, attributes.y, attributes.width, attributes.height});
    }
    XFree(children);
    return shown;
}

unsigned long CScreenDriver::GetPixel(int x, int y)
{
    XImage* image = XGetImage(m_Display, DefaultRootWindow(m_Display), x, y, 1, 1, AllPlanes, ZPixmap);
    if (image == nullptr)
        return 0;
    const unsigned long pixel = XGetPixel(image, 0, 0) & 0xFFFFFFul;
    XDestroyImage(image);
    return pixel;
}

void CScreenDriver::Then(FStep step)
{
    m_Steps.push_back(SStep{0, std::move(step)});
}

void CScreenDriver::When(std::size_t windows, FStep step)
{
    m_Steps.push_back(SStep{windows, std::move(step)});
}

void CScreenDriver::Run()
{
    m_Deadline = std::chrono::steady_clock::now() + LongestRun;
    m_GaveUp = false;
    RunLoops::CRunLoop* loop = RunLoops::CRunLoop::GetCurrent();
    RunLoops::CRunLoopTimer* timer =
        RunLoops::CRunLoopTimer::Create(RunLoops::GetAbsoluteTime(), PollSeconds, &Tick, this);
    loop->AddTimer(timer, RunLoops::DefaultRunLoopMode);
    while (!(m_Steps.empty() && GetMenuWindows().empty()) &&
           std::chrono::steady_clock::now() < m_Deadline + LongestRun)
        loop->RunOnce(RunLoops::DefaultRunLoopMode, PollSeconds);
    timer->Invalidate();
    timer->Release();
}

void CScreenDriver::Poll()
{
    if (m_GaveUp)
        return;
    if (std::chrono::steady_clock::now() > m_Deadline)
    {
        ADD_FAILURE() << m_Steps.size() << " steps never ran, or a pop-up never closed";
        m_GaveUp = true;
        m_Steps.clear();
        MoveTo(1, 1);
        Type(XK_Escape);
        Click(1);
        return;
    }
    if (m_Steps.empty())
        return;
    if (m_Steps.front().windows != 0 && GetMenuWindows().size() != m_Steps.front().windows)
        return;
    const FStep action = std::move(m_Steps.front().action);
    m_Steps.pop_front();
    action(*this);
}

void CScreenDriver::Flush()
{
    XSync(m_Display, False);
}

} // namespace Platform::Windows::Testing
