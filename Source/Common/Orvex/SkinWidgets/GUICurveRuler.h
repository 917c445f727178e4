#pragma once

#include "Orvex/DataModel/Controls/CurveViewer.h"
#include "Orvex/GUI/Core/LightWidget.h"
#include "Orvex/SkinWidgets/GUIRulerGraphics.h"

namespace Orvex::DataModel::GUIWidgets {

/// Value labels along one axis of a curve, placed as the curve's own viewer
/// maps that axis: the x axis in a row, the y axis in a column. It takes no
/// input. The skins' rulers are `CGUIXCurveRuler` and `CGUIYCurveRuler`.
/// Thread: the GUI thread. Real-time safe: no.
/// Ownership: the curve is borrowed and must outlive the widget or be
/// replaced first (`GetViewer().Connect`); viewer and drawer are the widget's.
class CGUICurveRuler : public GUI::CLightWidget
{
public:
    ~CGUICurveRuler() override;

    using CLightWidget::GetGraphics;
    CGUIRulerGraphics& GetGraphics() override { return m_Graphics; }
    Controls::CCurveViewer& GetViewer() { return m_Viewer; }

protected:
    enum EAxis
    {
        XAxis,
        YAxis
    };
    CGUICurveRuler(ConstCurveObject& curve, EAxis axis);

private:
    Controls::CCurveViewer m_Viewer;
    CGUIRulerGraphics m_Graphics;
};

} // namespace Orvex::DataModel::GUIWidgets
