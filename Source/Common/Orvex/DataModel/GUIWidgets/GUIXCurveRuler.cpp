/*
 * Connects the x ruler's graphics on construction and disconnects them in the destructor body,
 * while `m_Graphics` still exists.
 */
#include "Orvex/DataModel/GUIWidgets/GUIXCurveRuler.h"

namespace Orvex::DataModel::GUIWidgets {

CGUIXCurveRuler::CGUIXCurveRuler(ConstCurveObject& curve) : m_Viewer(curve)
{
    m_Graphics.SetOrientation(0);
    SetHitTestEnabled(false);
    ConnectGraphics();
}

CGUIXCurveRuler::~CGUIXCurveRuler()
{
    DisconnectGraphics();
}

} // namespace Orvex::DataModel::GUIWidgets
