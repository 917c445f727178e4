#include "Orvex/GUI/LayoutCells/WidgetLayoutCell.h"

#include "Orvex/GUI/Core/Widget.h"

namespace Orvex::GUI {

CWidgetLayoutCell::CWidgetLayoutCell(IWidget& widget, int hMargin, int vMargin, int spacing,
                                     Layout::ELayoutType type)
    : CBaseWidgetLayoutCell(widget, widget.GetSize(), 0, 0, 0, Layout::VerticalLayout), m_Widget(widget),
      m_Inner(0, 0, hMargin, vMargin, spacing, type)
{
    // The children start at the client area's corner, whatever the outer
    // group's alignment.
    const Core::C2DRectangle client = widget.GetClientRect();
    Layout::CLayoutOptions options;
    options.SetHPosition(client.x);
    options.SetVPosition(client.y);
    CGroupLayoutCell::AddCell(&m_Inner, options, false);
}

CWidgetLayoutCell::~CWidgetLayoutCell()
{
    // The inner group leaves the outer one before it goes, and without a new
    // measure: the widget may be gone already. So this cell's own switch
    // alone, not the group's, which would reach into the inner cells too.
    CLayoutCell::SetAutoUpdate(false); // NOLINT(bugprone-parent-virtual-call)
    CGroupLayoutCell::RemoveCell(&m_Inner, false);
}

Layout::ILayoutOptions* CWidgetLayoutCell::AddCell(Layout::ILayoutCell* cell, const Layout::CLayoutOptions& options,
                                                   bool owned)
{
    return m_Inner.AddCell(cell, options, owned);
}

void CWidgetLayoutCell::RemoveCell(Layout::ILayoutCell* cell, bool deleteIfOwned)
{
    m_Inner.RemoveCell(cell, deleteIfOwned);
}

void CWidgetLayoutCell::SetInsertionPoint(Layout::ILayoutCell* after)
{
    m_Inner.SetInsertionPoint(after);
}

Layout::ILayoutCell* CWidgetLayoutCell::GetInsertionPoint()
{
    return m_Inner.GetInsertionPoint();
}

void CWidgetLayoutCell::RemoveAllCells()
{
    m_Inner.RemoveAllCells();
}

void CWidgetLayoutCell::SetInternalAlignment(Core::Align::EHAlign hAlign, Core::Align::EVAlign vAlign)
{
    m_Inner.SetInternalAlignment(hAlign, vAlign);
}

void CWidgetLayoutCell::SetInternalHAlign(Core::Align::EHAlign align)
{
    m_Inner.SetInternalHAlign(align);
}

Core::Align::EHAlign CWidgetLayoutCell::GetInternalHAlign() const
{
    return m_Inner.GetInternalHAlign();
}

void CWidgetLayoutCell::SetInternalVAlign(Core::Align::EVAlign align)
{
    m_Inner.SetInternalVAlign(align);
}

Core::Align::EVAlign CWidgetLayoutCell::GetInternalVAlign() const
{
    return m_Inner.GetInternalVAlign();
}

void CWidgetLayoutCell::RemoveChildCell(Layout::ILayoutCell* cell)
{
    m_Inner.RemoveCell(cell, true);
}

void CWidgetLayoutCell::ComputeSize()
{
    TakeFixedSize(m_Widget.GetSize());
    CGroupLayoutCell::ComputeSize();
    // The measured content starts at the client origin already; what the
    // widget has outside its client area is added once per measure.
    const Core::C2DRectangle client = m_Widget.GetClientRect();
    const Core::C2DSize widgetSize = m_Widget.GetSize();
    Core::C2DSize size = GetSize();
    if (GetAutoWidth())
        size.width += widgetSize.width - client.width - client.x;
    if (GetAutoHeight())
        size.height += widgetSize.height - client.height - client.y;
    SetSize(size);
}

void CWidgetLayoutCell::SetPosition(const Core::C2DPoint& position)
{
    ShowWidget();
    Core::C2DPoint at = position;
    if (m_Widget.GetNativeHandle() != nullptr && m_Origin != nullptr)
        at += m_Origin->GetAbsolutePosition();
    if (IWidget* parent = m_Widget.GetParentWidget())
    {
        const Core::C2DRectangle client = parent->GetClientRect();
        at.x -= client.x;
        at.y -= client.y;
    }
    m_Widget.SetPosition(at);
    m_Widget.SetSize(GetSize());
    m_Inner.SetSize(m_Widget.GetNativeSize());
    // The children are placed in the widget's own coordinates; the cell keeps
    // the position it was given.
    CGroupLayoutCell::SetPosition(Core::C2DPoint(0, 0));
    StorePosition(position);
}

} // namespace Orvex::GUI
