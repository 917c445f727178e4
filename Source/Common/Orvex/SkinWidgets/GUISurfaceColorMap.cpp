/*
 * Shows a surface through a drawer fed by its viewer, with graphics connected from construction to
 * destruction.
 */
#include "Orvex/SkinWidgets/GUISurfaceColorMap.h"

namespace Orvex::DataModel::GUIWidgets {

CGUISurfaceColorMap::CGUISurfaceColorMap(Controls::ConstSurfaceObject& surface) : m_Viewer(surface)
{
    SetHitTestEnabled(false);
    ConnectGraphics();
}

CGUISurfaceColorMap::~CGUISurfaceColorMap()
{
    DisconnectGraphics();
}

} // namespace Orvex::DataModel::GUIWidgets
