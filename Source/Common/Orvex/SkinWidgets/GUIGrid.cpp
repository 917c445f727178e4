/*
 * Builds two independent axis mappings, one per description, and attaches the grid drawn from
 * them.
 */
#include "Orvex/SkinWidgets/GUIGrid.h"

namespace Orvex::DataModel::GUIWidgets {

CGUIGrid::CGUIGrid(Objects::IConstParamInfo& xInfo, Objects::IConstParamInfo& yInfo)
    : m_XConfig(xInfo), m_YConfig(yInfo)
{
    ConnectGraphics();
    SetHitTestEnabled(false);
}

CGUIGrid::~CGUIGrid()
{
    // Must precede the destruction of m_Graphics.
    DisconnectGraphics();
}

} // namespace Orvex::DataModel::GUIWidgets
