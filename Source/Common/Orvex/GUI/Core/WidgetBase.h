#pragma once

#include "Orvex/Core/2DRectangle.h"
#include "Orvex/GUI/Core/Object.h"

namespace Orvex::GUI {

class ICursor;

/// What native and light widgets share: focus taking, the mouse over them,
/// hit testing, redrawing and their cursor. Coordinates are the widget's own
/// (origin at its top-left corner) unless an operation says otherwise.
/// Thread: the GUI thread. Real-time safe: no.
class IWidgetBase : public virtual IObject
{
public:
    /// The display state of a widget, by which skin graphics choose their look.
    enum EWidgetState : int
    {
        DisabledState = 0,
        NormalState = 1,    // enabled, no focus, mouse not over it
        FocusedState = 2,   // enabled with the keyboard focus, mouse not over it
        MouseOverState = 3, // enabled, the mouse over it
    };

    /// Whether the widget takes the keyboard focus (false at first).
    virtual void SetAcceptsFocus(bool accepts) = 0;
    virtual bool AcceptsFocus() const = 0;
    /// The mouse pointer is over the widget.
    virtual bool IsMouseOver() const = 0;
    /// The point belongs to the widget.
    virtual bool HitTest(const Core::C2DPoint& point) const = 0;
    virtual Core::TIArgEventProvider<const Core::C2DPoint&>& GetPointEventProvider() = 0;
    /// Told when the mouse-over flag changes.
    virtual Core::IEventProvider& GetMouseOverEventProvider() = 0;
    /// Whether the widget can be found under the mouse (true at first).
    virtual void SetHitTestEnabled(bool enabled) = 0;
    virtual bool IsHitTestEnabled() const = 0;
    /// Marks a rectangle for redrawing.
    virtual void Invalidate(const Core::C2DRectangle& rectangle) = 0;
    virtual void InvalidateAll() = 0;
    /// The widget keeps its own clone of `cursor` and destroys the one it held;
    /// null removes the cursor. The caller keeps its cursor.
    virtual void SetCursor(const ICursor* cursor) = 0;
    /// The widget's own cursor; null for none. Ownership: the widget's.
    virtual ICursor* GetCursor() = 0;
    /// The position in the coordinates of the nearest native view.
    virtual Core::C2DPoint GetAbsolutePosition() const = 0;
};

} // namespace Orvex::GUI
