/*
 * Attaches a grid drawer that reads both axis mappings of one curve viewer.
 */
#include "Orvex/SkinWidgets/GUICurveGridViewer.h"

namespace Orvex::DataModel::GUIWidgets {

CGUICurveGridViewer::CGUICurveGridViewer(ConstCurveObject& curve) : m_Viewer(curve)
{
    ConnectGraphics();
    SetHitTestEnabled(false);
}

CGUICurveGridViewer::~CGUICurveGridViewer()
{
    // Detaches while m_Graphics still exists.
    DisconnectGraphics();
}

} // namespace Orvex::DataModel::GUIWidgets
