#include "Orvex/SkinWidgets/GUIParamMouseCoordinates.h"

namespace Orvex::DataModel::GUIWidgets {

// The drawer never asks for a redraw, so the pad does not listen to it.
CGUIParamMouseCoordinates::CGUIParamMouseCoordinates(Controls::ParamObject& x, Controls::ParamObject& y)
    : m_XControl(x), m_YControl(y)
{
}

CGUIParamMouseCoordinates::~CGUIParamMouseCoordinates()
{
    // Keeps the last size for the base, which outlives the drawer.
    DisconnectGraphics();
}

} // namespace Orvex::DataModel::GUIWidgets
