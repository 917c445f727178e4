/*
 * Ties a ruler's drawing to its widget's lifetime and turns hit testing off.
 */
#include "Orvex/SkinWidgets/GUIRuler.h"

namespace Orvex::DataModel::GUIWidgets {

CGUIRuler::CGUIRuler(Objects::IConstParamInfo& info) : m_Config(info)
{
    ConnectGraphics();
    SetHitTestEnabled(false);
}

CGUIRuler::~CGUIRuler()
{
    DisconnectGraphics();
}

} // namespace Orvex::DataModel::GUIWidgets
