/*
 * Keeps one cell's size, position, visibility and dirty mark, and passes layout changes up to its
 * parent. InvalidateLayout marks the cell and, with auto-update on, measures it and then either
 * leaves placing to the parent or places the cell itself. Arrange and Update measure and place on
 * request.
 */
#include "Orvex/Layout/LayoutCell.h"

#include "Orvex/Layout/BaseGroupLayoutCell.h"

namespace Orvex::Layout {

CLayoutCell::CLayoutCell()
{
    m_Dirty.SetDirty();
}

CLayoutCell::~CLayoutCell()
{
    // A group keeps a pointer to each child: leaving it here is what keeps the
    // group from laying out a destroyed cell.
    DetachFromParent();
}

void CLayoutCell::SetSize(const Core::C2DSize& size)
{
    if (!(size != m_Size))
        return;
    m_Size = size;
    m_Dirty.SetDirty();
    m_SizeEvent.Notify();
}

void CLayoutCell::Arrange(const Core::C2DPoint& position)
{
    ComputeSize();
    SetPosition(position);
}

void CLayoutCell::Update()
{
    const Core::C2DPoint position = m_Position;
    Arrange(position);
}

void CLayoutCell::DetachFromParent()
{
    IGroupLayoutCell* parent = m_Parent;
    if (parent == nullptr)
        return;
    // Cleared before the call, so that a detach reached again from RemoveCell finds no parent and
    // stops.
    m_Parent = nullptr;
    parent->RemoveCell(this, false);
}

void CLayoutCell::SetVisible(bool visible)
{
    if (visible == m_Visible)
        return;
    m_Visible = visible;
    m_VisibilityChanged = true;
    InvalidateLayout();
}

bool CLayoutCell::IsShown() const
{
    if (!m_Visible)
        return false;
    return m_Parent == nullptr || m_Parent->IsShown();
}

void CLayoutCell::SetAutoUpdate(bool autoUpdate)
{
    m_AutoUpdate = autoUpdate;
    if (m_AutoUpdate && m_Dirty.IsDirty())
        InvalidateLayout();
}

void CLayoutCell::InvalidateLayout()
{
    m_Dirty.SetDirty();
    if (!m_AutoUpdate)
        return;
    const Core::C2DSize previousSize = m_Size;
    ComputeSize();
    // A new size or visibility can move the neighbours, so the parent lays out again; otherwise
    // the cell's own position still holds.
    if ((m_VisibilityChanged || m_Size != previousSize) && m_Parent != nullptr)
        m_Parent->InvalidateLayout();
    else
        SetPosition(m_Position);
    m_VisibilityChanged = false;
}

} // namespace Orvex::Layout
