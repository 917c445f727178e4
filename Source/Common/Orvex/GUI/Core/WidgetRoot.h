#pragma once

#include "Orvex/Core/ArgEventProvider.h"
#include "Orvex/Core/EventProvider.h"
#include "Orvex/GUI/Core/ObjectRoot.h"
#include "Orvex/GUI/Core/Widget.h"
#include "Platform/Objects/Runtime.h"

namespace Orvex::GUI {

/// The first layer of every native widget: its state (enabled and visible
/// flags, position, size, opacity, cursor, focus and hit-test flags) and its
/// providers, mapped onto the widget's view. The view is the truth for
/// position and size while there is one: getters read it and refresh the
/// stored values; setters store and change the view only when it differs.
/// Without a view every setter only stores, getters give the stored values and
/// operations that need a view do nothing.
///
/// The root holds the view but neither makes nor releases it: the layers
/// above (CWidgetBase, CWidget) do.
///
/// Thread: the GUI thread. Real-time safe: no.
/// Ownership: the root owns its clone of the cursor and its providers; the
/// view is not retained (its superview holds it).
class CWidgetRoot : public TObjectRoot<IWidget>
{
public:
    CWidgetRoot() = default;
    /// Notifies the destroy provider and forgets the view.
    ~CWidgetRoot() override;

    // IEnable
    /// Sends "setEnabled:" to a view that answers it.
    void SetEnabled(bool enabled) override;

    // IObject
    void* GetNativeWindow() const override;
    void SetVisible(bool visible) override;
    bool IsReallyVisible() const override;
    void SetPosition(const Core::C2DPoint& position) override;
    void Move(const Core::C2DPoint& offset) override;
    Core::C2DPoint GetPosition() const override;
    void BringToFront() override;
    bool IsTransparent() const override;
    void SetFocus(bool focus) override;
    bool HasFocus() const override;
    /// Clamped to 0..1; a change redraws the widget.
    void SetOpacity(float opacity) override;

    // IWidgetBase
    void SetAcceptsFocus(bool accepts) override { m_AcceptsFocus = accepts; }
    bool AcceptsFocus() const override { return m_AcceptsFocus; }
    bool IsMouseOver() const override { return m_MouseOver; }
    bool HitTest(const Core::C2DPoint& point) const override;
    Core::TIArgEventProvider<const Core::C2DPoint&>& GetPointEventProvider() override { return m_PointProvider; }
    Core::IEventProvider& GetMouseOverEventProvider() override { return m_MouseOverProvider; }
    void SetHitTestEnabled(bool enabled) override { m_HitTestEnabled = enabled; }
    bool IsHitTestEnabled() const override { return m_HitTestEnabled; }
    void InvalidateAll() override;
    void SetCursor(const ICursor* cursor) override;
    ICursor* GetCursor() override { return m_Cursor; }
    Core::C2DPoint GetAbsolutePosition() const override { return GetViewPosition(); }

    // IWidget
    void* GetNativeHandle() const override { return m_View; }
    /// The widget of the superview, wrapped on the fly when it has none.
    IWidget* GetParentWidget() override;
    void SetParentWidget(IWidget& parent) override;
    /// Ownership: the caller's.
    Containers::IIterator<IWidget>* NewChildrenIterator() override;
    void PlaceAbove(IWidget& sibling) override;
    Core::C2DPoint GetViewPosition() const override;
    Core::C2DPoint GetScreenPosition() const override;

    // ISystemObject and I2DSize
    /// Removes the view from its superview and forgets it.
    void Close() override;
    bool IsOpen() const override { return m_View != nullptr; }
    void SetSize(const Core::C2DSize& size) override;
    Core::C2DSize GetSize() const override;
    Core::C2DSize GetNativeSize() const override;
    Core::C2DRectangle GetClientRect() const override;

protected:
    Platform::Objects::id GetView() const { return m_View; }
    void SetView(Platform::Objects::id view) { m_View = view; }
    /// The mouse-over flag as mouse tracking finds it; the tracking notifies.
    void SetMouseOverFlag(bool over) { m_MouseOver = over; }
    /// The visible flag as the view's own hiding changed it; a change notifies.
    void SyncVisible(bool visible);
    /// The enabled flag as the view's "setEnabled:" changed it; a change notifies.
    void SyncEnabled(bool enabled);
    Core::CEventProvider& GetMouseOverProvider() { return m_MouseOverProvider; }

private:
    Platform::Objects::id m_View = nullptr;
    ICursor* m_Cursor = nullptr;
    Core::CEventProvider m_MouseOverProvider;
    bool m_MouseOver = false;
    Core::TArgEventProvider<const Core::C2DPoint&> m_PointProvider;
    bool m_HitTestEnabled = true;
    bool m_AcceptsFocus = false;
};

/// The framework widget of a view (its own or the adapter that wraps it);
/// null when the view has none.
IWidget* GetWidgetFromNativeView(void* view);

} // namespace Orvex::GUI
