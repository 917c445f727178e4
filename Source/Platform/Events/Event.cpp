/*
 * Builds input events and keeps the one mouse position that the whole process shares. The public
 * Create functions go through the private Create for the common fields and then set what their
 * kind carries; fields they leave alone keep the defaults from the class. The mouse position is
 * independent of the events: making one does not move it.
 */
#include "Platform/Events/Event.h"

#include "Platform/Objects/DesktopClassFactory.h"

#include <mutex>

namespace Platform::Events {

using namespace Objects;

namespace {

struct SMouse
{
    std::mutex lock;
    SPoint location{0.0f, 0.0f};
};

// Made on the first call, which the language guarantees to be thread-safe, so it exists whenever a
// caller gets it.
SMouse& GetMouse()
{
    static SMouse mouse;
    return mouse;
}

} // namespace

Class CEvent::GetClass()
{
    // Initialized once, so every caller gets the same class.
    static const Class cls = CDesktopClassFactory::Create<CEvent>(CObject::GetRootClass(), "NSEvent");
    return cls;
}

CEvent::~CEvent()
{
    Release(m_Characters);
    Release(m_CharactersIgnoringModifiers);
}

CEvent* CEvent::Create(EEventType type, SPoint location, unsigned int modifierFlags, double timestamp, id window)
{
    CEvent* event = static_cast<CEvent*>(CreateInstance(GetClass()));
    event->m_Type = type;
    event->m_Location = location;
    event->m_ModifierFlags = modifierFlags;
    event->m_Timestamp = timestamp;
    // Stored without taking a reference, and the destructor gives none back.
    event->m_Window = window;
    return event;
}

CEvent* CEvent::CreateMouseEvent(EEventType type, SPoint locationInWindow, unsigned int modifierFlags,
                                 double timestamp, id window, int clickCount)
{
    CEvent* event = Create(type, locationInWindow, modifierFlags, timestamp, window);
    event->m_ClickCount = clickCount;
    return event;
}

CEvent* CEvent::CreateKeyEvent(EEventType type, SPoint locationInWindow, unsigned int modifierFlags,
                               double timestamp, id window, const char* characters,
                               const char* charactersIgnoringModifiers)
{
    CEvent* event = Create(type, locationInWindow, modifierFlags, timestamp, window);
    // The references to the new strings belong to the event, which gives them back in its
    // destructor.
    event->m_Characters = CString::Create(characters);
    event->m_CharactersIgnoringModifiers = CString::Create(charactersIgnoringModifiers);
    return event;
}

CEvent* CEvent::CreateScrollWheelEvent(SPoint locationInWindow, unsigned int modifierFlags, double timestamp,
                                       id window, float deltaY)
{
    CEvent* event = Create(ScrollWheel, locationInWindow, modifierFlags, timestamp, window);
    event->m_DeltaY = deltaY;
    return event;
}

SPoint CEvent::GetMouseLocation()
{
    SMouse& mouse = GetMouse();
    const std::lock_guard<std::mutex> guard(mouse.lock);
    return mouse.location;
}

void CEvent::SetMouseLocation(SPoint location)
{
    SMouse& mouse = GetMouse();
    const std::lock_guard<std::mutex> guard(mouse.lock);
    mouse.location = location;
}

} // namespace Platform::Events
