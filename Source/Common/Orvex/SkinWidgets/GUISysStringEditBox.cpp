/*
 * The holder base builds the string control before the native field that is given its address.
 */
#include "Orvex/SkinWidgets/GUISysStringEditBox.h"

namespace Orvex::DataModel::GUIWidgets {

CGUISysStringEditBox::CGUISysStringEditBox(StringObject& string) : THolder(string), CTextEditBoxBase(&GetHeld())
{
    SetChangeOnType(true);
}

CGUISysStringEditBox::~CGUISysStringEditBox() = default;

} // namespace Orvex::DataModel::GUIWidgets
