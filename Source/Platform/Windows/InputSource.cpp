#include "Platform/Windows/InputSource.h"

#include "Platform/Events/Event.h"
#include "Platform/RunLoops/Clock.h"
#include "Platform/Windows/Window.h"

namespace Platform::Windows {

using namespace Objects;
using Events::CEvent;
using Events::EEventType;

namespace {

constexpr EEventType PressTypes[] = {Events::LeftMouseDown, Events::RightMouseDown, Events::OtherMouseDown};
constexpr EEventType ReleaseTypes[] = {Events::LeftMouseUp, Events::RightMouseUp, Events::OtherMouseUp};
constexpr EEventType DragTypes[] = {Events::LeftMouseDragged, Events::RightMouseDragged, Events::OtherMouseDragged};

} // namespace

CInputSource::CInputSource(CWindow& window) : m_Window(&window)
{
    Retain(m_Window);
}

CInputSource::~CInputSource()
{
    Release(m_Window);
}

void CInputSource::MouseDown(EButton button, SPoint location, unsigned int modifierFlags)
{
    const int clickCount = m_Clicks.Press(button, location, RunLoops::GetAbsoluteTime());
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
    KeyEvent(Events::KeyDown, characters, charactersIgnoringModifiers, modifierFlags);
}

void CInputSource::KeyUp(const char* characters, const char* charactersIgnoringModifiers, unsigned int modifierFlags)
{
    KeyEvent(Events::KeyUp, characters, charactersIgnoringModifiers, modifierFlags);
}

void CInputSource::FlagsChanged(unsigned int modifierFlags)
{
    KeyEvent(Events::FlagsChanged, "", "", modifierFlags);
}

void CInputSource::ScrollWheel(SPoint location, float deltaY, unsigned int modifierFlags)
{
    m_Location = location;
    CEvent* event =
        CEvent::CreateScrollWheelEvent(location, modifierFlags, RunLoops::GetAbsoluteTime(), m_Window, deltaY);
    m_Window->SendEvent(event);
    Release(event);
}

void CInputSource::MouseEvent(int type, SPoint location, unsigned int modifierFlags, int clickCount)
{
    m_Location = location;
    CEvent* event = CEvent::CreateMouseEvent(static_cast<EEventType>(type), location, modifierFlags,
                                             RunLoops::GetAbsoluteTime(), m_Window, clickCount);
    m_Window->SendEvent(event);
    Release(event);
}

void CInputSource::KeyEvent(int type, const char* characters, const char* charactersIgnoringModifiers,
                            unsigned int modifierFlags)
{
    CEvent* event =
        CEvent::CreateKeyEvent(static_cast<EEventType>(type), m_Location, modifierFlags, RunLoops::GetAbsoluteTime(),
                               m_Window, characters, charactersIgnoringModifiers);
    m_Window->SendEvent(event);
    Release(event);
}

} // namespace Platform::Windows
