#include "Orvex/GUI/LayoutCells/LightWidgetLayoutCell.h"

#include "Orvex/GUI/Core/LightWidget.h"

namespace Orvex::GUI {

CLightWidgetLayoutCell::CLightWidgetLayoutCell(ILightWidget& widget, int hMargin, int vMargin, int spacing,
                                               Layout::ELayoutType type)
    : CBaseWidgetLayoutCell(widget, widget.GetGraphics().GetSize(), hMargin, vMargin, spacing, type),
      m_Widget(widget)
{
}

void CLightWidgetLayoutCell::ComputeSize()
{
    TakeFixedSize(m_Widget.GetGraphics().GetSize());
    CGroupLayoutCell::ComputeSize();
}

void CLightWidgetLayoutCell::SetPosition(const Core::C2DPoint& position)
{
    ShowWidget();
    m_Widget.SetPosition(position);
    m_Widget.GetGraphics().SetSize(GetSize());
    // The children are placed in the widget's own coordinates; the cell keeps
    // the position it was given.
    CGroupLayoutCell::SetPosition(Core::C2DPoint(0, 0));
    StorePosition(position);
}

} // namespace Orvex::GUI
