#pragma once

#include "Orvex/GUI/Core/Event.h"
#include "Orvex/GUI/Core/NativeEvent.h"
#include "Platform/Objects/Geometry.h"

namespace Orvex::GUI::Private {

// The native events: one desktop message as a method of a run-time class
// received it, built on that method's stack and gone when it returns. Each
// class carries the arguments of its kind of message and passes them on to
// the superclass's implementation (CallSuper), which does nothing without a
// selector or superclass, or when the superclass has no method for the
// selector. An event owns nothing it refers to.
// Thread: the GUI thread. Real-time safe: no.

/// A message whose arguments the framework does not read ("dealloc",
/// "viewDidMoveToWindow", ...), or none at all (receiver and selector null).
class COSXNativeEvent : public virtual IEvent, public virtual INativeEvent
{
public:
    COSXNativeEvent(Platform::Objects::id object, Platform::Objects::SEL selector)
        : m_Object(object), m_Selector(selector)
    {
    }

    INativeEvent* GetNativeEvent() const override { return const_cast<COSXNativeEvent*>(this); }
    void CallSuper(Platform::Objects::Class superclass) override;
    Platform::Objects::id GetObject() const override { return m_Object; }
    Platform::Objects::SEL GetSelector() const override { return m_Selector; }
    Platform::Objects::id GetNSEvent() const override { return nullptr; }
    void* GetArguments() override { return nullptr; }

protected:
    /// True when the superclass has a method to pass the message to.
    bool CanCallSuper(Platform::Objects::Class superclass) const;

private:
    Platform::Objects::id m_Object;
    Platform::Objects::SEL m_Selector;
};

/// A message with an input event ("mouseDown:", "keyDown:", ...). Keeps the
/// argument only when it is an input event.
class COSXNativeNSEvent : public COSXNativeEvent
{
public:
    COSXNativeNSEvent(Platform::Objects::id object, Platform::Objects::SEL selector, Platform::Objects::id event);

    void CallSuper(Platform::Objects::Class superclass) override;
    Platform::Objects::id GetNSEvent() const override { return m_Event; }

private:
    Platform::Objects::id m_Event;
};

/// "drawRect:": its arguments are the rectangle being drawn.
class COSXNativeDrawEvent : public COSXNativeEvent
{
public:
    COSXNativeDrawEvent(Platform::Objects::id object, Platform::Objects::SEL selector,
                        const Platform::Objects::SRect& rect)
        : COSXNativeEvent(object, selector), m_Rect(rect)
    {
    }

    void CallSuper(Platform::Objects::Class superclass) override;
    void* GetArguments() override { return &m_Rect; }

private:
    Platform::Objects::SRect m_Rect;
};

/// The arguments of a hit test: the point asked about, then the view found.
struct SHitTestArguments
{
    Platform::Objects::SPoint point;
    Platform::Objects::id result;
};

/// "hitTest:": the point (in the superview's coordinates) in, the view found
/// (null at first) out.
class COSXNativeHitTestEvent : public COSXNativeEvent
{
public:
    COSXNativeHitTestEvent(Platform::Objects::id object, Platform::Objects::SEL selector,
                           const Platform::Objects::SPoint& point)
        : COSXNativeEvent(object, selector), m_Arguments{point, nullptr}
    {
    }

    /// Keeps the view the superclass finds.
    void CallSuper(Platform::Objects::Class superclass) override;
    void* GetArguments() override { return &m_Arguments; }
    Platform::Objects::id GetResult() const { return m_Arguments.result; }

private:
    SHitTestArguments m_Arguments;
};

/// A message with one BOOL argument ("setEnabled:").
class COSXNativeBoolEvent : public COSXNativeEvent
{
public:
    COSXNativeBoolEvent(Platform::Objects::id object, Platform::Objects::SEL selector, Platform::Objects::BOOL value)
        : COSXNativeEvent(object, selector), m_Value(value)
    {
    }

    void CallSuper(Platform::Objects::Class superclass) override;
    Platform::Objects::BOOL GetValue() const { return m_Value; }

private:
    Platform::Objects::BOOL m_Value;
};

/// A message answered with a BOOL ("isOpaque", "acceptsFirstResponder", ...):
/// NO until a handler or the superclass answers.
class COSXNativeBoolReturnEvent : public COSXNativeEvent
{
public:
    COSXNativeBoolReturnEvent(Platform::Objects::id object, Platform::Objects::SEL selector)
        : COSXNativeEvent(object, selector)
    {
    }

    /// Keeps the superclass's answer.
    void CallSuper(Platform::Objects::Class superclass) override;
    Platform::Objects::BOOL GetResult() const { return m_Result; }
    void SetResult(Platform::Objects::BOOL result) { m_Result = result; }

private:
    Platform::Objects::BOOL m_Result = Platform::Objects::NO;
};

/// A message with a notification ("textDidChange:", ...).
class COSXNativeNotificationEvent : public COSXNativeEvent
{
public:
    COSXNativeNotificationEvent(Platform::Objects::id object, Platform::Objects::SEL selector,
                                Platform::Objects::id notification)
        : COSXNativeEvent(object, selector), m_Notification(notification)
    {
    }

    void CallSuper(Platform::Objects::Class superclass) override;
    Platform::Objects::id GetNotification() const { return m_Notification; }

private:
    Platform::Objects::id m_Notification;
};

} // namespace Orvex::GUI::Private
