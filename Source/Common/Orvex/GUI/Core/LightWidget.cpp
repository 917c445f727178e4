/*
 * Implements a widget without a native view: it paints itself and its children onto a surface it
 * is given, and lives in a tree whose root is tied to a host widget and an input manager. Painting
 * goes down the tree through the recursive graphics, with the region moved into the coordinates of
 * the child being drawn. Repaint requests climb the other way through Invalidate until the root
 * passes them to the host. Mouse and key events go to a default target first and then to the
 * listeners. A derived class must disconnect its graphics before they are destroyed, because the
 * destructor still asks for the size.
 */
#include "Orvex/GUI/Core/LightWidget.h"

#include "Orvex/Core/Containers/Std2WaysIterator.h"
#include "Orvex/GUI/Core/Cursor.h"
#include "Orvex/GUI/Core/CursorKind.h"
#include "Orvex/GUI/Core/InputManager.h"
#include "Orvex/GUI/Core/KeyEvent.h"
#include "Orvex/GUI/Core/MouseEvent.h"
#include "Orvex/GUI/Core/MouseWheelEvent.h"
#include "Orvex/GUI/Core/Private/OSXNativeCasts.h"
#include "Orvex/GUI/Core/Private/OSXWindows.h"
#include "Orvex/GUI/Core/ResourcesManager.h"
#include "Orvex/GUI/Core/Widget.h"
#include "Orvex/Graphics/Core/Bitmap.h"
#include "Orvex/Graphics/Core/DIBBitmap.h"
#include "Orvex/Graphics/Core/DrawSurface.h"
#include "Orvex/Graphics/Core/Simple2DRegion.h"

#include <algorithm>
#include <iterator>

