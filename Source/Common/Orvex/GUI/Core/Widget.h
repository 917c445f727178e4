#pragma once

#include "Orvex/Core/Containers/Iterator.h"
#include "Orvex/GUI/Core/SystemObject.h"
#include "Orvex/GUI/Core/WidgetBase.h"

namespace Orvex::GUI {

/// A native widget: one native view of its own.
/// Thread: the GUI thread. Real-time safe: no.
class IWidget : public virtual IWidgetBase, public virtual ISystemObject
{
public:
    /// The native view; null while the widget is not open.
    virtual void* GetNativeHandle() const = 0;
    /// May adjust `rectangle` in place; every widget of the system leaves it.
    virtual void AdjustRect(Core::C2DRectangle& rectangle, bool client) = 0;
    /// The widget of the parent view (wrapping a foreign view when needed);
    /// null for a window's content or without a view.
    virtual IWidget* GetParentWidget() = 0;
    /// Moves the view under the parent's view, keeping its position.
    virtual void SetParentWidget(IWidget& parent) = 0;
    /// A new iterator over the child views as widgets. Ownership: the caller's.
    virtual Containers::IIterator<IWidget>* NewChildrenIterator() = 0;
    /// Puts the view directly above the sibling's view.
    virtual void PlaceAbove(IWidget& sibling) = 0;
    /// What the view answers to "canBecomeKeyView".
    virtual bool CanBecomeKeyView() const = 0;
    /// The answer the view gives to "canBecomeKeyView" (false at first).
    virtual void SetCanBecomeKeyView(bool can) = 0;
    /// The view's position in its parent view, read from the view (the stored
    /// position without a view).
    virtual Core::C2DPoint GetViewPosition() const = 0;
    /// The view's top-left corner on the screen (the stored position without a
    /// view).
    virtual Core::C2DPoint GetScreenPosition() const = 0;
    /// Does nothing in every widget of the system.
    virtual void ReservedHook() = 0;
    /// 2 draws through a cached bitmap, any other value draws directly (1 at
    /// first).
    virtual void SetDrawMode(int mode) = 0;
    /// When true, every invalidation also posts one redisplay of the view to
    /// the widget's thread (false at first).
    virtual void SetDisplayAfterInvalidate(bool display) = 0;
};

} // namespace Orvex::GUI
