/*
 * Carries a widget's state changes over to its native view and falls back on stored values when
 * there is none. The setters for enabled, visible and opacity return early on an unchanged value,
 * so their providers are notified only for a real change. The Sync methods take changes that began
 * in the view: they store and notify but send nothing back to it. GetPosition and GetSize also
 * write what they read into the stored members, and these go on answering after Close.
 */
#include "Orvex/GUI/Core/WidgetRoot.h"

#include "Orvex/GUI/Core/Cursor.h"
#include "Orvex/GUI/Core/NativeWidgetBase.h"
#include "Orvex/GUI/Core/Private/AutoreleasePool.h"
#include "Orvex/GUI/Core/Private/OSXCoordinates.h"
#include "Orvex/GUI/Core/Private/OSXNativeCasts.h"
#include "Orvex/GUI/Core/Private/OSXViews.h"
#include "Orvex/GUI/Core/Private/OSXWidgetObjects.h"
#include "Orvex/GUI/Core/WidgetAdapter.h"
#include "Orvex/GUI/Core/WidgetIterator.h"

#include <algorithm>

namespace Orvex::GUI {

using namespace OSXGUIUtils;

CWidgetRoot::~CWidgetRoot()
{
    // Listeners run while the view and the cursor are still set, but the derived layers are
    // already destroyed, so they must not rely on those.
    m_DestroyProvider.Notify();
    m_View = nullptr;
    delete m_Cursor;
}

void CWidgetRoot::SetEnabled(bool enabled)
{
    if (enabled == m_Enabled)
        return;
    // Stored before the view is told: if the view reports the change back through SyncEnabled, the
    // flag already matches and no second notification goes out. SetVisible keeps the same order
    // for SyncVisible.
    m_Enabled = enabled;
    SetViewEnabled(m_View, enabled);
    m_EnableProvider.Notify();
}

void* CWidgetRoot::GetNativeWindow() const
{
    return ToNativeHandle(GetViewWindow(m_View));
}

void CWidgetRoot::SetVisible(bool visible)
{
    if (visible == m_Visible)
        return;
    m_Visible = visible;
    SetViewVisible(m_View, visible);
    m_VisibilityProvider.Notify();
}

bool CWidgetRoot::IsReallyVisible() const
{
    // A widget without a view counts as visible here, whatever m_Visible says, so InvalidateAll
    // has to test the view separately.
    return m_View == nullptr || IsViewShown(m_View);
}

void CWidgetRoot::SetPosition(const Core::C2DPoint& position)
{
    m_Position = position;
    const Core::C2DPoint current = GetPosition();
    if (position != current && m_View != nullptr)
        SetViewPosition(m_View, position);
    // GetPosition has just overwritten m_Position with the view's old place, so the requested
    // position is stored a second time.
    m_Position = position;
}

void CWidgetRoot::Move(const Core::C2DPoint& offset)
{
    // With a view m_Position is not updated here; the next GetPosition fetches the new place.
    if (m_View != nullptr)
        MoveView(m_View, offset);
    else
        m_Position = Core::C2DPoint(m_Position.x + offset.x, m_Position.y + offset.y);
}

Core::C2DPoint CWidgetRoot::GetPosition() const
{
    if (m_View != nullptr)
        m_Position = OSXGUIUtils::GetViewPosition(m_View);
    return m_Position;
}

void CWidgetRoot::BringToFront()
{
    BringViewToFront(m_View);
}

bool CWidgetRoot::IsTransparent() const
{
    return !IsViewOpaque(m_View);
}

void CWidgetRoot::SetFocus(bool focus)
{
    // Focus is given up only when this widget has it; clearing it regardless would take it from
    // another widget of the same window.
    if (focus)
        SetViewFocus(m_View);
    else if (HasFocus())
        ClearWindowFirstResponder(m_View);
}

bool CWidgetRoot::HasFocus() const
{
    return ViewHasFocus(m_View);
}

void CWidgetRoot::SetOpacity(float opacity)
{
    // Clamping comes before the comparison, so asking for 1.5 when the opacity is already 1
    // neither redraws nor notifies.
    opacity = std::max(std::min(opacity, 1.0f), 0.0f);
    if (!(opacity != m_Opacity))
        return;
    m_Opacity = opacity;
    InvalidateAll();
    m_OpacityProvider.Notify();
}

bool CWidgetRoot::HitTest(const Core::C2DPoint& point) const
{
    return ViewHitTest(m_View, point);
}

void CWidgetRoot::InvalidateAll()
{
    if (m_View != nullptr && IsReallyVisible())
        Invalidate(GetClientRect());
}

void CWidgetRoot::SetCursor(const ICursor* cursor)
{
    delete m_Cursor;
    m_Cursor = cursor != nullptr ? cursor->Clone() : nullptr;
}

IWidget* CWidgetRoot::GetParentWidget()
{
    return WrapNativeView(GetParentView(m_View));
}

void CWidgetRoot::SetParentWidget(IWidget& parent)
{
    if (m_View != nullptr)
        SetViewParent(m_View, ToNativeObject(parent.GetNativeHandle()));
}

Containers::IIterator<IWidget>* CWidgetRoot::NewChildrenIterator()
{
    // The new iterator starts in its end state; the caller must call First before Get.
    return new CWidgetIterator(*this);
}

void CWidgetRoot::PlaceAbove(IWidget& sibling)
{
    PlaceViewAbove(m_View, ToNativeObject(sibling.GetNativeHandle()));
}

Core::C2DPoint CWidgetRoot::GetViewPosition() const
{
    return m_View != nullptr ? OSXGUIUtils::GetViewPosition(m_View) : GetScreenPosition();
}

Core::C2DPoint CWidgetRoot::GetScreenPosition() const
{
    return m_View != nullptr ? GetViewScreenPosition(m_View) : m_Position;
}

void CWidgetRoot::Close()
{
    // The superview may hold the last reference to the view, so the handle must not be used after
    // the removal and is cleared at once.
    RemoveViewFromSuperview(m_View);
    m_View = nullptr;
}

void CWidgetRoot::SetSize(const Core::C2DSize& size)
{
    m_Size = size;
    if (m_View != nullptr && GetViewSize(m_View) != size)
        SetViewSize(m_View, size);
}

Core::C2DSize CWidgetRoot::GetSize() const
{
    if (m_View != nullptr)
        m_Size = GetViewSize(m_View);
    return m_Size;
}

Core::C2DSize CWidgetRoot::GetNativeSize() const
{
    // Unlike GetSize, this leaves the stored size as it is.
    return m_View != nullptr ? GetViewSize(m_View) : m_Size;
}

Core::C2DRectangle CWidgetRoot::GetClientRect() const
{
    return Core::C2DRectangle(Core::C2DPoint(0, 0), GetNativeSize());
}

void CWidgetRoot::SyncVisible(bool visible)
{
    if (visible == m_Visible)
        return;
    m_Visible = visible;
    m_VisibilityProvider.Notify();
}

void CWidgetRoot::SyncEnabled(bool enabled)
{
    if (enabled == m_Enabled)
        return;
    m_Enabled = enabled;
    m_EnableProvider.Notify();
}

IWidget* GetWidgetFromNativeView(void* view)
{
    CWidgetBase* widget = GetWidgetBaseFromView(ToNativeObject(view));
    return widget != nullptr ? static_cast<IWidget*>(widget) : nullptr;
}

} // namespace Orvex::GUI
