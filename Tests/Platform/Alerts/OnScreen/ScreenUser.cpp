/*
 * Acts as a user at an X display: it sends input over a connection of its own and reads back the
 * title and pixels that the server holds for a window. Positions come in as window coordinates
 * with y upwards and are turned into root coordinates before XTest gets them. RunAnswering joins
 * this to a modal run, with one timer that calls the answer from inside the run and a later one
 * that stops a run still open. The display must be open and offer XTest before input is sent.
 */
#include "Platform/Alerts/OnScreen/ScreenUser.h"

#include "Platform/Controls/Button.h"
#include "Platform/Presenter/Presenter.h"
#include "Platform/RunLoops/Clock.h"
#include "Platform/RunLoops/RunLoop.h"
#include "Platform/RunLoops/Timer.h"
#include "Platform/Windows/Application.h"
#include "Platform/Windows/Window.h"

#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace Platform::Alerts {

using namespace Objects;

CScreenUser::CScreenUser() : m_Display(XOpenDisplay(std::getenv("DISPLAY")))
{
    int eventBase = 0;
    int errorBase = 0;
    int major = 0;
    int minor = 0;
    // The null test comes first, so the extension is queried only on an open display.
    m_Ready = m_Display != nullptr && XTestQueryExtension(m_Display, &eventBase, &errorBase, &major, &minor);
}

CScreenUser::~CScreenUser()
{
    if (m_Display != nullptr)
        XCloseDisplay(m_Display);
}

unsigned long CScreenUser::GetXWindow(Windows::CWindow& window)
{
    Presenter::CPresenter* presenter = Presenter::CPresenter::GetShared();
    presenter->Sync();
    return presenter->GetXWindow(window.GetWindowNumber());
}

void CScreenUser::MoveTo(Windows::CWindow& window, SPoint base)
{
    int x = 0;
    int y = 0;
    ::Window child = 0;
    // Finds where the window's top left corner lies on the root window, since the fake motion
    // below takes root coordinates.
    XTranslateCoordinates(m_Display, GetXWindow(window), DefaultRootWindow(m_Display), 0, 0, &x, &y, &child);
    const float height = window.GetContentView()->GetFrame().size.height;
    // X counts y downwards, so the base point is flipped by the content height. With height 120
    // and the corner at (50, 40), base (240, 34) goes to (290, 126).
    XTestFakeMotionEvent(m_Display, -1, x + static_cast<int>(base.x), y + static_cast<int>(height - base.y),
                         CurrentTime);
    XSync(m_Display, False);
}

void CScreenUser::ClickAt(Windows::CWindow& window, SPoint base, int clicks)
{
    // XTest button events carry no position and land where the pointer is, so the move has to come
    // first.
    MoveTo(window, base);
    for (int click = 0; click < clicks; ++click)
    {
        XTestFakeButtonEvent(m_Display, 1, True, CurrentTime);
        XTestFakeButtonEvent(m_Display, 1, False, CurrentTime);
    }
    XSync(m_Display, False);
}

void CScreenUser::Click(Windows::CWindow& window, Controls::CButton& button)
{
    const SRect frame = button.GetFrame();
    // Takes the button's centre in its own coordinates and converts it to the window's, so nested
    // views need no extra arithmetic here.
    ClickAt(window, button.ConvertPointToView(SPoint{frame.size.width / 2.0f, frame.size.height / 2.0f}, nullptr));
}

void CScreenUser::Press(unsigned long keysym)
{
    // XTest takes key codes, so the keysym is looked up in the server's current keyboard mapping.
    // No modifier is pressed: a keysym that needs Shift would arrive as the plain key.
    const KeyCode code = XKeysymToKeycode(m_Display, keysym);
    XTestFakeKeyEvent(m_Display, code, True, CurrentTime);
    XTestFakeKeyEvent(m_Display, code, False, CurrentTime);
    XSync(m_Display, False);
}

void CScreenUser::RequestClose(Windows::CWindow& window)
{
    // Builds the message a window manager sends when the close box is clicked, so the window gets
    // a request it can answer and is not destroyed from outside.
    XEvent close{};
    close.xclient.type = ClientMessage;
    close.xclient.window = GetXWindow(window);
    close.xclient.message_type = XInternAtom(m_Display, "WM_PROTOCOLS", False);
    close.xclient.format = 32;
    close.xclient.data.l[0] = static_cast<long>(XInternAtom(m_Display, "WM_DELETE_WINDOW", False));
    // With an empty event mask, X delivers the event to the client that created the window.
    XSendEvent(m_Display, close.xclient.window, False, NoEventMask, &close);
    XSync(m_Display, False);
}

