#pragma once

#include "Orvex/GUI/LayoutCells/BaseWidgetLayoutCell.h"

namespace Orvex::GUI {

class ILightWidget;

/// The layout leaf of a light widget: placing the cell moves the widget in
/// its parent, gives its drawing the cell's size, shows or hides it with the
/// cell, and lays out the cell's own children in the widget's coordinates
/// (the children's widgets are the light widget's children). Margins, spacing
/// and layout type are the cell's, for those children.
/// Thread: GUI. Real-time safe: no.
/// Ownership: the widget is borrowed; child cells added with ownership go with
/// the cell.
class CLightWidgetLayoutCell : public CBaseWidgetLayoutCell
{
public:
    /// Margins and spacing in pixels.
    CLightWidgetLayoutCell(ILightWidget& widget, int hMargin, int vMargin, int spacing, Layout::ELayoutType type);

    /// The drawing's size at the first measure, else the fixed size; with
    /// automatic size, the children's.
    void ComputeSize() override;
    /// `position` is in the coordinates of the widget's parent.
    void SetPosition(const Core::C2DPoint& position) override;

private:
    ILightWidget& m_Widget;
};

} // namespace Orvex::GUI
