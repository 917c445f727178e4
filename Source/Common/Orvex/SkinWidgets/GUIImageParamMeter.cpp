/*
 * Attaches a film-strip drawer fed by the parameter viewer and the inactive state.
 */
#include "Orvex/SkinWidgets/GUIImageParamMeter.h"

namespace Orvex::DataModel::GUIWidgets {

CGUIImageParamMeter::CGUIImageParamMeter(Controls::ConstParamObject& param) : m_Viewer(param)
{
    ConnectGraphics();
    SetHitTestEnabled(false);
}

CGUIImageParamMeter::~CGUIImageParamMeter()
{
    // The drawer is detached before its members go.
    DisconnectGraphics();
}

} // namespace Orvex::DataModel::GUIWidgets
