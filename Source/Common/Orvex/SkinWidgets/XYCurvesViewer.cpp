/*
 * Ties the two-curve figure to a widget: construction connects its graphics, destruction
 * disconnects them while the members still exist.
 */
#include "Orvex/SkinWidgets/XYCurvesViewer.h"

namespace Orvex::DataModel::GUIWidgets {

CXYCurvesViewer::CXYCurvesViewer(Controls::ConstCurveObject& xCurve, Controls::ConstCurveObject& yCurve)
    : m_XViewer(xCurve), m_YViewer(yCurve)
{
    ConnectGraphics();
    SetHitTestEnabled(false);
}

CXYCurvesViewer::~CXYCurvesViewer()
{
    DisconnectGraphics();
}

} // namespace Orvex::DataModel::GUIWidgets
