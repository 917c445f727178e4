#pragma once

#include "Orvex/SkinWidgets/GUISysFineEditDialog.h"
#include "Orvex/SkinWidgets/GUISysStringEditBox.h"

namespace Orvex::DataModel::GUIWidgets {

/// The fine-edit dialog of a string (a TEXT_FIELD's): one string edit box,
/// which writes the string at every keystroke while the panel is open.
/// Thread: the GUI thread. Real-time safe: no.
/// Ownership: the string is borrowed and must outlive the dialog.
class CGUISysStringFineEditDialog : public TGUISysFineEditDialog<CGUISysStringEditBox>
{
public:
    explicit CGUISysStringFineEditDialog(StringObject& string) : TGUISysFineEditDialog(string, string) {}

protected:
    const char* GetEditedName() override { return GetEditBox().GetStringControl().GetConstInfo().GetName(); }
};

} // namespace Orvex::DataModel::GUIWidgets
