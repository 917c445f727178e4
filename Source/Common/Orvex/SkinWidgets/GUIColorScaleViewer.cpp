/*
 * Ties the legend's drawer to the widget for its whole life.
 */
#include "Orvex/SkinWidgets/GUIColorScaleViewer.h"

namespace Orvex::DataModel::GUIWidgets {

CGUIColorScaleViewer::CGUIColorScaleViewer(Objects::IConstParamInfo& info) : m_Config(info)
{
    ConnectGraphics();
    SetHitTestEnabled(false);
}

CGUIColorScaleViewer::~CGUIColorScaleViewer()
{
    // Done here because m_Graphics is destroyed after this body.
    DisconnectGraphics();
}

} // namespace Orvex::DataModel::GUIWidgets
