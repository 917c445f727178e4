#pragma once

#include "Orvex/DataModel/Controls/CurveViewer.h"
#include "Orvex/GUI/Core/LightWidget.h"
#include "Orvex/SkinWidgets/GridGraphics.h"

namespace Orvex::DataModel::GUIWidgets {

/// A grid over the axes of a curve (the skin's CURVE_GRID), matching a curve
/// graph of the same curve and mappings laid over it. It takes no input.
/// Thread: the GUI thread. Real-time safe: no.
/// Ownership: the curve is borrowed and must outlive the widget or be
/// replaced first (`GetViewer().Connect`); viewer and drawer are the widget's.
class CGUICurveGridViewer : public GUI::CLightWidget
{
public:
    explicit CGUICurveGridViewer(ConstCurveObject& curve);
    ~CGUICurveGridViewer() override;

    using CLightWidget::GetGraphics;
    CGridGraphics& GetGraphics() override { return m_Graphics; }
    Controls::CCurveViewer& GetViewer() { return m_Viewer; }

private:
    Controls::CCurveViewer m_Viewer;
    CGridGraphics m_Graphics{&m_Viewer.GetXConfig(), &m_Viewer.GetYConfig()};
};

} // namespace Orvex::DataModel::GUIWidgets
