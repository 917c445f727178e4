#pragma once

#include "Orvex/DataModel/Controls/CurveViewer.h"
#include "Orvex/GUI/Core/LightWidget.h"
#include "Orvex/SkinWidgets/XYCurvesGraphics.h"

namespace Orvex::DataModel::GUIWidgets {

/// A display-only parametric figure of two curves (`CXYCurvesGraphics`); the
/// mouse passes through it to what lies beneath.
/// Thread: the GUI thread. Real-time safe: no.
/// Ownership: the curves are borrowed; each outlives the widget or is replaced
/// through its viewer's `Connect` first.
class CXYCurvesViewer : public GUI::CLightWidget
{
public:
    CXYCurvesViewer(Controls::ConstCurveObject& xCurve, Controls::ConstCurveObject& yCurve);
    ~CXYCurvesViewer() override;

    using CLightWidget::GetGraphics;
    CXYCurvesGraphics& GetGraphics() override { return m_Graphics; }
    /// The bindings of the horizontal and the vertical curve, also the skin's
    /// connections to the curves it names.
    Controls::CCurveViewer& GetXViewer() { return m_XViewer; }
    Controls::CCurveViewer& GetYViewer() { return m_YViewer; }

private:
    Controls::CCurveViewer m_XViewer;
    Controls::CCurveViewer m_YViewer;
    CXYCurvesGraphics m_Graphics{m_XViewer, m_YViewer};
};

} // namespace Orvex::DataModel::GUIWidgets
