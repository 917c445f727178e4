/*
 * Picks one axis mapping of the curve viewer and lays the labels out to match.
 */
#include "Orvex/SkinWidgets/GUICurveRuler.h"

namespace Orvex::DataModel::GUIWidgets {

// m_Viewer must stay declared before m_Graphics, which takes its mapping's address.
CGUICurveRuler::CGUICurveRuler(ConstCurveObject& curve, EAxis axis)
    : m_Viewer(curve), m_Graphics(axis == XAxis ? &m_Viewer.GetXConfig() : &m_Viewer.GetYConfig())
{
    m_Graphics.SetOrientation(axis == XAxis ? 0 : 1);
    SetHitTestEnabled(false);
    ConnectGraphics();
}

CGUICurveRuler::~CGUICurveRuler()
{
    DisconnectGraphics();
}

} // namespace Orvex::DataModel::GUIWidgets
