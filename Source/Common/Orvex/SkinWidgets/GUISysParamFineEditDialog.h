#pragma once

#include "Orvex/Core/Command.h"
#include "Orvex/DataModel/Controls/ParamControl.h"
#include "Orvex/GUI/Core/LightWidgetAdapter.h"
#include "Orvex/SkinWidgets/GUIParamTextWidget.h"
#include "Orvex/SkinWidgets/GUISysFineEditDialog.h"
#include "Orvex/SkinWidgets/GUISysParamTextEditBox.h"

namespace Orvex::DataModel::GUIWidgets {

/// The fine-edit dialog of a parameter that a knob, slider or pad controls:
/// the bare number, six decimals for a continuous parameter and one for the
/// other types, with the parameter's unit right of it. The typed value lands
/// in the parameter once, when the box's editing ends. The dialog captures
/// through the opener's control, and while it exists it follows that control
/// to another parameter (field and unit; the title stays).
/// Thread: the GUI thread. Real-time safe: no.
/// Ownership: the opener's control is borrowed and must outlive the dialog.
class CGUISysParamFineEditDialog : public TGUISysFineEditDialog<CGUISysParamTextEditBox>
{
public:
    explicit CGUISysParamFineEditDialog(Controls::IParamControl& paramControl);
    ~CGUISysParamFineEditDialog() override;

    CGUIParamTextWidget& GetUnitLabel() { return m_UnitLabel; }

protected:
    const char* GetEditedName() override;
    void PrepareEditBox() override;
    void AddContent(GUI::IWidget& content, GUI::CWidgetLayoutCell& contentCell) override;

private:
    void Reconnect();

    CGUIParamTextWidget m_UnitLabel;
    GUI::CLightWidgetAdapter m_UnitLabelHost{m_UnitLabel, false};
    Core::TCommand<CGUISysParamFineEditDialog> m_ReconnectCommand{this, &CGUISysParamFineEditDialog::Reconnect};
    Controls::IParamControl& m_ParamControl;
};

} // namespace Orvex::DataModel::GUIWidgets
