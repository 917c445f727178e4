#pragma once

#include "Orvex/DataModel/Controls/CurveViewer.h"
#include "Orvex/DataModel/GUIWidgets/GUIRulerGraphics.h"
#include "Orvex/GUI/LightWidget.h"

namespace Orvex::DataModel::GUIWidgets {

/// Value labels along the x axis of a curve (the skin's CURVE_XSCALE): a row of labels
/// placed as the curve's own viewer maps that axis. It takes no input.
/// Thread: the GUI thread. Real-time safe: no.
/// Ownership: the curve is borrowed and must outlive the widget or be
/// replaced first (`GetViewer().Connect`); viewer and drawer are the widget's.
class CGUIXCurveRuler : public GUI::CLightWidget
{
public:
    explicit CGUIXCurveRuler(ConstCurveObject& curve);
    ~CGUIXCurveRuler() override;

    using CLightWidget::GetGraphics;
    CGUIRulerGraphics& GetGraphics() override { return m_Graphics; }
    Controls::CCurveViewer& GetViewer() { return m_Viewer; }

private:
    Controls::CCurveViewer m_Viewer;
    CGUIRulerGraphics m_Graphics{&m_Viewer.GetXConfig()};
};

} // namespace Orvex::DataModel::GUIWidgets
