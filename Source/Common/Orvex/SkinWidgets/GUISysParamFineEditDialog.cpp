/*
 * Fits the shared fine-edit dialog to a parameter, with its value in the edit box and its unit in
 * a label to the right. While the panel opens, the base asks for the name, prepares the box and
 * then adds the label. A change of parameter info rebinds both texts to the control's current
 * object.
 */
#include "Orvex/SkinWidgets/GUISysParamFineEditDialog.h"

namespace Orvex::DataModel::GUIWidgets {

CGUISysParamFineEditDialog::CGUISysParamFineEditDialog(Controls::IParamControl& paramControl)
    : TGUISysFineEditDialog(paramControl.GetObject(), paramControl), m_UnitLabel(paramControl.GetObject()),
      m_ParamControl(paramControl)
{
    m_ParamControl.GetParamInfoChangedEventProvider().AddListener(m_ReconnectCommand);
}

CGUISysParamFineEditDialog::~CGUISysParamFineEditDialog()
{
    m_ParamControl.GetParamInfoChangedEventProvider().RemoveListener(&m_ReconnectCommand);
}

const char* CGUISysParamFineEditDialog::GetEditedName()
{
    return m_ParamControl.GetObject().GetConstInfo().GetName();
}

void CGUISysParamFineEditDialog::PrepareEditBox()
{
    Objects::CParamDataToText& converter = GetEditBox().GetTextControl().GetConverter();
    converter.SetContent("{value}");
    // Text controls of the other types start without decimals; the panel
    // shows one, as it does for any parameter it knows no better format for.
    const bool continuous =
        m_ParamControl.GetObject().GetConstInfo().GetType() == Objects::IConstParamInfo::Continuous;
    converter.SetValueFormat(continuous ? "%f" : "%.1f");
}

void CGUISysParamFineEditDialog::AddContent(GUI::IWidget& content, GUI::CWidgetLayoutCell& contentCell)
{
    m_UnitLabel.GetGraphics().SetTransparent(true);
    m_UnitLabel.GetTextViewer().GetConverter().SetContent("{unit}");
    m_UnitLabel.GetGraphics().SetAutoSize(true);
    m_UnitLabelHost.Create(content);
    // The cell is measured as it is added, so the label's content and auto-sizing have to be set
    // before this.
    AddWidgetCell(m_UnitLabelHost, contentCell);
}

void CGUISysParamFineEditDialog::Reconnect()
{
    // Asks the control again, since it may now hold a different object from the one used at
    // construction.
    ParamObject& object = m_ParamControl.GetObject();
    GetEditBox().GetTextControl().Connect(object);
    m_UnitLabel.GetTextViewer().Connect(object);
}

} // namespace Orvex::DataModel::GUIWidgets
