#pragma once

#include "Orvex/Core/Holder.h"
#include "Orvex/DataModel/Controls/ParamTextControl.h"
#include "Orvex/GUI/Core/Widgets/TextEditBoxBase.h"

namespace Orvex::DataModel::GUIWidgets {

/// A native text field that shows a parameter as its formatted text and turns
/// what the user typed back into a value when the editing ends (Return, Tab or
/// the field losing the keyboard focus): the number the text starts with,
/// limited to the parameter's range; a text without a number, or "nan",
/// leaves the value alone. Either way the field then shows the formatted
/// value. Escape puts back the text the editing began with.
/// The converter of the text (content, value format, suffix, digits) is the
/// text control's (`GetTextControl().GetConverter()`); the skin's
/// PARAM_TEXT_EDIT_BOX, the settings pages and the parameter fine-edit dialog
/// use the box.
/// Thread: the GUI thread. Real-time safe: no.
/// Ownership: the parameter is borrowed and must outlive the box or be
/// replaced first (`GetTextControl().Connect`); the text control is the box's
/// and outlives its native part.
class CGUISysParamTextEditBox : public Core::THolder<Controls::CParamTextControl, 0>,
                                public GUI::Widgets::CTextEditBoxBase
{
public:
    explicit CGUISysParamTextEditBox(ParamObject& param);
    ~CGUISysParamTextEditBox() override;

    Controls::CParamTextControl& GetTextControl() { return GetHeld(); }
};

} // namespace Orvex::DataModel::GUIWidgets
