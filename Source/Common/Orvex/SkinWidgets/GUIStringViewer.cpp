/*
 * Binds a borrowed string to a text drawer through a viewer, with graphics connected from
 * construction to destruction.
 */
#include "Orvex/SkinWidgets/GUIStringViewer.h"

namespace Orvex::DataModel::GUIWidgets {

CGUIStringViewer::CGUIStringViewer(ConstStringObject& string, bool transparent) : m_Viewer(string)
{
    m_TextDrawer.SetTransparent(transparent);
    ConnectGraphics();
}

CGUIStringViewer::~CGUIStringViewer()
{
    DisconnectGraphics();
}

} // namespace Orvex::DataModel::GUIWidgets
