/*
 * Runs the life of a page's content around the opening and closing of its view. Opening installs
 * the background, starts the use-global link, and lets BuildContent create controls, labels and
 * bindings, whose column then gives the background its size. Closing hands everything to
 * ReleaseContent, and a later opening builds it afresh. The use-global parameter, its check box
 * and the fonts stay with the page across openings.
 */
#include "Orvex/Audio/Plugin/Settings/SettingsPane.h"

#include "Orvex/Audio/Plugin/Settings/SettingsPaneLayout.h"
#include "Orvex/GUI/Core/PlatformUtils.h"
#include "Orvex/Graphics/Core/ColorDrawer.h"

namespace Orvex::Audio::Plugin {

namespace {

constexpr int TextBackgroundColorKind = 2;
constexpr int UseGlobalRowSpacing = 5;

// Pops from the back because the standard does not fix the order in which a vector destroys its
// elements.
template <class T>
void ReleaseNewestFirst(std::vector<T>& objects)
{
    while (!objects.empty())
        objects.pop_back();
}

} // namespace

CSettingsPane::CSettingsPane(Core::TIValue<bool>* useGlobal)
    : CWidgetEventsTarget(CScrollablePane::GetEventsHandler()),
      m_BackgroundRoot(new Graphics::CColorDrawer(GUI::GetSystemColor(TextBackgroundColorKind), false), true)
{
    if (useGlobal == nullptr)
        return;
    m_UseGlobalParam = MakeFlagParam(*useGlobal, OnOffDescription());
    m_UseGlobalCheckBox = std::make_unique<DataModel::GUIWidgets::CGUISysParamCheckBox>(*m_UseGlobalParam);
}

CSettingsPane::~CSettingsPane()
{
    // The background is a member and is destroyed before the scroll view base, so the view must
    // let go of it first.
    SetContent(nullptr, false);
    ReleaseContent();
}

bool CSettingsPane::OnOpen(const GUI::IWindowCreateEvent& event)
{
    CWidgetEventsTarget::OnOpen(event);
    if (m_Background.Create(*this))
        SetContent(&m_Background, false);
    if (m_UseGlobalParam != nullptr)
    {
        // The link has to exist before BuildContent runs, since BindEnabledToUseGlobal does
        // nothing while this pointer is null.
        m_UseGlobalLink = AddMultipleLink();
        m_UseGlobalLink->SetEnabled(true);
        m_UseGlobalLink->SetReverse(true);
        m_UseGlobalLink->AddSource(m_UseGlobalParam.get());
    }
    std::unique_ptr<Layout::CGroupLayoutCell> column = BuildContent();
    if (column != nullptr)
    {
        // The size is read only after Update has laid the cells out. The column itself goes at the
        // end of this function.
        column->Update();
        m_Background.SetSize(column->GetSize());
    }
    return true;
}

void CSettingsPane::OnClose(const GUI::IEvent& event)
{
    ReleaseContent();
    CWidgetEventsTarget::OnClose(event);
}

void CSettingsPane::ReleaseContent()
{
    // Links are disconnected while their sources and targets still exist; targets such as the
    // enable wrappers sit in m_Values.
    for (const auto& link : m_Links)
        link->Disconnect();
    for (const auto& link : m_MultipleLinks)
        link->Disconnect();
    // This points into m_MultipleLinks, so it is cleared before the vector deletes the link.
    m_UseGlobalLink = nullptr;
    m_Links.clear();
    m_MultipleLinks.clear();
    ReleaseNewestFirst(m_Controls);
    m_BackgroundRoot.RemoveAllChildren();
    // A wrapper listens to the value it wraps, which was kept before it.
    ReleaseNewestFirst(m_Values);
}

GUI::LightWidgets::CTextLightWidget* CSettingsPane::AddLabel(const char* text, const Graphics::IFont* font)
{
    auto* label = new GUI::LightWidgets::CTextLightWidget(false);
    if (font != nullptr)
        label->GetGraphics().SetFont(*font);
    label->GetGraphics().SetAutoSize(true);
    label->GetText().SetValue(text);
    // The background takes ownership, so the returned pointer is valid only until ReleaseContent
    // removes the children.
    m_BackgroundRoot.AddChild(*label, true);
    return label;
}

DataModel::Objects::CCaptureParamLink* CSettingsPane::AddLink()
{
    return m_Links.emplace_back(std::make_unique<DataModel::Objects::CCaptureParamLink>(nullptr, nullptr)).get();
}

DataModel::Objects::CMultipleCaptureParamLink* CSettingsPane::AddMultipleLink()
{
    return m_MultipleLinks.emplace_back(std::make_unique<DataModel::Objects::CMultipleCaptureParamLink>()).get();
}

DataModel::Objects::CCaptureParam* CSettingsPane::MakeAllValue(
    const DataModel::Objects::IConstParamInfo& description)
{
    auto value = std::make_unique<DataModel::Objects::CCaptureParam>();
    value->GetInfo().Copy(description);
    value->SetValue(description.GetDefault());
    return AddValue(std::move(value));
}

DataModel::Objects::CMultipleCaptureParamLink* CSettingsPane::MakeAllLink(DataModel::ParamObject& source)
{
    DataModel::Objects::CMultipleCaptureParamLink* link = AddMultipleLink();
    // Without this, adding a row as a target could overwrite its setting with the "All" value's
    // default.
    link->SetTriggerOnModify(true);
    link->SetEnabled(true);
    link->AddSource(&source);
    return link;
}

void CSettingsPane::AddUseGlobalRow(Layout::CGroupLayoutCell& column, const char* text)
{
    // When the check box cannot be created the label is left out too, so no text stands without
    // its box.
    if (m_UseGlobalCheckBox == nullptr || !m_UseGlobalCheckBox->Create(m_Background))
        return;
    std::unique_ptr<Layout::CGroupLayoutCell> row =
        SettingsPaneLayout::MakeGroup(Layout::HorizontalLayout, 0, 0, UseGlobalRowSpacing);
    SettingsPaneLayout::AddWidget(*row, *m_UseGlobalCheckBox);
    SettingsPaneLayout::AddLightWidget(*row, *AddLabel(text, nullptr));
    column.AddCell(row.release(), SettingsPaneLayout::Aligned(Core::Align::Left), true);
}

void CSettingsPane::BindEnabledToUseGlobal(Core::IEnable& control)
{
    if (m_UseGlobalLink == nullptr)
        return;
    // AddValue keeps the wrapper alive for as long as the link can write to it.
    m_UseGlobalLink->AddTarget(AddValue(MakeEnableParam(control, OnOffDescription())));
}

CSettingsFonts& CSettingsPane::GetFonts()
{
    if (m_Fonts == nullptr)
        m_Fonts = std::make_unique<CSettingsFonts>();
    return *m_Fonts;
}

} // namespace Orvex::Audio::Plugin
