/*
 * Couples the curve drawer to the widget from construction to destruction.
 */
#include "Orvex/SkinWidgets/GUICurveViewer.h"

namespace Orvex::DataModel::GUIWidgets {

CGUICurveViewer::CGUICurveViewer(ConstCurveObject& curve) : m_Viewer(curve)
{
    ConnectGraphics();
    SetHitTestEnabled(false);
}

CGUICurveViewer::~CGUICurveViewer()
{
    // m_Graphics and m_Viewer are still alive here.
    DisconnectGraphics();
}

} // namespace Orvex::DataModel::GUIWidgets
