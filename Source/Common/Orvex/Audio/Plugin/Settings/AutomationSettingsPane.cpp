/*
 * Builds a table of check boxes, one for each automation setting shown, under a row that drives
 * them all. Each box edits a parameter made over its setting, and the top row reaches those
 * parameters through one link, so that link has to exist before the rows are added to it. The
 * constructor only stores what it is given; the widgets are made in BuildContent.
 */
#include "Orvex/Audio/Plugin/Settings/AutomationSettingsPane.h"

#include "Orvex/Audio/Plugin/Settings/SettingsValueWrappers.h"
#include "Orvex/SkinWidgets/GUISysParamCheckBox.h"

namespace Orvex::Audio::Plugin {

namespace {

using DataModel::GUIWidgets::CGUISysParamCheckBox;

} // namespace

CAutomationSettingsPane::CAutomationSettingsPane(const ISettingsParams& params,
                                                 Containers::IVector<IAutomationSetting>* settings,
                                                 Core::TIValue<bool>* useGlobal)
    : CSettingsTablePane(useGlobal), m_Params(params), m_Settings(settings)
{
}

std::unique_ptr<Layout::CGroupLayoutCell> CAutomationSettingsPane::BuildContent()
{
    Layout::CTableLayoutCell* table = nullptr;
    std::unique_ptr<Layout::CGroupLayoutCell> column = MakeColumn(table);
    AddHeader(*table, "Parameter Name");
    AddControlCell(*table, nullptr);
    AddHeader(*table, "Enable", "Automation", GetFonts().GetHeaderFont());

    StartAllParametersRow(*table);
    AddControlCell(*table, nullptr);
    DataModel::Objects::CCaptureParam* allEnabled = MakeAllValue(OnOffDescription());
    CGUISysParamCheckBox* allBox = AddControl(std::make_unique<CGUISysParamCheckBox>(*allEnabled));
    // A null box is only left unbound: its cell is still added, so the columns stay aligned.
    if (allBox != nullptr)
        BindEnabledToUseGlobal(*allBox);
    AddControlCell(*table, allBox);
    DataModel::Objects::CMultipleCaptureParamLink* allLink = MakeAllLink(*allEnabled);
    AddSpacerRow(*table);

    // Null settings count as 0 rows, which keeps the loop from reaching m_Settings. With 3
    // settings and 5 parameters the loop makes 3 rows.
    const int rows = RowCount(m_Settings != nullptr ? m_Settings->GetCount() : 0, m_Params.GetCount());
    for (int i = 0; i < rows; ++i)
    {
        StartParameterRow(*table, m_Params, i);
        AddControlCell(*table, nullptr);
        DataModel::CEnableParam* enabled = AddValue(MakeEnableParam(m_Settings->Get(i), OnOffDescription()));
        allLink->AddTarget(enabled);
        CGUISysParamCheckBox* box = AddControl(std::make_unique<CGUISysParamCheckBox>(*enabled));
        if (box != nullptr)
            BindEnabledToUseGlobal(*box);
        AddControlCell(*table, box);
    }
    FinishContent();
    return column;
}

} // namespace Orvex::Audio::Plugin
