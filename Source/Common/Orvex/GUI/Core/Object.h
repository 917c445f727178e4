#pragma once

#include "Orvex/Core/2DPoint.h"
#include "Orvex/Core/ArgEventProvider.h"
#include "Orvex/Core/Enable.h"
#include "Orvex/Core/EventProvider.h"
#include "Orvex/Graphics/Interfaces/2DSize.h"

namespace Orvex::GUI {

class IEvent;

/// What windows, native widgets and light widgets share: enabled state,
/// size, visibility, position, focus, opacity, and the events the object
/// passes on. Positions are whole pixels in the parent's coordinates, origin
/// at the top-left corner, y downwards.
///
/// Every operation works on a closed object too: setters store the value,
/// which the native object takes when it is made; getters give the stored
/// values; operations that need a native object do nothing.
///
/// Thread: the GUI thread that made the object; other threads reach it
/// through its thread invoker. Real-time safe: no.
/// Ownership: the providers belong to the object; listeners stay the caller's.
class IObject : public virtual Core::IEnable, public virtual Graphics::I2DSize
{
public:
    /// The native window that shows the object; null without one.
    virtual void* GetNativeWindow() const = 0;
    /// Shows or hides the object; the visibility provider is told of changes.
    virtual void SetVisible(bool visible) = 0;
    /// The object's own visibility flag (true at first).
    virtual bool IsVisible() const = 0;
    /// Visible together with every ancestor.
    virtual bool IsReallyVisible() const = 0;
    virtual Core::IEventProvider& GetVisibilityEventProvider() = 0;
    virtual void SetPosition(const Core::C2DPoint& position) = 0;
    /// Moves the object by `offset`.
    virtual void Move(const Core::C2DPoint& offset) = 0;
    virtual Core::C2DPoint GetPosition() const = 0;
    /// Puts the object above its siblings.
    virtual void BringToFront() = 0;
    /// True when the object does not paint every pixel of its rectangle.
    virtual bool IsTransparent() const = 0;
    /// True takes the keyboard focus; false gives it up when the object has it.
    virtual void SetFocus(bool focus) = 0;
    virtual bool HasFocus() const = 0;
    virtual Core::IEventProvider& GetFocusEventProvider() = 0;
    /// 0.0 (invisible) to 1.0 (opaque).
    virtual void SetOpacity(float opacity) = 0;
    /// 1.0 at first.
    virtual float GetOpacity() const = 0;
    virtual Core::IEventProvider& GetOpacityEventProvider() = 0;
    /// The events the object passes on to listeners.
    virtual Core::TIArgEventProvider<const IEvent&>& GetEventsProvider() = 0;
};

} // namespace Orvex::GUI