std::string CScreenUser::GetTitle(Windows::CWindow& window)
{
    XTextProperty name;
    if (XGetTextProperty(m_Display, GetXWindow(window), &name, XInternAtom(m_Display, "_NET_WM_NAME", False)) == 0)
        return "no title";
    // The length is passed explicitly, so the title is taken by its item count and not by a
    // terminator.
    std::string title(reinterpret_cast<const char*>(name.value), name.nitems);
    XFree(name.value);
    return title;
}

// Returns how many colour channels differ between the display and the backing store, up to three
// per pixel, or -1 when no image could be read. `dark` is set in either case.
int CScreenUser::CountWrongChannels(Windows::CWindow& window, int& dark)
{
    const Windows::CBackingStore& store = window.GetBackingStore();
    XImage* image = XGetImage(m_Display, GetXWindow(window), 0, 0, static_cast<unsigned int>(store.GetWidth()),
                              static_cast<unsigned int>(store.GetHeight()), AllPlanes, ZPixmap);
    dark = 0;
    if (image == nullptr)
        return -1;
    int wrong = 0;
    for (int y = 0; y < store.GetHeight(); ++y)
        for (int x = 0; x < store.GetWidth(); ++x)
        {
            const unsigned long shown = XGetPixel(image, x, y);
            const std::uint32_t stored = store.GetPixel(x, y);
            dark += (shown & 0xFFu) < 0x40u ? 1 : 0;
            for (int shift : {0, 8, 16})
            {
                const int a = static_cast<int>((shown >> shift) & 0xFFu);
                const int b = static_cast<int>((stored >> shift) & 0xFFu);
                // Differences of up to 2 are let through: 0x80 against 0x82 passes, 0x80 against
                // 0x83 counts as wrong.
                wrong += std::abs(a - b) > 2 ? 1 : 0;
            }
        }
    XDestroyImage(image);
    return wrong;
}

namespace {

// The answer waits briefly so that the modal run has begun; the longer limit bounds a run that
// nothing ends.
constexpr double AnswerDelaySeconds = 0.05;
constexpr double LongestRunSeconds = 5.0;

// `info` points to the function held by RunAnswering, which stays alive until the run has
// returned.
void Answer(RunLoops::CRunLoopTimer*, void* info)
{
    Windows::CWindow* window = Windows::CApplication::GetModalWindow();
    if (window == nullptr)
        ADD_FAILURE() << "no window runs modally";
    else
        (*static_cast<const std::function<void(Windows::CWindow&)>*>(info))(*window);
}

void GiveUp(RunLoops::CRunLoopTimer*, void*)
{
    ADD_FAILURE() << "the answer did not end the modal run";
    // Stopping the run lets RunAnswering return, so a failed answer does not hang the tests.
    Windows::CApplication::StopModal();
}

// The interval of 0.0 makes the timer fire once. The caller gets the timer and must invalidate and
// release it.
RunLoops::CRunLoopTimer* AddOneShot(double seconds, RunLoops::CRunLoopTimer::TCallback callback, void* info)
{
    RunLoops::CRunLoopTimer* timer =
        RunLoops::CRunLoopTimer::Create(RunLoops::GetAbsoluteTime() + seconds, 0.0, callback, info);
    RunLoops::CRunLoop::GetCurrent()->AddTimer(timer, RunLoops::DefaultRunLoopMode);
    return timer;
}

} // namespace

int CScreenUser::RunAnswering(const std::function<int()>& run, const std::function<void(Windows::CWindow&)>& answer)
{
    // A local copy that is not const, so its address can travel as the timer's void pointer.
    std::function<void(Windows::CWindow&)> acting = answer;
    RunLoops::CRunLoopTimer* act = AddOneShot(AnswerDelaySeconds, &Answer, &acting);
    RunLoops::CRunLoopTimer* watch = AddOneShot(LongestRunSeconds, &GiveUp, nullptr);
    const int code = run();
    // The watch timer has usually not fired yet. Left in the run loop, it would report a failure
    // and stop some later modal run.
    for (RunLoops::CRunLoopTimer* timer : {act, watch})
    {
        timer->Invalidate();
        timer->Release();
    }
    return code;
}

// Searches depth first and returns the first button whose title matches exactly, or null. A button
// with another title does not end the search; its subviews are searched too.
Controls::CButton* CScreenUser::FindButton(Views::CView* view, const char* title)
{
    if (Controls::CButton* button = Controls::AsInstance<Controls::CButton>(view))
        if (std::strcmp(button->GetTitle(), title) == 0)
            return button;
    for (Views::CView* subview : view->GetSubviews())
        if (Controls::CButton* button = FindButton(subview, title))
            return button;
    return nullptr;
}

} // namespace Platform::Alerts
