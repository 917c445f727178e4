#include "Orvex/GUI/LayoutCells/BaseWidgetLayoutCell.h"

#include "Orvex/GUI/Core/Object.h"

namespace Orvex::GUI {

CBaseWidgetLayoutCell::CBaseWidgetLayoutCell(IObject& widget, const Core::C2DSize& fixedSize, int hMargin,
                                             int vMargin, int spacing, Layout::ELayoutType type)
    : CGroupLayoutCell(fixedSize.width, fixedSize.height, hMargin, vMargin, spacing, type), m_Widget(widget),
      m_WidgetVisible(widget.IsVisible())
{
    SetAutoSize(false);
}

void CBaseWidgetLayoutCell::SetFixedSize(const Core::C2DSize& size)
{
    // Taken before the group stores it: with auto-update on, storing measures
    // the cell again, and that measure must not take the widget's size back.
    m_FixedSizeTaken = true;
    CGroupLayoutCell::SetFixedSize(size);
}

void CBaseWidgetLayoutCell::SetWidgetVisible(bool visible)
{
    m_WidgetVisible = visible;
    ShowWidget();
}

void CBaseWidgetLayoutCell::TakeFixedSize(const Core::C2DSize& widgetSize)
{
    if (!m_FixedSizeTaken)
        SetFixedSize(widgetSize);
}

void CBaseWidgetLayoutCell::ShowWidget()
{
    m_Widget.SetVisible(m_WidgetVisible && IsShown());
}

} // namespace Orvex::GUI
