/*
 * Forwards a received desktop message to the superclass's implementation, with the arguments the
 * event object carries. Each CallSuper first asks CanCallSuper, then sends with a signature that
 * must match the selector's real method. Answers from the superclass are stored in the event,
 * where the method that built it can read them.
 */
#include "Orvex/GUI/Core/Private/OSXNativeEvent.h"

#include "Orvex/GUI/Core/Private/OSXNativeCasts.h"
#include "Platform/Events/Event.h"
#include "Platform/Objects/Message.h"

namespace Orvex::GUI::Private {

using namespace Platform::Objects;

bool COSXNativeEvent::CanCallSuper(Class superclass) const
{
    // The lookup starts at the class passed in, not at the receiver's own class, which would find
    // the overriding method again and recurse.
    return m_Selector != nullptr && superclass != nullptr && ClassRespondsToSelector(superclass, m_Selector);
}

void COSXNativeEvent::CallSuper(Class superclass)
{
    if (CanCallSuper(superclass))
        SendSuper<void()>(GetObject(), superclass, GetSelector());
}

COSXNativeNSEvent::COSXNativeNSEvent(id object, SEL selector, id event)
    : COSXNativeEvent(object, selector), m_Event(OSXGUIUtils::AsNSEvent(event))
{
}

void COSXNativeNSEvent::CallSuper(Class superclass)
{
    if (m_Event != nullptr && CanCallSuper(superclass))
        SendSuper<void(id)>(GetObject(), superclass, GetSelector(), m_Event);
}

void COSXNativeDrawEvent::CallSuper(Class superclass)
{
    // GetArguments hands out the address of m_Rect, so a handler's change to the rectangle reaches
    // the superclass.
    if (CanCallSuper(superclass))
        SendSuper<void(SRect)>(GetObject(), superclass, GetSelector(), m_Rect);
}

void COSXNativeHitTestEvent::CallSuper(Class superclass)
{
    // Without a superclass method the result stays as it was, null unless a handler wrote one
    // through GetArguments.
    if (CanCallSuper(superclass))
        m_Arguments.result = SendSuper<id(SPoint)>(GetObject(), superclass, GetSelector(), m_Arguments.point);
}

void COSXNativeBoolEvent::CallSuper(Class superclass)
{
    if (CanCallSuper(superclass))
        SendSuper<void(BOOL)>(GetObject(), superclass, GetSelector(), m_Value);
}

void COSXNativeBoolReturnEvent::CallSuper(Class superclass)
{
    if (CanCallSuper(superclass))
        m_Result = SendSuper<BOOL()>(GetObject(), superclass, GetSelector());
}

void COSXNativeNotificationEvent::CallSuper(Class superclass)
{
    if (CanCallSuper(superclass))
        SendSuper<void(id)>(GetObject(), superclass, GetSelector(), m_Notification);
}

} // namespace Orvex::GUI::Private
