#pragma once

#include "Orvex/Core/Holder.h"
#include "Orvex/DataModel/Controls/StringControl.h"
#include "Orvex/GUI/Core/Widgets/TextEditBoxBase.h"

namespace Orvex::DataModel::GUIWidgets {

/// A native text field that edits a string object: the string takes the text
/// at every change while the user types and once more when the editing ends,
/// and is captured from the first change to the end of the editing. Changes
/// of the string from elsewhere show at once. The skin's TEXT_EDIT_BOX and
/// the string fine-edit dialog use the box.
/// Thread: the GUI thread. Real-time safe: no.
/// Ownership: the string is borrowed and must outlive the box or be replaced
/// first (`GetStringControl().Connect`); the string control is the box's and
/// outlives its native part.
class CGUISysStringEditBox : public Core::THolder<Controls::CStringControl, 0>, public GUI::Widgets::CTextEditBoxBase
{
public:
    explicit CGUISysStringEditBox(StringObject& string);
    ~CGUISysStringEditBox() override;

    Controls::CStringControl& GetStringControl() { return GetHeld(); }
};

} // namespace Orvex::DataModel::GUIWidgets
