#include "Orvex/SkinWidgets/GUISysParamTextEditBox.h"

namespace Orvex::DataModel::GUIWidgets {

CGUISysParamTextEditBox::CGUISysParamTextEditBox(ParamObject& param) : THolder(param), CTextEditBoxBase(&GetHeld())
{
    // A value is worth setting only once the whole number is typed.
    SetChangeOnType(false);
}

CGUISysParamTextEditBox::~CGUISysParamTextEditBox() = default;

} // namespace Orvex::DataModel::GUIWidgets
