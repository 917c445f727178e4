/*
 * Turns each input call into an event and sends it to the window. Button and move calls meet in
 * MouseEvent and key calls in KeyEvent, while ScrollWheel builds its own event; all three look the
 * window up by number just before sending and drop the input when it is not found. Mouse and wheel
 * calls store their location, which later key events reuse. A press first runs the observer and
 * then, for a button, the click counter, whose count goes into the event.
 */
#include "Platform/Windows/InputSource.h"

#include "Platform/Events/Event.h"
#include "Platform/RunLoops/Clock.h"
#include "Platform/Windows/Window.h"

namespace Platform::Windows {

using namespace Objects;
using Events::CEvent;
using Events::EEventType;

namespace {

// These three tables are indexed by EButton, so their order must follow its values: RightButton
// (1) picks RightMouseDown.
constexpr EEventType PressTypes[] = {Events::LeftMouseDown, Events::RightMouseDown, Events::OtherMouseDown};
constexpr EEventType ReleaseTypes[] = {Events::LeftMouseUp, Events::RightMouseUp, Events::OtherMouseUp};
constexpr EEventType DragTypes[] = {Events::LeftMouseDragged, Events::RightMouseDragged, Events::OtherMouseDragged};

// Returns a reference to the one process-wide slot, so SetPressObserver can assign through it.
CInputSource::FPressObserver& PressObserver()
{
    static CInputSource::FPressObserver observer = nullptr;
    return observer;
}

void NotePress()
{
    if (CInputSource::FPressObserver observer = PressObserver())
        observer();
}

} // namespace

CInputSource::CInputSource(CWindow& window) : m_WindowNumber(window.GetWindowNumber())
{
}

void CInputSource::SetPressObserver(FPressObserver observer)
{
    PressObserver() = observer;
}

void CInputSource::MouseDown(EButton button, SPoint location, unsigned int modifierFlags)
{
    // Uses the run loops' clock as the press time. Click runs compare press times, so one source
    // should not mix this with MouseDownAt calls timed by a different clock.
    MouseDownAt(button, location, modifierFlags, RunLoops::GetAbsoluteTime());
}

void CInputSource::MouseDownAt(EButton button, SPoint location, unsigned int modifierFlags, double pressTime)
{
    NotePress();
    // `pressTime` serves only the click count; the event's timestamp is read from the run loops'
    // clock in MouseEvent.
    const int clickCount = m_Clicks.Press(button, location, pressTime);
    MouseEvent(PressTypes[button], location, modifierFlags, clickCount);
}

void CInputSource::MouseUp(EButton button, SPoint location, unsigned int modifierFlags)
{
    MouseEvent(ReleaseTypes[button], location, modifierFlags, m_Clicks.GetClickCount());
}

void CInputSource::MouseDrag(EButton button, SPoint location, unsigned int modifierFlags)
{
    MouseEvent(DragTypes[button], location, modifierFlags, 0);
}

void CInputSource::MouseMove(SPoint location, unsigned int modifierFlags)
{
    MouseEvent(Events::MouseMoved, location, modifierFlags, 0);
}

void CInputSource::KeyDown(const char* characters, const char* charactersIgnoringModifiers,
                           unsigned int modifierFlags)
{
    NotePress();
    KeyEvent(Events::KeyDown, characters, charactersIgnoringModifiers, modifierFlags);
}

void CInputSource::KeyUp(const char* characters, const char* charactersIgnoringModifiers, unsigned int modifierFlags)
{
    KeyEvent(Events::KeyUp, characters, charactersIgnoringModifiers, modifierFlags);
}

void CInputSource::FlagsChanged(unsigned int modifierFlags)
{
    // A modifier change has no characters, and it does not call the press observer.
    KeyEvent(Events::FlagsChanged, "", "", modifierFlags);
}

void CInputSource::ScrollWheel(SPoint location, float deltaY, unsigned int modifierFlags)
{
    // Stored before the window lookup, so the location is kept even when nothing is sent.
    m_Location = location;
    CWindow* window = CWindow::GetWindowWithNumber(m_WindowNumber);
    if (window == nullptr)
        return;
    CEvent* event =
        CEvent::CreateScrollWheelEvent(location, modifierFlags, RunLoops::GetAbsoluteTime(), window, deltaY);
    window->SendEvent(event);
    Release(event);
}

void CInputSource::MouseEvent(int type, SPoint location, unsigned int modifierFlags, int clickCount)
{
    m_Location = location;
    CWindow* window = CWindow::GetWindowWithNumber(m_WindowNumber);
    if (window == nullptr)
        return;
    CEvent* event = CEvent::CreateMouseEvent(static_cast<EEventType>(type), location, modifierFlags,
                                             RunLoops::GetAbsoluteTime(), window, clickCount);
    window->SendEvent(event);
    Release(event);
}

void CInputSource::KeyEvent(int type, const char* characters, const char* charactersIgnoringModifiers,
                            unsigned int modifierFlags)
{
    CWindow* window = CWindow::GetWindowWithNumber(m_WindowNumber);
    if (window == nullptr)
        return;
    // Keys have no location of their own; until the first mouse or wheel call this is (0, 0).
    CEvent* event =
        CEvent::CreateKeyEvent(static_cast<EEventType>(type), m_Location, modifierFlags, RunLoops::GetAbsoluteTime(),
                               window, characters, charactersIgnoringModifiers);
    window->SendEvent(event);
    Release(event);
}

} // namespace Platform::Windows
