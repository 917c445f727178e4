/*
 * The viewer's holder is the first base, so the tooltip base receives a viewer already built.
 */
#include "Orvex/SkinWidgets/GUISysStringTooltip.h"

namespace Orvex::DataModel::GUIWidgets {

CGUISysStringTooltip::CGUISysStringTooltip(ConstStringObject& string, bool)
    : THolder(string), CTooltipBase(GetHeld())
{
}

CGUISysStringTooltip::~CGUISysStringTooltip() = default;

} // namespace Orvex::DataModel::GUIWidgets
