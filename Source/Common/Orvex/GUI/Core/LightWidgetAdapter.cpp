/*
 * Turns the events of one native view into calls on single light widgets, and keeps the view and
 * the root of the tree alike in size and enabled state. A mouse event is matched to a widget, by
 * capture or by position, shifted into that widget's coordinates and handed to its mouse target;
 * keys go to the focus widget. Focus and capture are held by the input manager and the hover by
 * the mouse target, all three as bare pointers into the tree. A widget therefore has to pass
 * through Forget before it leaves or dies, while its parent links still stand.
 */
#include "Orvex/GUI/Core/LightWidgetAdapter.h"

#include "Orvex/GUI/Core/EnableEvent.h"
#include "Orvex/GUI/Core/KeyEvent.h"
#include "Orvex/GUI/Core/LightWidget.h"
#include "Orvex/GUI/Core/LightWidgetSearch.h"
#include "Orvex/GUI/Core/MouseEvent.h"
#include "Orvex/GUI/Core/MouseWheelEvent.h"
#include "Orvex/GUI/Core/Private/DummyEvent.h"
#include "Orvex/GUI/Core/Private/Event.h"
#include "Orvex/GUI/Core/Private/TranslatedMouseEvent.h"
#include "Orvex/GUI/Core/SizeEvent.h"
#include "Orvex/Graphics/Interfaces/2DGraphics.h"

