#pragma once

#include "Orvex/Containers/2WaysIterator.h"
#include "Orvex/Core/Value.h"
#include "Orvex/GUI/WidgetBase.h"

namespace Orvex::Graphics {
class I2DGraphics;
}

namespace Orvex::GUI {

class IInputManager;
class IKeyboardTarget;
class IMouseTarget;
class IWidget;

/// A windowless widget: a position in its parent, a drawing, flags and a list
/// of child light widgets in z order (first child painted first, the last one
/// on top). A whole tree is hosted by one native widget, which paints it and
/// routes input into it; the top-level widget of the tree holds that host and
/// its input manager, every other widget reaches them through its parent.
/// Positions are whole pixels in the parent's coordinates (the host's for a
/// top-level widget), origin at the top-left corner, y downwards.
/// Thread: the GUI thread of the host. Real-time safe: no.
/// Ownership: a parent owns the children added as owned and destroys them with
/// itself; borrowed children outlive their parent's hold on them. Host and
/// input manager are borrowed.
class ILightWidget : public virtual IWidgetBase
{
public:
    /// The native widget hosting the tree: the parent's host when there is a
    /// parent, else the stored one; null when none.
    virtual IWidget* GetHost() const = 0;
    /// The host's input manager, found as `GetHost` finds the host.
    virtual IInputManager* GetInputManager() const = 0;
    /// Makes the widget top-level: it leaves its parent, then stores `host` and
    /// `inputManager` (both may be null).
    virtual void SetHost(IWidget* host, IInputManager* inputManager) = 0;
    virtual ILightWidget* GetParent() const = 0;
    /// Moves the widget into `parent`'s children (null: into none), owned or
    /// borrowed; host and input manager are then reached through the parent.
    virtual void SetParent(ILightWidget* parent, bool owned) = 0;
    /// Puts `child` on top of the children, or, when it is one already, only
    /// changes whether it is owned.
    virtual void AddChild(ILightWidget& child, bool owned) = 0;
    /// Takes `child` out of the children, leaving it alive; returns whether it
    /// was owned (the caller owns it now), false when it was not a child.
    virtual bool RemoveChild(ILightWidget& child) = 0;
    /// Takes out every child, destroying the owned ones.
    virtual void RemoveAllChildren() = 0;
    /// A new iterator over the children, bottom-most first, standing past the
    /// end. Ownership: the caller's; the children stay the widget's. Valid while
    /// the children do not change.
    virtual Containers::I2WaysIterator<ILightWidget>* GetChildren() = 0;
    /// The widget's own drawing, without its children. Ownership: the widget's.
    virtual Graphics::I2DGraphics& GetGraphics() = 0;
    virtual const Graphics::I2DGraphics& GetGraphics() const = 0;
    /// The drawing of the widget together with its visible children, clipped
    /// to each child's drawing; its size is the widget's drawing's.
    virtual Graphics::I2DGraphics& GetRecursiveGraphics() = 0;
    /// Where the host delivers keys and focus changes for this widget.
    virtual IKeyboardTarget& GetKeyboardTarget() = 0;
    /// Where the host delivers mouse events for this widget, in its coordinates.
    virtual IMouseTarget& GetMouseTarget() = 0;
    /// The display state (disabled, normal, focused, mouse over), notifying
    /// its listeners only when it changes.
    virtual Core::TIConstValue<EWidgetState>& GetState() = 0;
    /// Whether the widget keeps an off-screen 32-bit copy of itself and its
    /// children, repainted only after something inside was invalidated. Turning
    /// it off frees the copy at once.
    virtual void SetBuffered(bool buffered) = 0;
    virtual bool IsBuffered() const = 0;
};

} // namespace Orvex::GUI