namespace Orvex::GUI {

using Core::C2DPoint;
using Core::C2DRectangle;
using Core::C2DSize;

namespace {

/// How many siblings above an invalidated widget may hide part of its area.
constexpr int MaxHidingSiblings = 64;

// Lets the generic list iterator hand out widgets while the list stores ownership holders.
class COwnershipToWidget
{
public:
    static ILightWidget* Convert(const Core::TOwnership<ILightWidget>& holder) { return holder.Get(); }
};

// The result is in the coordinates of the widget's parent, as GetPosition is relative to it.
C2DRectangle GetRectangle(const ILightWidget& widget)
{
    return C2DRectangle(widget.GetPosition(), widget.GetSize());
}

// The opacity as the byte the bitmap is blended with: 0.5 gives 128, 0.999 255.
int GetOpacityByte(float opacity)
{
    // Adding 0.5 before the cast, which truncates, rounds to the nearest byte. From about 0.9981
    // up the result is 255, so Draw treats such a widget as fully opaque, although IsTransparent
    // still says true below 1.
    return static_cast<int>(opacity * 255.0f + 0.5f);
}

} // namespace

// --- Recursive graphics ---------------------------------------------------------------

CLightWidget::CRecursiveGraphics::CRecursiveGraphics(CLightWidget& widget)
    : m_Widget(widget), m_AreaCommand(this, &CRecursiveGraphics::OnAreaInvalidated)
{
    // The listener is a member of this object, so it must be taken out again before the object
    // goes.
    m_Widget.GetInvalidatedAreaEventProvider().AddListener(m_AreaCommand);
}

CLightWidget::CRecursiveGraphics::~CRecursiveGraphics()
{
    // Reaches into the widget's event member, which therefore must outlive this object:
    // m_RecursiveGraphics has to be destroyed before m_InvalidatedAreaEvents.
    m_Widget.m_InvalidatedAreaEvents.RemoveListener(&m_AreaCommand);
}

// Runs for the widget's own changes and for those of its descendants, because a child's Invalidate
// climbs through its parent's. That is how a buffer holding the whole subtree learns that it is
// stale.
void CLightWidget::CRecursiveGraphics::OnAreaInvalidated(const C2DRectangle& area)
{
    m_Dirty = true;
    m_Redraw.Notify(area);
}

// `region` is in the widget's own coordinates; null stands for the whole widget.
void CLightWidget::CRecursiveGraphics::Draw(Graphics::IDrawSurface& surface,
                                            const Graphics::ISimple2DRegion* region) const
{
    if (!m_Widget.IsVisible())
        return;
    std::unique_ptr<Graphics::CSimple2DRegion> own;
    // A kept buffer is painted in full even when a small region is asked for, since a later draw
    // may want another part of it without repainting.
    if (region == nullptr || m_Buffered)
        own = std::make_unique<Graphics::CSimple2DRegion>(C2DRectangle(C2DPoint(0, 0), GetSize()));
    const Graphics::ISimple2DRegion& paintRegion = own ? *own : *region;
    surface.SaveState();
    // Clips to the bounding rectangle of the region, not to its exact shape. The saved state keeps
    // this clip from staying on the surface that the parent goes on drawing with.
    surface.ClipToRect(region != nullptr ? region->GetBounds() : own->GetBounds());

    const int opacityByte = GetOpacityByte(m_Widget.GetOpacity());
    // The bitmap is bypassed only without buffering and at full opacity. A lower opacity has to be
    // applied to the finished subtree as one picture, otherwise overlapping children would show
    // through each other.
    if (!m_Buffered && opacityByte == 255)
        m_Widget.PaintDirectly(surface, paintRegion);
    else
        DrawThroughBuffer(surface, region, paintRegion, opacityByte);
    surface.RestoreState();
}

// Brings the bitmap up to date where needed, then copies the wanted part of it to `surface`. The
// buffer, the dirty flag and the size check work together, so a changed size costs a new bitmap
// and a full repaint.
void CLightWidget::CRecursiveGraphics::DrawThroughBuffer(Graphics::IDrawSurface& surface,
                                                         const Graphics::ISimple2DRegion* region,
                                                         const Graphics::ISimple2DRegion& paintRegion,
                                                         int opacityByte) const
{
    const C2DSize size = GetSize();
    if (m_Buffer && m_Buffer->GetSize() != size)
        m_Buffer.reset();
    if (!m_Buffer)
    {
        // A new bitmap holds nothing of the widget yet, whatever the flag said before.
        m_Dirty = true;
        m_Buffer = std::make_unique<Graphics::CDIBBitmap>(size, 32);
    }
    const bool transparent = m_Widget.IsTransparent();
    // Without buffering the bitmap is only scratch space: it is repainted at each draw, and then
    // just for the region asked for.
    if (m_Dirty || !m_Buffered)
    {
        // Old pixels would show through the transparent parts of the new picture. An opaque widget
        // paints over them, so it needs no clearing.
        if (transparent)
            m_Buffer->Clear();
        const std::unique_ptr<Graphics::IDrawSurface> bufferSurface(m_Buffer->CreateSurface(0));
        // Without a surface nothing is painted and the flag stays set, so the next draw tries
        // again.
        if (bufferSurface)
        {
            m_Widget.PaintDirectly(*bufferSurface, paintRegion);
            m_Dirty = false;
        }
    }
    C2DRectangle destination(C2DPoint(0, 0), size);
    if (region != nullptr)
        destination = region->GetIntersectionBounds(destination);
    // The bitmap's origin is the widget's origin, so one corner serves as source and destination:
    // a region at (10, 20) is read from (10, 20) of the bitmap and drawn at (10, 20).
    const C2DPoint corner(destination.x, destination.y);
    // SetOpacity does not limit its value, hence the clamp: 1.5 gives 383, which as a byte would
    // wrap to 127 instead of staying at 255.
    if (transparent)
        surface.DrawBitmapWithOpacity(*m_Buffer, corner, corner, destination.GetSize(),
                                      static_cast<unsigned char>(std::clamp(opacityByte, 0, 255)));
    else
        surface.DrawBitmap(*m_Buffer, corner, corner, destination.GetSize());
}

// True when the point hits the widget's own graphics or, recursively, those of a descendant. The
// children are asked in list order, which does not matter for a yes or no answer.
bool CLightWidget::CRecursiveGraphics::HitTest(const C2DPoint& point) const
{
    if (m_Widget.GetGraphics().HitTest(point))
        return true;
    for (const Core::TOwnership<ILightWidget>& holder : m_Widget.m_Children)
    {
        C2DPoint inChild = point;
        C2DPoint offset = holder.Get()->GetPosition();
        // Moves the point into the child's coordinates: (15, 12) over a child at (10, 10) becomes
        // (5, 2).
        inChild += offset.Negate();
        if (holder.Get()->GetRecursiveGraphics().HitTest(inChild))
            return true;
    }
    return false;
}

Core::TIArgEventProvider<const C2DRectangle&>& CLightWidget::CRecursiveGraphics::GetRedrawEventProvider()
{
    return m_Redraw;
}

bool CLightWidget::CRecursiveGraphics::IsTransparent() const
{
    return m_Widget.GetGraphics().IsTransparent();
}

C2DSize CLightWidget::CRecursiveGraphics::GetSize() const
{
    return m_Widget.GetSize();
}

// The size is held by the widget's graphics alone, so this and CLightWidget::SetSize end in the
// same place.
void CLightWidget::CRecursiveGraphics::SetSize(const C2DSize& size)
{
    m_Widget.GetGraphics().SetSize(size);
}

Core::IEventProvider& CLightWidget::CRecursiveGraphics::GetSizeEventProvider()
{
    return m_Widget.GetGraphics().GetSizeEventProvider();
}

// Switching buffering off frees the bitmap at once; a translucent widget makes another at its next
// draw.
void CLightWidget::CRecursiveGraphics::SetBuffered(bool buffered)
{
    if (buffered == m_Buffered)
        return;
    m_Buffered = buffered;
    if (!buffered)
        m_Buffer.reset();
}

// Paints the widget first and then its children in list order, so the last child ends up on top.
// Invalidate relies on the same order when it looks for siblings that hide a widget.
void CLightWidget::PaintDirectly(Graphics::IDrawSurface& surface, const Graphics::ISimple2DRegion& region) const
{
    GetGraphics().Draw(surface, &region);
    const C2DRectangle bounds = region.GetBounds();
    for (const Core::TOwnership<ILightWidget>& holder : m_Children)
    {
        ILightWidget& child = *holder.Get();
        if (!child.IsVisible())
            continue;
        const C2DPoint position = child.GetPosition();
        // Most children of a large panel lie outside a small region: skip
        // them before copying the region.
        const C2DRectangle overlap = bounds.Intersect(GetRectangle(child));
        if (overlap.width <= 0 || overlap.height <= 0)
            continue;
        // A copy, because Offset and Intersect change the region and the following siblings need
        // it as it was.
        const std::unique_ptr<Graphics::ISimple2DRegion> childRegion(region.Clone());
        C2DPoint back = position;
        // Negate changes `back` itself, and the closing Translate relies on that to undo the first
        // one. For a child at (50, 20) sized 30x30 and a region at (40, 10) sized 20x20, the
        // region moves to (-10, -10) and is then cut to (0, 0) sized 10x10.
        childRegion->Offset(back.Negate());
        childRegion->Intersect(C2DRectangle(C2DPoint(0, 0), child.GetSize()));
        // The earlier test used only the bounds; a region with gaps can overlap the child there
        // and still have no part inside it.
        if (childRegion->IsEmpty())
            continue;
        surface.Translate(position);
        child.GetRecursiveGraphics().Draw(surface, childRegion.get());
        surface.Translate(back);
    }
}

// --- Light mouse target -----------------------------------------------------------------

template <class Event>
void CLightWidget::CLightMouseTarget::Forward(void (IMouseTarget::*operation)(const Event&), const Event& event)
{
    (m_Widget.GetDefaultMouseTarget().*operation)(event);
    // Listeners come after the default target, so they see the widget as its own handler left it.
    // That handler must not destroy the widget, which is still used here.
    m_Widget.m_Events.Notify(event);
}

// The flag has to be set before UpdateState, which reads it to choose the state.
void CLightWidget::CLightMouseTarget::SetMouseOver(bool over)
{
    m_MouseOver = over;
    m_Widget.UpdateState();
}

void CLightWidget::CLightMouseTarget::OnButtonDown(void (IMouseTarget::*operation)(const IMouseEvent&),
                                                   const IMouseEvent& event)
{
    // A press counts as the mouse being over the widget, even if no enter event came before it.
    SetMouseOver(true);
    Forward(operation, event);
    // A press takes the keyboard focus whether or not the widget accepts it.
    m_Widget.SetFocus(true);
}

void CLightWidget::CLightMouseTarget::OnLeftButtonDown(const IMouseEvent& event)
{
    OnButtonDown(&IMouseTarget::OnLeftButtonDown, event);
}

void CLightWidget::CLightMouseTarget::OnRightButtonDown(const IMouseEvent& event)
{
    OnButtonDown(&IMouseTarget::OnRightButtonDown, event);
}

// Unlike a press, entering gives the focus only to a widget that accepts it.
void CLightWidget::CLightMouseTarget::OnMouseEnter(const IMouseEvent& event)
{
    SetMouseOver(true);
    Forward(&IMouseTarget::OnMouseEnter, event);
    m_Widget.m_MouseOverEvents.Notify();
    if (!m_AcceptsFocus)
        return;
    const IWidget* host = m_Widget.GetHost();
    // The window must already be the key window, so moving the mouse across a window in the
    // background leaves the focus alone.
    if (host != nullptr && OSXGUIUtils::IsKeyWindow(OSXGUIUtils::ToNativeObject(host->GetNativeWindow())))
        m_Widget.SetFocus(true);
}

// Sends the position to the point listeners but does not notify the mouse-over listeners, who hear
// only of entering and leaving.
void CLightWidget::CLightMouseTarget::OnMouseHover(const IMouseEvent& event)
{
    SetMouseOver(true);
    Forward(&IMouseTarget::OnMouseHover, event);
    m_Widget.m_PointEvents.Notify(event.GetPosition());
}

// The state is brought up to date before anyone is told. The keyboard focus is not given up when
// the mouse leaves.
void CLightWidget::CLightMouseTarget::OnMouseLeave(const IEvent& event)
{
    SetMouseOver(false);
    Forward(&IMouseTarget::OnMouseLeave, event);
    m_Widget.m_MouseOverEvents.Notify();
}

// This method and the ones below it, down to the wheel, only forward: none of them touches the
// mouse-over flag, the state or the focus.
void CLightWidget::CLightMouseTarget::OnLeftButtonUp(const IMouseEvent& event)
{
    Forward(&IMouseTarget::OnLeftButtonUp, event);
}

void CLightWidget::CLightMouseTarget::OnLeftClick(const IMouseEvent& event)
{
    Forward(&IMouseTarget::OnLeftClick, event);
}

void CLightWidget::CLightMouseTarget::OnLeftDoubleClick(const IMouseEvent& event)
{
    Forward(&IMouseTarget::OnLeftDoubleClick, event);
}

void CLightWidget::CLightMouseTarget::OnRightButtonUp(const IMouseEvent& event)
{
    Forward(&IMouseTarget::OnRightButtonUp, event);
}

void CLightWidget::CLightMouseTarget::OnRightClick(const IMouseEvent& event)
{
    Forward(&IMouseTarget::OnRightClick, event);
}

void CLightWidget::CLightMouseTarget::OnRightDoubleClick(const IMouseEvent& event)
{
    Forward(&IMouseTarget::OnRightDoubleClick, event);
}

void CLightWidget::CLightMouseTarget::OnMouseMove(const IMouseEvent& event)
{
    Forward(&IMouseTarget::OnMouseMove, event);
}

void CLightWidget::CLightMouseTarget::OnMouseDrag(const IMouseEvent& event)
{
    Forward(&IMouseTarget::OnMouseDrag, event);
}

void CLightWidget::CLightMouseTarget::OnMouseWheel(const IMouseWheelEvent& event)
{
    Forward(&IMouseTarget::OnMouseWheel, event);
}

// --- Light keyboard target ----------------------------------------------------------------

template <class Event>
void CLightWidget::CLightKeyboardTarget::Forward(void (IKeyboardTarget::*operation)(const Event&),
                                                 const Event& event)
{
    (m_Widget.GetDefaultKeyboardTarget().*operation)(event);
    m_Widget.m_Events.Notify(event);
}

void CLightWidget::CLightKeyboardTarget::OnKeyDown(const IKeyEvent& event)
{
    Forward(&IKeyboardTarget::OnKeyDown, event);
}

void CLightWidget::CLightKeyboardTarget::OnKeyUp(const IKeyEvent& event)
{
    Forward(&IKeyboardTarget::OnKeyUp, event);
}

void CLightWidget::CLightKeyboardTarget::OnKeyEvent(const IKeyEvent& event)
{
    Forward(&IKeyboardTarget::OnKeyEvent, event);
}

// The answer comes from the default target alone; listeners cannot change it. They do hear of the
// question, so a key down that is taken reaches them twice, once from here and once from
// OnKeyDown.
bool CLightWidget::CLightKeyboardTarget::AcceptsKey(const IKeyEvent& event)
{
    const bool accepts = m_Widget.GetDefaultKeyboardTarget().AcceptsKey(event);
    m_Widget.m_Events.Notify(event);
    return accepts;
}

void CLightWidget::CLightKeyboardTarget::OnFocusChanged(void (IKeyboardTarget::*operation)(const IEvent&),
                                                        const IEvent& event)
{
    // UpdateState asks the input manager who has the focus and not this event, so the manager must
    // have recorded the change before it calls here.
    m_Widget.UpdateState();
    Forward(operation, event);
    m_Widget.m_FocusEvents.Notify();
}

void CLightWidget::CLightKeyboardTarget::OnFocusGained(const IEvent& event)
{
    OnFocusChanged(&IKeyboardTarget::OnFocusGained, event);
}

void CLightWidget::CLightKeyboardTarget::OnFocusLost(const IEvent& event)
{
    OnFocusChanged(&IKeyboardTarget::OnFocusLost, event);
}

// --- Construction ---------------------------------------------------------------------------

CLightWidget::CLightWidget()
    : m_State(NormalState), m_Cursor(CResourcesManager::CreateCursor(NormalCursor)),
      m_InvalidateCommand(this, &IWidgetBase::Invalidate), m_ResizeCommand(this, &CLightWidget::InvalidateAll)
{
}

// The order matters: the input manager is left while the parent link still leads to it, then the
// parent drops its entry, releasing the pointer so that an owning parent does not delete the
// widget again. The children go last. RemoveChild asks for this widget's size, which by now has to
// come from the value saved by DisconnectGraphics.
CLightWidget::~CLightWidget()
{
    LeaveInputManager();
    if (m_Parent != nullptr)
        m_Parent->RemoveChild(*this);
    RemoveAllChildren();
}

// The constructor does not call this, so it has to be called once GetGraphics can return the
// finished graphics. From then on a redraw request or a new size invalidates the widget.
void CLightWidget::ConnectGraphics()
{
    Graphics::I2DGraphics& graphics = GetGraphics();
    graphics.GetRedrawEventProvider().AddListener(m_InvalidateCommand);
    graphics.GetSizeEventProvider().AddListener(m_ResizeCommand);
    m_GraphicsDisconnected = false;
}

void CLightWidget::DisconnectGraphics()
{
    Graphics::I2DGraphics& graphics = GetGraphics();
    graphics.GetRedrawEventProvider().RemoveListener(&m_InvalidateCommand);
    graphics.GetSizeEventProvider().RemoveListener(&m_ResizeCommand);
    // Taken while the graphics still exist; once the flag below is set, GetSize returns this value
    // and no longer touches them.
    m_SizeAfterDisconnect = graphics.GetSize();
    m_GraphicsDisconnected = true;
}

// --- Tree -------------------------------------------------------------------------------------

IWidget* CLightWidget::GetHost() const
{
    // Only the root's own m_Host counts: a widget with a parent asks upwards, so moving a subtree
    // needs no update of its descendants. GetInputManager works the same way.
    return m_Parent != nullptr ? m_Parent->GetHost() : m_Host;
}

IInputManager* CLightWidget::GetInputManager() const
{
    return m_Parent != nullptr ? m_Parent->GetInputManager() : m_InputManager;
}

// Makes the widget a root. Leaving a parent clears both pointers and leaves the old input manager
// by way of SetParent, so the new values are stored afterwards.
void CLightWidget::SetHost(IWidget* host, IInputManager* inputManager)
{
    if (m_Parent != nullptr)
        m_Parent->RemoveChild(*this);
    else if (m_InputManager != inputManager)
        LeaveInputManager();
    m_Host = host;
    m_InputManager = inputManager;
}

ILightWidget* CLightWidget::GetParent() const
{
    return m_Parent;
}

// Must run while the parent link is intact, as both GetInputManager and Forget walk up through it.
// BringToFront suspends it for its brief removal.
void CLightWidget::LeaveInputManager()
{
    if (m_BringingToFront)
        return;
    if (IInputManager* inputManager = GetInputManager())
        inputManager->Forget(*this);
}

// SetParent and AddChild call each other, and either may be the entry point. The recursion ends
// because m_Parent is set before AddChild is called, so the nested SetParent finds the parent
// unchanged.
void CLightWidget::SetParent(ILightWidget* parent, bool owned)
{
    if (parent != m_Parent)
    {
        LeaveInputManager();
        // When RemoveChild is what called this, the entry is already gone and the call here just
        // returns false.
        if (m_Parent != nullptr)
            m_Parent->RemoveChild(*this);
        m_Parent = parent;
        if (parent != nullptr)
            parent->AddChild(*this, owned);
    }
    // A child takes both from its parent, and a widget just detached has neither until SetHost is
    // called.
    m_Host = nullptr;
    m_InputManager = nullptr;
}

// Looks the child up in the index instead of walking the list. The index stores list iterators, so
// each change of m_Children has to be matched there.
CLightWidget::CChildren::iterator CLightWidget::FindChild(const ILightWidget& child)
{
    const auto indexed = m_ChildIndex.find(&child);
    return indexed != m_ChildIndex.end() ? indexed->second : m_Children.end();
}

void CLightWidget::AddChild(ILightWidget& child, bool owned)
{
    const int flag = owned ? Core::TOwnership<ILightWidget>::Owned : Core::TOwnership<ILightWidget>::Borrowed;
    // For a new child this call comes back into AddChild, and that inner call appends the entry.
    // The outer call then finds it and only sets the ownership again. Adding a present child
    // likewise changes its ownership and keeps its place in the order.
    child.SetParent(this, owned);
    const auto entry = FindChild(child);
    if (entry != m_Children.end())
    {
        entry->Reset(&child, flag);
        return;
    }
    m_Children.emplace_back(&child, flag);
    m_ChildIndex.emplace(&child, std::prev(m_Children.end()));
    Invalidate(GetRectangle(child));
}

// Returns whether this widget owned the child; if so, the caller now has to delete it or pass it
// on. False also stands for a widget that is not a child.
bool CLightWidget::RemoveChild(ILightWidget& child)
{
    const auto entry = FindChild(child);
    if (entry == m_Children.end())
        return false;
    const bool owned = entry->IsOwned();
    // Gives the pointer up without deleting it, as the child is still used below and may be in its
    // own destructor.
    entry->Release();
    m_ChildIndex.erase(&child);
    m_Children.erase(entry);
    const C2DRectangle area = GetRectangle(child);
    child.SetParent(nullptr, true);
    Invalidate(area);
    return owned;
}

void CLightWidget::RemoveAllChildren()
{
    // Taken out first: an owned child leaving its parent in its destructor
    // must find nothing left to remove.
    CChildren children;
    children.swap(m_Children);
    // The stored iterators now belong to the local list, so lookups through them must end here.
    m_ChildIndex.clear();
    for (Core::TOwnership<ILightWidget>& holder : children)
    {
        ILightWidget& child = *holder.Get();
        Invalidate(GetRectangle(child));
        // Borrowed children live on and have to lose their parent link. Owned ones keep it until
        // they are destroyed below, where their call to RemoveChild finds no entry.
        if (!holder.IsOwned())
            child.SetParent(nullptr, false);
    }
    children.clear();
}

// The caller owns the iterator and has to delete it. It runs in painting order, with the topmost
// child last.
Containers::I2WaysIterator<ILightWidget>* CLightWidget::GetChildren()
{
    return new Containers::TStd2WaysIterator<ILightWidget, CChildren, COwnershipToWidget>(m_Children);
}

const Graphics::I2DGraphics& CLightWidget::GetGraphics() const
{
    // Const methods such as GetSize and IsTransparent come through here, so the non-const overload
    // must not alter the widget.
    return const_cast<CLightWidget*>(this)->GetGraphics();
}

Graphics::I2DGraphics& CLightWidget::GetRecursiveGraphics()
{
    return m_RecursiveGraphics;
}

IKeyboardTarget& CLightWidget::GetKeyboardTarget()
{
    return m_LightKeyboardTarget;
}

IMouseTarget& CLightWidget::GetMouseTarget()
{
    return m_LightMouseTarget;
}

Core::TIConstValue<IWidgetBase::EWidgetState>& CLightWidget::GetState()
{
    return m_State;
}

void CLightWidget::SetBuffered(bool buffered)
{
    m_RecursiveGraphics.SetBuffered(buffered);
}

bool CLightWidget::IsBuffered() const
{
    return m_RecursiveGraphics.IsBuffered();
}

// The first match wins: disabled, mouse over, focused, normal. A focused widget under the mouse
// therefore shows the mouse-over state and returns to the focused one when the mouse leaves.
void CLightWidget::UpdateState()
{
    if (!m_Enabled)
        m_State.SetValue(DisabledState);
    else if (m_LightMouseTarget.IsMouseOver())
        m_State.SetValue(MouseOverState);
    else if (HasFocus())
        m_State.SetValue(FocusedState);
    else
        m_State.SetValue(NormalState);
}

// --- Enabling, visibility, position -----------------------------------------------------------

bool CLightWidget::IsEnabled() const
{
    return m_Enabled;
}

Core::IEventProvider& CLightWidget::GetEnableChangedEventProvider()
{
    return m_EnableEvents;
}

void CLightWidget::SetEnabled(bool enabled)
{
    if (enabled == m_Enabled)
        return;
    m_Enabled = enabled;
    // Done before the notification, so that listeners already find the new state.
    UpdateState();
    m_EnableEvents.Notify();
}

void* CLightWidget::GetNativeWindow() const
{
    const IWidget* host = GetHost();
    return host != nullptr ? host->GetNativeWindow() : nullptr;
}

void CLightWidget::SetVisible(bool visible)
{
    if (visible == m_Visible)
        return;
    // Invalidate does nothing for an invisible widget, so hiding has to request the repaint before
    // the flag changes and showing after it.
    if (m_Visible)
        InvalidateAll();
    m_Visible = visible;
    if (m_Visible)
        InvalidateAll();
    m_VisibilityEvents.Notify();
}

bool CLightWidget::IsVisible() const
{
    return m_Visible;
}

// Ancestors' own flags are not asked here; Invalidate meets them one by one as it climbs and stops
// at an invisible one.
bool CLightWidget::IsReallyVisible() const
{
    if (!m_Visible)
        return false;
    const IWidget* host = GetHost();
    return host != nullptr && host->IsReallyVisible();
}

Core::IEventProvider& CLightWidget::GetVisibilityEventProvider()
{
    return m_VisibilityEvents;
}

void CLightWidget::InvalidateIfReallyVisible()
{
    if (IsReallyVisible())
        InvalidateAll();
}

void CLightWidget::SetPosition(const C2DPoint& position)
{
    if (position == m_Position)
        return;
    // Invalidate uses the current position, so it is called on both sides of the change: once to
    // repaint what the widget uncovers and once for where it now lies.
    InvalidateIfReallyVisible();
    m_Position = position;
    InvalidateIfReallyVisible();
}

void CLightWidget::Move(const C2DPoint& offset)
{
    if (offset == C2DPoint(0, 0))
        return;
    C2DPoint position = m_Position;
    position += offset;
    SetPosition(position);
}

C2DPoint CLightWidget::GetPosition() const
{
    return m_Position;
}

void CLightWidget::BringToFront()
{
    // A copy, because RemoveChild clears m_Parent before AddChild is called.
    ILightWidget* parent = m_Parent;
    if (parent == nullptr)
        return;
    // Only the order changes: focus, capture and hover stay.
    m_BringingToFront = true;
    // Appending puts the widget last, hence on top: A, B, C becomes B, C, A when A is brought
    // forward. The returned ownership is handed back so that the parent goes on owning what it
    // owned.
    const bool owned = parent->RemoveChild(*this);
    parent->AddChild(*this, owned);
    m_BringingToFront = false;
    InvalidateIfReallyVisible();
}

bool CLightWidget::IsTransparent() const
{
    // Written as a negated comparison so that an opacity that is not a number counts as
    // transparent too.
    return GetGraphics().IsTransparent() || !(m_Opacity >= 1.0f);
}

// --- Focus and opacity ------------------------------------------------------------------------

void CLightWidget::SetFocus(bool focus)
{
    IInputManager* inputManager = GetInputManager();
    if (inputManager == nullptr)
        return;
    // Giving up the focus works only for the widget that has it, so a call with false cannot take
    // it from another one.
    if (focus)
        inputManager->SetFocus(this);
    else if (inputManager->GetFocus() == this)
        inputManager->SetFocus(nullptr);
}

// True for this widget itself only; focus on a descendant does not count.
bool CLightWidget::HasFocus() const
{
    IInputManager* inputManager = GetInputManager();
    return inputManager != nullptr && inputManager->GetFocus() == this;
}

Core::IEventProvider& CLightWidget::GetFocusEventProvider()
{
    return m_FocusEvents;
}

void CLightWidget::SetOpacity(float opacity)
{
    // Both comparisons are false for an equal value and also for one that is not a number, so
    // neither is stored or announced.
    if (!(opacity < m_Opacity || opacity > m_Opacity))
        return;
    m_Opacity = opacity;
    InvalidateIfReallyVisible();
    m_OpacityEvents.Notify();
}

float CLightWidget::GetOpacity() const
{
    return m_Opacity;
}

Core::IEventProvider& CLightWidget::GetOpacityEventProvider()
{
    return m_OpacityEvents;
}

Core::TIArgEventProvider<const IEvent&>& CLightWidget::GetEventsProvider()
{
    return m_Events;
}

// --- Mouse --------------------------------------------------------------------------------------

void CLightWidget::SetAcceptsFocus(bool accepts)
{
    if (accepts == m_LightMouseTarget.AcceptsFocus())
        return;
    m_LightMouseTarget.SetAcceptsFocus(accepts);
    // The enter event has already passed when the mouse is over the widget, so the focus it would
    // have given is taken here. Switching acceptance off leaves the present focus where it is.
    if (accepts && m_LightMouseTarget.IsMouseOver())
        SetFocus(true);
}

bool CLightWidget::AcceptsFocus() const
{
    return m_LightMouseTarget.AcceptsFocus();
}

bool CLightWidget::IsMouseOver() const
{
    return m_LightMouseTarget.IsMouseOver();
}

// Tests the widget's own graphics only; the recursive graphics include the children.
bool CLightWidget::HitTest(const C2DPoint& point) const
{
    return GetGraphics().HitTest(point);
}

Core::TIArgEventProvider<const C2DPoint&>& CLightWidget::GetPointEventProvider()
{
    return m_PointEvents;
}

Core::IEventProvider& CLightWidget::GetMouseOverEventProvider()
{
    return m_MouseOverEvents;
}

void CLightWidget::SetHitTestEnabled(bool enabled)
{
    m_HitTestEnabled = enabled;
}

bool CLightWidget::IsHitTestEnabled() const
{
    return m_HitTestEnabled;
}

// --- Invalidation ---------------------------------------------------------------------------------

void CLightWidget::Invalidate(const C2DRectangle& rectangle)
{
    // Without a host or when hidden, the call ends before the listeners are told. An area that was
    // clipped or covered down to zero size also stops the climb here.
    if (rectangle.width == 0 || rectangle.height == 0 || !IsReallyVisible())
        return;
    if (m_Parent != nullptr)
    {
        C2DRectangle area = rectangle;
        // Into the parent's coordinates, then cut to the parent: for a widget at (10, 10) in a
        // 100x100 parent, the area (80, 0) sized 20x20 becomes (90, 10) and is cut to 10x20.
        area += m_Position;
        area = area.Intersect(C2DRectangle(C2DPoint(0, 0), m_Parent->GetSize()));
        // Opaque visible siblings above this widget hide part of the area.
        // Only the nearest ones are looked at: a parent may hold tens of
        // thousands of children, and repainting a little more than is seen
        // costs less than searching them all on every change.
        const std::unique_ptr<Containers::I2WaysIterator<ILightWidget>> siblings(m_Parent->GetChildren());
        // Starts at the topmost sibling and goes down until it meets this widget; those further
        // down lie beneath it and hide nothing. With 100 siblings above, the topmost 64 are looked
        // at.
        siblings->Last();
        int looked = 0;
        for (; !siblings->IsEnd() && &siblings->Get() != this && looked < MaxHidingSiblings;
             siblings->Previous(), ++looked)
        {
            const ILightWidget& sibling = siblings->Get();
            if (!sibling.IsTransparent() && sibling.IsVisible())
                area.Subtract(GetRectangle(sibling));
        }
        // The parent does the same with its own siblings and its own parent, until the root
        // reaches the host.
        m_Parent->Invalidate(area);
    }
    else if (m_Host != nullptr)
    {
        m_Host->Invalidate(rectangle);
    }
    // Listeners get the area as requested, in this widget's coordinates and without the parent's
    // clipping. The recursive graphics mark their buffer stale through this event.
    m_InvalidatedAreaEvents.Notify(rectangle);
    m_InvalidatedEvents.Notify();
}

void CLightWidget::InvalidateAll()
{
    Invalidate(C2DRectangle(C2DPoint(0, 0), GetSize()));
}

Core::IEventProvider& CLightWidget::GetInvalidatedEventProvider()
{
    return m_InvalidatedEvents;
}

Core::TIArgEventProvider<const C2DRectangle&>& CLightWidget::GetInvalidatedAreaEventProvider()
{
    return m_InvalidatedAreaEvents;
}

// --- Cursor, size, targets, coordinates ---------------------------------------------------------

void CLightWidget::SetCursor(const ICursor* cursor)
{
    // Keeps its own copy, so the caller's cursor may go away afterwards. Null leaves the widget
    // without a cursor.
    m_Cursor.reset(cursor != nullptr ? cursor->Clone() : nullptr);
}

ICursor* CLightWidget::GetCursor()
{
    return m_Cursor.get();
}

// Adds up the positions to the root: (5, 5) in a parent at (10, 20) in a root at (100, 0) gives
// (115, 25).
C2DPoint CLightWidget::GetAbsolutePosition() const
{
    C2DPoint position = m_Position;
    for (const ILightWidget* ancestor = m_Parent; ancestor != nullptr; ancestor = ancestor->GetParent())
        position += ancestor->GetPosition();
    return position;
}

void CLightWidget::SetSize(const C2DSize& size)
{
    // The repaint follows from the graphics' size event, to which ConnectGraphics attached
    // InvalidateAll.
    GetGraphics().SetSize(size);
}

C2DSize CLightWidget::GetSize() const
{
    return m_GraphicsDisconnected ? m_SizeAfterDisconnect : GetGraphics().GetSize();
}

Core::IEventProvider& CLightWidget::GetSizeEventProvider()
{
    return m_SizeEvents;
}

IKeyboardTarget& CLightWidget::GetDefaultKeyboardTarget()
{
    return m_DefaultKeyboardTarget;
}

IMouseTarget& CLightWidget::GetDefaultMouseTarget()
{
    return m_DefaultMouseTarget;
}

void CLightWidget::ClientToScreen(C2DPoint& point) const
{
    const IWidget* host = GetHost();
    // Without a host there is no screen position to add, and the point is left unchanged;
    // GetScreenPosition then returns (0, 0).
    if (host == nullptr)
        return;
    point += GetAbsolutePosition();
    point += host->GetScreenPosition();
}

C2DPoint CLightWidget::GetScreenPosition() const
{
    C2DPoint point(0, 0);
    ClientToScreen(point);
    return point;
}

// The part of the widget that its ancestors leave visible, in the coordinates the root is placed
// in; siblings are not considered.
C2DRectangle CLightWidget::GetHostRect() const
{
    C2DRectangle rectangle = GetRectangle(*this);
    for (const ILightWidget* ancestor = m_Parent; ancestor != nullptr; ancestor = ancestor->GetParent())
    {
        // Moves the rectangle into the ancestor's parent, where the ancestor's own rectangle is
        // given too, so the two can be intersected. A 20x20 widget at (90, 0) in a 100x100 parent
        // at (10, 10) moves to (100, 10) and is cut to 10x20.
        rectangle += ancestor->GetPosition();
        rectangle = rectangle.Intersect(GetRectangle(*ancestor));
    }
    return rectangle;
}

} // namespace Orvex::GUI
