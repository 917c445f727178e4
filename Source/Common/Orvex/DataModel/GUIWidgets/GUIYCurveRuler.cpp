/*
 * Sets up a curve ruler with orientation 1 and no hit testing, its graphics connected until the
 * destructor body runs.
 */
#include "Orvex/DataModel/GUIWidgets/GUIYCurveRuler.h"

namespace Orvex::DataModel::GUIWidgets {

CGUIYCurveRuler::CGUIYCurveRuler(ConstCurveObject& curve) : m_Viewer(curve)
{
    m_Graphics.SetOrientation(1);
    SetHitTestEnabled(false);
    ConnectGraphics();
}

CGUIYCurveRuler::~CGUIYCurveRuler()
{
    DisconnectGraphics();
}

} // namespace Orvex::DataModel::GUIWidgets
