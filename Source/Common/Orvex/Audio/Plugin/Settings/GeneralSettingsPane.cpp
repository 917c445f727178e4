/*
 * Lays out a page with a skin path box, a browse button and, when a rate was passed in, a box for
 * the refresh rate. The constructor prepares the parameter and the listener, BuildContent creates
 * the widgets on the background, and OnBrowse writes the chosen file through the value of the path
 * box. The destructor undoes this in turn, detaching the listener before it releases the content.
 */
#include "Orvex/Audio/Plugin/Settings/GeneralSettingsPane.h"

#include "Orvex/Audio/Plugin/Settings/SettingsPaneLayout.h"
#include "Orvex/Core/System/FilePath.h"
#include "Orvex/DataModel/CaptureText.h"
#include "Orvex/DataModel/Objects/ParamInfo.h"
#include "Orvex/GUI/Core/Dialogs/FileDialog.h"

namespace Orvex::Audio::Plugin {

using namespace SettingsPaneLayout;

namespace {

constexpr int GeneralColumnSpacing = 5;
constexpr int PathRowSpacing = 10;
constexpr int RateRowSpacing = 5;
constexpr int PathBoxWidth = 450;
constexpr int PathBoxHeight = 20;
constexpr int RateBoxWidth = 35;
constexpr int ContinuousType = 2;

} // namespace

CGeneralSettingsPane::CGeneralSettingsPane(DataModel::CCaptureText* skinFile, Core::TValue<bool>* useGlobalSkin,
                                           Core::TValue<double>* refreshRate)
    : CSettingsPane(useGlobalSkin), m_SkinPathBox(skinFile)
{
    m_Browse.GetClickEventProvider().AddListener(m_BrowseListener);
    // Without a rate the box stays null, and BuildContent leaves out the whole rate row.
    if (refreshRate == nullptr)
        return;
    m_RefreshRateParam = MakeDoubleParam(
        *refreshRate, Description(ContinuousType, MinRefreshRate, MaxRefreshRate, DefaultRefreshRate));
    // The box is built on the parameter, which is declared before it in the class and is therefore
    // destroyed after it.
    m_RefreshRateBox = std::make_unique<DataModel::GUIWidgets::CGUISysParamTextEditBox>(*m_RefreshRateParam);
}

CGeneralSettingsPane::~CGeneralSettingsPane()
{
    m_Browse.GetClickEventProvider().RemoveListener(&m_BrowseListener);
    // The content goes while the path box, the button and the rate box still exist: they are
    // members of this class and are gone by the time the base destructor runs.
    ReleaseContent();
}

std::unique_ptr<Layout::CGroupLayoutCell> CGeneralSettingsPane::BuildContent()
{
    std::unique_ptr<Layout::CGroupLayoutCell> column = MakeMainColumn(GeneralColumnSpacing);
    const Layout::CLayoutOptions left = Aligned(Core::Align::Left);
    AddUseGlobalRow(*column, UseGlobalSkinText);
    // Nothing but one more spacing before the path.
    AddGap(*column);
    AddLightWidget(*column, *AddLabel("Skin file path:", nullptr), left);

    std::unique_ptr<Layout::CGroupLayoutCell> pathRow = MakeGroup(Layout::HorizontalLayout, 0, 0, PathRowSpacing);
    // A widget that cannot be created is left out of the row, and the rest of the page is still
    // built.
    if (m_SkinPathBox.Create(GetBackground()))
    {
        m_SkinPathBox.SetSize(Core::C2DSize(PathBoxWidth, PathBoxHeight));
        BindEnabledToUseGlobal(m_SkinPathBox);
        AddWidget(*pathRow, m_SkinPathBox);
    }
    if (m_Browse.Create(GetBackground()))
    {
        m_Browse.SetText("Browse...");
        BindEnabledToUseGlobal(m_Browse);
        AddWidget(*pathRow, m_Browse);
    }
    column->AddCell(pathRow.release(), left, true);

    if (m_RefreshRateBox != nullptr && m_RefreshRateBox->Create(GetBackground()))
    {
        std::unique_ptr<Layout::CGroupLayoutCell> rateRow =
            MakeGroup(Layout::HorizontalLayout, 0, 0, RateRowSpacing);
        AddLightWidget(*rateRow, *AddLabel("Output data refresh rate:", nullptr));
        m_RefreshRateBox->SetSize(Core::C2DSize(RateBoxWidth, m_RefreshRateBox->GetSize().height));
        DataModel::Objects::CParamDataToText& converter = m_RefreshRateBox->GetTextControl().GetConverter();
        // Shows whole numbers only: 59.94 reads as 60. The unit is a label of its own beside the
        // box.
        converter.SetValueFormat("%.0f");
        converter.SetContent("{value}");
        AddWidget(*rateRow, *m_RefreshRateBox);
        AddLightWidget(*rateRow, *AddLabel("Hz", nullptr));
        column->AddCell(rateRow.release(), left, true);
    }
    return column;
}

void CGeneralSettingsPane::OnBrowse()
{
    GUI::Dialogs::CFileOpenDialog dialog;
    dialog.AddFileType("Skin Files (*.xml)", "xml");
    DataModel::TICaptureValue<const char*>* skinFile = m_SkinPathBox.GetTextValue();
    const char* path = skinFile != nullptr ? skinFile->GetValue() : nullptr;
    // A null path or one that names no existing file is not passed on, so the dialog keeps its own
    // starting place.
    if (path != nullptr && System::CFilePath::Exists(path))
        dialog.SetInitialPath(path);
    char* chosen = nullptr;
    if (!dialog.Show(GetNativeHandle(), &chosen))
        return;
    if (skinFile != nullptr)
        skinFile->SetValue(chosen);
    // The chosen text belongs to this method once the dialog succeeds, and is freed whether or not
    // there was a value to set.
    delete[] chosen;
}

} // namespace Orvex::Audio::Plugin
