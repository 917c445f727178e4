/*
 * Binds the six parameters to their controls and keeps the drawer connected for as long as the
 * selector lives.
 */
#include "Orvex/SkinWidgets/GUIXYZoomSelector.h"

namespace Orvex::DataModel::GUIWidgets {

CGUIXYZoomSelector::CGUIXYZoomSelector(Controls::ParamObject& x, Controls::ParamObject& y,
                                       Controls::ParamObject& xZoom, Controls::ParamObject& xOffset,
                                       Controls::ParamObject& yZoom, Controls::ParamObject& yOffset)
    : m_XControl(x), m_YControl(y), m_XZoomControl(xZoom), m_YZoomControl(yZoom), m_XOffsetControl(xOffset),
      m_YOffsetControl(yOffset)
{
    ConnectGraphics();
}

CGUIXYZoomSelector::~CGUIXYZoomSelector()
{
    // Done here because m_Graphics is destroyed right after this body, before the base class.
    DisconnectGraphics();
}

} // namespace Orvex::DataModel::GUIWidgets
