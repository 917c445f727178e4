/*
 * The holder base comes first, so the viewer exists before the tooltip base takes it.
 */
#include "Orvex/SkinWidgets/GUISysParamTooltip.h"

namespace Orvex::DataModel::GUIWidgets {

CGUISysParamTooltip::CGUISysParamTooltip(ConstParamObject& param, bool) : THolder(param), CTooltipBase(GetHeld())
{
}

CGUISysParamTooltip::~CGUISysParamTooltip() = default;

} // namespace Orvex::DataModel::GUIWidgets
