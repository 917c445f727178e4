#pragma once

#include "Orvex/DataModel/Controls/CurveViewer.h"
#include "Orvex/GUI/Core/LightWidget.h"
#include "Orvex/SkinWidgets/CurveGraphics.h"

namespace Orvex::DataModel::GUIWidgets {

/// A curve graph (the skin's CURVE_GRAPH): a curve of the model drawn through
/// its viewer's axis mappings. It takes no input: the mouse goes to whatever
/// lies beneath it.
/// Thread: the GUI thread. Real-time safe: no.
/// Ownership: the curve is borrowed and must outlive the widget or be
/// replaced first (`GetViewer().Connect`); viewer and drawer are the widget's.
class CGUICurveViewer : public GUI::CLightWidget
{
public:
    explicit CGUICurveViewer(ConstCurveObject& curve);
    ~CGUICurveViewer() override;

    using CLightWidget::GetGraphics;
    /// Colour, pen, style, anti-aliasing and sample rate are set here.
    CCurveGraphics& GetGraphics() override { return m_Graphics; }
    /// The binding to the curve, its axis mappings and the orientation.
    Controls::CCurveViewer& GetViewer() { return m_Viewer; }

private:
    Controls::CCurveViewer m_Viewer;
    CCurveGraphics m_Graphics{&m_Viewer};
};

} // namespace Orvex::DataModel::GUIWidgets