namespace Orvex::GUI {

namespace {

constexpr int CachedBitmapDrawMode = 2;

// Whether `held` is `widget` or lies inside it.
bool IsWithin(const ILightWidget* held, const ILightWidget& widget)
{
    // Climbs the parent links from `held`, so a null `held` gives false. With a root, a panel in
    // it and a button in the panel, a held button is within the panel, but a held panel is not
    // within the button.
    for (; held != nullptr; held = held->GetParent())
        if (held == &widget)
            return true;
    return false;
}

// The event as the widget sees it: in its coordinates.
Private::CTranslatedMouseEvent InWidget(const ILightWidget& widget, const IMouseEvent& event)
{
    // A widget at absolute (30, 40) sees a mouse at (35, 50) as (5, 10). In the delivery calls the
    // result is a temporary that ends with the call, so a target must not keep a reference to it.
    Private::CTranslatedMouseEvent translated(event);
    Core::C2DPoint offset = widget.GetAbsolutePosition();
    translated.SetOffset(offset.Negate());
    return translated;
}

} // namespace

// --- Input manager ----------------------------------------------------------------------------

ILightWidget* CLightWidgetAdapter::CInputManager::SetFocus(ILightWidget* widget)
{
    // The new focus is stored before anybody is told, so handlers that ask for the focus already
    // see it. When the focus is cleared, the view's report reaches LoseFocus, which finds null and
    // sends no second loss.
    ILightWidget* old = m_Focus;
    m_Focus = widget;
    const Private::CDummyEvent event;
    if (widget != old && old != nullptr)
        old->GetKeyboardTarget().OnFocusLost(event);
    // Asked only after the old widget heard of its loss, as its handler may have moved the focus.
    // Going from one widget to another while the view has the focus changes nothing natively, so
    // the gain is then sent directly.
    const bool native = m_Adapter.HasFocus();
    const bool wanted = widget != nullptr;
    // The view reports its own change back through the keyboard target, which
    // tells the new focus widget.
    if (native != wanted)
        m_Adapter.SetFocus(wanted);
    else if (native && m_Focus != nullptr)
        m_Focus->GetKeyboardTarget().OnFocusGained(event);
    return old;
}

ILightWidget* CLightWidgetAdapter::CInputManager::SetCapture(ILightWidget* widget)
{
    ILightWidget* old = m_Capture;
    m_Capture = widget;
    return old;
}

void CLightWidgetAdapter::CInputManager::Forget(ILightWidget& widget)
{
    // Clears the pointers silently: the forgotten widget gets no focus loss, and the view's own
    // focus is left as it is. A whole subtree is covered by one call, since a focus or capture
    // deeper inside counts as within `widget`.
    if (IsWithin(m_Focus, widget))
        m_Focus = nullptr;
    if (IsWithin(m_Capture, widget))
        m_Capture = nullptr;
    m_Adapter.m_MouseTarget.Forget(widget);
}

void CLightWidgetAdapter::CInputManager::LoseFocus()
{
    // Cleared before the call, so that a handler asking for the focus finds none and a nested call
    // ends at once.
    ILightWidget* old = m_Focus;
    m_Focus = nullptr;
    if (old != nullptr)
        old->GetKeyboardTarget().OnFocusLost(Private::CDummyEvent());
}

// --- Mouse target -----------------------------------------------------------------------------

void CLightWidgetAdapter::CMouseTarget::Forget(const ILightWidget& widget)
{
    if (IsWithin(m_Hover, widget))
        m_Hover = nullptr;
}

ILightWidget* CLightWidgetAdapter::CMouseTarget::GetTargetWidget(const IMouseEvent& event)
{
    // The capture wins even when the mouse is far outside it or over another widget; the tree is
    // searched only without one.
    if (ILightWidget* capture = m_InputManager.GetCapture())
        return capture;
    return FindWidgetAt(m_Root, event.GetPosition());
}

void CLightWidgetAdapter::CMouseTarget::Deliver(ILightWidget& widget, TOperation operation, const IMouseEvent& event)
{
    (widget.GetMouseTarget().*operation)(InWidget(widget, event));
}

void CLightWidgetAdapter::CMouseTarget::DeliverLeave(ILightWidget& widget, const IMouseEvent& event)
{
    widget.GetMouseTarget().OnMouseLeave(InWidget(widget, event));
}

bool CLightWidgetAdapter::CMouseTarget::HitsWidget(const ILightWidget& widget, const IMouseEvent& event) const
{
    return widget.HitTest(InWidget(widget, event).GetPosition());
}

void CLightWidgetAdapter::CMouseTarget::LeaveHover(const IEvent& event)
{
    // The hover is cleared before the leave is delivered, so a handler that triggers another leave
    // does not get it twice.
    ILightWidget* hover = m_Hover;
    m_Hover = nullptr;
    if (hover != nullptr)
        hover->GetMouseTarget().OnMouseLeave(event);
}

void CLightWidgetAdapter::CMouseTarget::OnButtonDown(TOperation down, const IMouseEvent& event)
{
    // A second button pressed while the first is held goes to the widget that got the first press,
    // wherever the mouse is now.
    ILightWidget* widget = m_InputManager.GetCapture();
    if (widget == nullptr)
        widget = FindWidgetAt(m_Root, event.GetPosition());
    // Set before the press is delivered, so that a handler can still change the capture, or have
    // it cleared by removing the widget. A press over no widget stores null.
    m_InputManager.SetCapture(widget);
    if (widget != nullptr)
        Deliver(*widget, down, event);
}

void CLightWidgetAdapter::CMouseTarget::OnButtonUp(TOperation up, TOperation click, const IMouseEvent& event)
{
    // A release without a capture is no click.
    ILightWidget* widget = GetTargetWidget(event);
    // Read before the release is delivered, as that handler may change the capture.
    // GetTargetWidget prefers the capture, so the comparison below holds whenever there is one.
    ILightWidget* capture = m_InputManager.GetCapture();
    if (widget != nullptr)
    {
        Deliver(*widget, up, event);
        if (widget == capture)
            Deliver(*capture, click, event);
    }
    // With both buttons held, releasing the left one sends its up and click but keeps the capture,
    // so the right one's release still reaches the same widget.
    if (!event.IsAnyButtonDown())
        m_InputManager.SetCapture(nullptr);
}

void CLightWidgetAdapter::CMouseTarget::OnLeftButtonDown(const IMouseEvent& event)
{
    OnButtonDown(&IMouseTarget::OnLeftButtonDown, event);
}

void CLightWidgetAdapter::CMouseTarget::OnRightButtonDown(const IMouseEvent& event)
{
    OnButtonDown(&IMouseTarget::OnRightButtonDown, event);
}

void CLightWidgetAdapter::CMouseTarget::OnLeftButtonUp(const IMouseEvent& event)
{
    OnButtonUp(&IMouseTarget::OnLeftButtonUp, &IMouseTarget::OnLeftClick, event);
}

void CLightWidgetAdapter::CMouseTarget::OnRightButtonUp(const IMouseEvent& event)
{
    OnButtonUp(&IMouseTarget::OnRightButtonUp, &IMouseTarget::OnRightClick, event);
}

void CLightWidgetAdapter::CMouseTarget::OnLeftDoubleClick(const IMouseEvent& event)
{
    if (ILightWidget* widget = GetTargetWidget(event))
        Deliver(*widget, &IMouseTarget::OnLeftDoubleClick, event);
}

void CLightWidgetAdapter::CMouseTarget::OnRightDoubleClick(const IMouseEvent& event)
{
    if (ILightWidget* widget = GetTargetWidget(event))
        Deliver(*widget, &IMouseTarget::OnRightDoubleClick, event);
}

void CLightWidgetAdapter::CMouseTarget::OnMouseEnter(const IMouseEvent& event)
{
    // Looks only at the position, not at the capture. Over a gap the hover becomes null, and a
    // later move onto a widget sends the enter.
    m_Hover = FindWidgetAt(m_Root, event.GetPosition());
    if (m_Hover != nullptr)
        Deliver(*m_Hover, &IMouseTarget::OnMouseEnter, event);
}

void CLightWidgetAdapter::CMouseTarget::OnMouseMove(const IMouseEvent& event)
{
    ILightWidget* widget = GetTargetWidget(event);
    // The null check matters: without a capture, IsCaptured compares null with null and would
    // answer true.
    const bool captured = widget != nullptr && m_InputManager.IsCaptured(widget);
    // A captured widget the mouse left gets its leave, then only moves until
    // the mouse comes back onto it.
    if (captured && widget->IsMouseOver() && !HitsWidget(*widget, event))
    {
        DeliverLeave(*widget, event);
        m_Hover = nullptr;
    }
    // Moving from one widget to its neighbour sends a leave to the first and an enter to the
    // second, with no move; the next event over the second is its first move.
    if (m_Hover != nullptr)
    {
        if (m_Hover == widget)
        {
            Deliver(*widget, &IMouseTarget::OnMouseMove, event);
            return;
        }
        if (INativeEvent* native = event.GetNativeEvent())
            LeaveHover(Private::CEvent(*native));
        else
            LeaveHover(Private::CDummyEvent());
    }
    if (widget == nullptr)
        return;
    if (captured && !HitsWidget(*widget, event))
    {
        Deliver(*widget, &IMouseTarget::OnMouseMove, event);
        return;
    }
    // Onto a new widget: the enter stands for this move.
    m_Hover = widget;
    // The hover is stored before this call, so a handler that removes the widget has it cleared
    // again through Forget.
    Deliver(*widget, &IMouseTarget::OnMouseEnter, event);
}

void CLightWidgetAdapter::CMouseTarget::OnMouseHover(const IMouseEvent& event)
{
    // Goes to the widget under the mouse even while another one holds the capture.
    if (ILightWidget* widget = FindWidgetAt(m_Root, event.GetPosition()))
        Deliver(*widget, &IMouseTarget::OnMouseHover, event);
}

void CLightWidgetAdapter::CMouseTarget::OnMouseLeave(const IEvent& event)
{
    LeaveHover(event);
}

void CLightWidgetAdapter::CMouseTarget::OnMouseDrag(const IMouseEvent& event)
{
    // The captured widget gets enter and leave as the dragged mouse crosses
    // its drawing, and the drags wherever the mouse is.
    ILightWidget* widget = m_InputManager.GetCapture();
    if (widget == nullptr)
        return;
    // Coming back onto the widget, the enter precedes the drag; going off it, the drag precedes
    // the leave. A drag that stays outside sends neither.
    if (m_Hover == nullptr && HitsWidget(*widget, event))
    {
        m_Hover = widget;
        Deliver(*widget, &IMouseTarget::OnMouseEnter, event);
    }
    Deliver(*widget, &IMouseTarget::OnMouseDrag, event);
    if (m_Hover != nullptr && widget->IsMouseOver() && !HitsWidget(*widget, event))
    {
        DeliverLeave(*widget, event);
        m_Hover = nullptr;
    }
}

void CLightWidgetAdapter::CMouseTarget::OnMouseWheel(const IMouseWheelEvent& event)
{
    if (ILightWidget* focus = m_InputManager.GetFocus())
        focus->GetMouseTarget().OnMouseWheel(event);
    else
        m_Platform.OnMouseWheel(event);
}

// --- Keyboard target --------------------------------------------------------------------------

template <class TEvent>
void CLightWidgetAdapter::CKeyboardTarget::ToFocus(void (IKeyboardTarget::*operation)(const TEvent&),
                                                   const TEvent& event)
{
    if (ILightWidget* focus = m_InputManager.GetFocus())
        (focus->GetKeyboardTarget().*operation)(event);
}

void CLightWidgetAdapter::CKeyboardTarget::OnKeyDown(const IKeyEvent& event)
{
    ToFocus(&IKeyboardTarget::OnKeyDown, event);
}

void CLightWidgetAdapter::CKeyboardTarget::OnKeyUp(const IKeyEvent& event)
{
    ToFocus(&IKeyboardTarget::OnKeyUp, event);
}

void CLightWidgetAdapter::CKeyboardTarget::OnKeyEvent(const IKeyEvent& event)
{
    ToFocus(&IKeyboardTarget::OnKeyEvent, event);
}

bool CLightWidgetAdapter::CKeyboardTarget::AcceptsKey(const IKeyEvent& event)
{
    ILightWidget* focus = m_InputManager.GetFocus();
    return focus != nullptr && focus->GetKeyboardTarget().AcceptsKey(event);
}

void CLightWidgetAdapter::CKeyboardTarget::OnFocusGained(const IEvent& event)
{
    // Completes SetFocus when the view had to take the focus first: the widget stored there is
    // told here. Without a focus widget the gain is dropped.
    ToFocus(&IKeyboardTarget::OnFocusGained, event);
}

void CLightWidgetAdapter::CKeyboardTarget::OnFocusLost(const IEvent&)
{
    // The view is losing its focus already: asking it to drop the focus again
    // from here would resign it anew.
    m_InputManager.LoseFocus();
}

// --- Adapter ----------------------------------------------------------------------------------

CLightWidgetAdapter::CLightWidgetAdapter(ILightWidget& root, bool owned)
    : CWidgetEventsTarget(CWidget::GetEventsHandler()),
      m_Root(&root, owned ? Core::TOwnership<ILightWidget>::Owned : Core::TOwnership<ILightWidget>::Borrowed),
      m_MouseTarget(root, m_InputManager, CWidget::GetMouseTarget()),
      m_SizeCommand(this, &CLightWidgetAdapter::TakeRootSize),
      m_EnableCommand(this, &CLightWidgetAdapter::TakeRootEnabled)
{
    SetDrawMode(CachedBitmapDrawMode);
    // Also takes the root out of any parent it had.
    root.SetHost(this, &m_InputManager);
    root.GetEnableChangedEventProvider().AddListener(m_EnableCommand);
    // The link runs in a circle, as OnSize writes the view's size back into this drawing. It comes
    // to rest only if setting an unchanged size notifies nobody.
    root.GetGraphics().GetSizeEventProvider().AddListener(m_SizeCommand);
    TakeRootSize();
    TakeRootEnabled();
}

CLightWidgetAdapter::~CLightWidgetAdapter()
{
    // A borrowed root and its drawing must still be alive here. An owned one is reset by hand
    // because `m_Root` is the first member declared and would otherwise be destroyed after the
    // input manager and mouse target.
    ILightWidget& root = GetLightWidget();
    root.GetGraphics().GetSizeEventProvider().RemoveListener(&m_SizeCommand);
    root.GetEnableChangedEventProvider().RemoveListener(&m_EnableCommand);
    // Gone while the input manager and the view still exist: the root's last
    // invalidations and forgetting reach them.
    if (m_Root.IsOwned())
        m_Root.Reset(nullptr, Core::TOwnership<ILightWidget>::Borrowed);
    else
        root.SetHost(nullptr, nullptr);
}

void CLightWidgetAdapter::TakeRootSize()
{
    SetSize(GetLightWidget().GetGraphics().GetSize());
}

void CLightWidgetAdapter::TakeRootEnabled()
{
    SetEnabled(GetLightWidget().IsEnabled());
}

void CLightWidgetAdapter::SetHitTestEnabled(bool enabled)
{
    GetLightWidget().SetHitTestEnabled(enabled);
    CWidget::SetHitTestEnabled(enabled);
}

void CLightWidgetAdapter::SetCursor(const ICursor* cursor)
{
    GetLightWidget().SetCursor(cursor);
}

ICursor* CLightWidgetAdapter::GetCursor()
{
    // The hover's cursor, not the root's: one set through SetCursor shows only while the mouse is
    // over the root itself.
    ILightWidget* hover = m_MouseTarget.GetHover();
    return hover != nullptr ? hover->GetCursor() : nullptr;
}

bool CLightWidgetAdapter::Open(IWidget& parent)
{
    return OpenInWidget(parent);
}

bool CLightWidgetAdapter::HitTestPoint(const Core::C2DPoint& point)
{
    // Gaps between the widgets do not count as part of the view.
    return IsHitTestEnabled() && FindWidgetAt(GetLightWidget(), point) != nullptr;
}

Graphics::I2DGraphics* CLightWidgetAdapter::GetGraphics()
{
    return &GetLightWidget().GetRecursiveGraphics();
}

void CLightWidgetAdapter::OnSize(const ISizeEvent& event)
{
    GetLightWidget().GetGraphics().SetSize(event.GetSize());
    // The adapter stands in as its own events handler, so the event is passed on to the base,
    // which was built with the native widget's handler.
    CWidgetEventsTarget::OnSize(event);
}

void CLightWidgetAdapter::OnWindowBecameKey()
{
    // As when the mouse enters it: the window may become key under a
    // pointer that has stood still since (the desktop gave the window its
    // keyboard, or a dialog in front of it closed).
    ILightWidget* hover = m_MouseTarget.GetHover();
    if (hover != nullptr && hover->AcceptsFocus())
        hover->SetFocus(true);
}

// Hover and capture are left alone; OnWindowBecameKey relies on the hover to give the focus back.
void CLightWidgetAdapter::OnWindowResignedKey()
{
    // The view stays its window's first responder, as on the desktop, so it
    // hears no loss of its own: the window's is the view's.
    m_InputManager.LoseFocus();
}

void CLightWidgetAdapter::OnEnable(const IEnableEvent& event)
{
    GetLightWidget().SetEnabled(event.IsEnabled());
    CWidgetEventsTarget::OnEnable(event);
}

} // namespace Orvex::GUI
