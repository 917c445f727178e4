/*
 * Attaches a bar drawer that reads the parameter viewer and the widget's own state.
 */
#include "Orvex/SkinWidgets/GUIImageParamLinearMeter.h"

namespace Orvex::DataModel::GUIWidgets {

CGUIImageParamLinearMeter::CGUIImageParamLinearMeter(Controls::ConstParamObject& param) : m_Viewer(param)
{
    SetHitTestEnabled(false);
    ConnectGraphics();
}

CGUIImageParamLinearMeter::~CGUIImageParamLinearMeter()
{
    // Comes before m_Graphics and the m_Viewer it refers to are destroyed.
    DisconnectGraphics();
}

} // namespace Orvex::DataModel::GUIWidgets
