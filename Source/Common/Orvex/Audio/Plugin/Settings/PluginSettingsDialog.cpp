/*
 * Runs the settings window: it owns the pages, puts them on tabs and reports whether the user
 * accepted. The constructor hands each page its working copies; OnOpen creates the tab view and
 * the buttons, adds the pages that have something to edit, and connects the listeners. OnOk and
 * OnCancel record the result and close the window, after which ShowModal returns it. The pages
 * edit the caller's copies directly, so the result alone tells the caller whether to keep them.
 * Serialization covers only the selected tab.
 */
#include "Orvex/Audio/Plugin/Settings/PluginSettingsDialog.h"

#include "Orvex/Audio/Plugin/Settings/SettingsPaneLayout.h"
#include "Orvex/Core/Serialization/DataStream.h"
#include "Orvex/GUI/Core/CursorKind.h"
#include "Orvex/GUI/Core/PlatformUtils.h"
#include "Orvex/GUI/LayoutCells/WidgetLayoutCell.h"
#include "Orvex/Layout/GroupLayoutCell.h"
#include "Orvex/Layout/LayoutOptions.h"
#include "Platform/Objects/Object.h"

namespace Orvex::Audio::Plugin {

namespace {

constexpr int ContentMargin = 4;
constexpr int ContentSpacing = 4;
constexpr int ButtonRowMargin = 2;
constexpr int ButtonRowSpacing = 5;

// The platform's working cursor for as long as the object lives, then the
// cursor shown before.
class CWorkingCursor
{
public:
    CWorkingCursor() : m_Previous(GUI::GetCurrentNativeCursor()), m_Working(GUI::GetNativeCursor(GUI::WorkingCursor))
    {
        // Showing the working cursor may drop the last reference to the one
        // shown before.
        Platform::Objects::Retain(static_cast<Platform::Objects::id>(m_Previous));
        GUI::SetNativeCursor(m_Working);
    }
    ~CWorkingCursor()
    {
        // The previous cursor is shown again before either reference is given up, so the one on
        // display is not released while in use. The release of the previous cursor pairs with the
        // Retain in the constructor.
        GUI::SetNativeCursor(m_Previous);
        Platform::Objects::Release(static_cast<Platform::Objects::id>(m_Previous));
        Platform::Objects::Release(static_cast<Platform::Objects::id>(m_Working));
    }
    // A copy would release both cursors a second time when destroyed.
    CWorkingCursor(const CWorkingCursor&) = delete;
    CWorkingCursor& operator=(const CWorkingCursor&) = delete;

private:
    void* m_Previous;
    void* m_Working;
};

} // namespace

CPluginSettingsDialog::CPluginSettingsDialog(
    CConstMIDICCMessageTimerProxy* lastMessage, DataModel::CCaptureText* skinFile,
    const ISettingsParams& inputParams, Containers::IVector<IMIDICCSetting>* inputSettings,
    const ISettingsParams& outputParams, Containers::IVector<IMIDICCSetting>* outputSettings,
    Containers::IVector<IAutomationSetting>* automationSettings, Core::TValue<double>* refreshRate,
    Core::TValue<bool>* useGlobalSkin, Core::TIValue<bool>* inputUsesGlobal, Core::TIValue<bool>* outputUsesGlobal,
    Core::TIValue<bool>* automationUsesGlobal)
    : CWidgetEventsTarget(CWindow::GetEventsTarget()), m_General(skinFile, useGlobalSkin, refreshRate),
      m_MIDIInput(lastMessage, inputParams, inputSettings, inputUsesGlobal),
      m_MIDIOutput(lastMessage, outputParams, outputSettings, outputUsesGlobal),
      m_Automation(outputParams, automationSettings, automationUsesGlobal), m_InputSettings(inputSettings),
      m_OutputSettings(outputSettings), m_AutomationSettings(automationSettings)
{
    // Both MIDI pages are of one class; this makes the second the output form, with channels from
    // 1.
    m_MIDIOutput.SetOutput(true);
    // Escape closes the window without touching the result: it cancels.
    SetOption(true);
}

CPluginSettingsDialog::~CPluginSettingsDialog()
{
    // The listeners are made in OnOpen, so a dialog that was never opened has none to remove.
    if (m_OkListener != nullptr)
        m_Ok.GetClickEventProvider().RemoveListener(m_OkListener.get());
    if (m_CancelListener != nullptr)
        m_Cancel.GetClickEventProvider().RemoveListener(m_CancelListener.get());
}

bool CPluginSettingsDialog::ShowModal()
{
    RunModal();
    return m_Result;
}

bool CPluginSettingsDialog::Serialize(Serialization::IWriteDataStream& stream) const
{
    const int version = 0;
    const int tab = m_Tabs.GetSelectedTab();
    // The result is kept in a variable so that the tab is written even when the version fails; the
    // method reports success only if both writes succeed.
    const bool versionWritten = stream.Write("v", version);
    return stream.Write("tab", tab) && versionWritten;
}

bool CPluginSettingsDialog::DeSerialize(const Serialization::IReadDataStream& stream)
{
    int version = 0;
    int tab = 0;
    if (!stream.Read("v", version) || !stream.Read("tab", tab))
        return false;
    // Reached only when both values were read, so an incomplete stream leaves the selected tab as
    // it was.
    m_Tabs.SelectTab(tab);
    return true;
}

bool CPluginSettingsDialog::OnOpen(const GUI::IWindowCreateEvent& event)
{
    // Covers the whole method, including the early return, and gives the previous cursor back on
    // leaving.
    CWorkingCursor cursor;
    CWidgetEventsTarget::OnOpen(event);
    GUI::IWidget* content = GetContentWidget();
    if (content == nullptr)
        return false;

    // The cell lives only as long as this method. It collects the tabs and the button row, and the
    // one Update at the end places them, so everything has to be added before that call.
    GUI::CWidgetLayoutCell contentCell(*content, ContentMargin, ContentMargin, ContentSpacing,
                                       Layout::VerticalLayout);
    contentCell.SetAutoWidth(true);
    contentCell.SetAutoHeight(true);

    m_Tabs.Create(*content);
    // The tab view fits a page into its content area when it shows the page,
    // and does not fit it again when it is resized itself: sized first, it
    // shows every page whole.
    m_Tabs.SetSize(Core::C2DSize(SettingsDialogSizes::TabWidth, SettingsDialogSizes::TabHeight));
    SettingsPaneLayout::AddWidget(contentCell, m_Tabs);
    AddPage(m_General, "General");
    // A page without settings would have no rows, so null and empty collections both leave it out.
    if (m_InputSettings != nullptr && m_InputSettings->GetCount() > 0)
        AddPage(m_MIDIInput, "MIDI Input");
    if (m_OutputSettings != nullptr && m_OutputSettings->GetCount() > 0)
    {
        AddPage(m_MIDIOutput, "MIDI Output");
        // The automation page shows with the MIDI output page, and only over
        // a collection to edit.
        if (m_AutomationSettings != nullptr)
            AddPage(m_Automation, "Automation Output");
    }

    m_Ok.Create(*content);
    m_Ok.SetText("Ok");
    m_Cancel.Create(*content);
    m_Cancel.SetText("Cancel");
    // Return in a field of any page presses "Ok", as in the alerts and panels.
    GetDefaultButtonManager().SetDefaultButton(&m_Ok);
    auto* buttonRow = new Layout::CGroupLayoutCell(0, 0, ButtonRowMargin, ButtonRowMargin, ButtonRowSpacing,
                                                   Layout::HorizontalLayout);
    SettingsPaneLayout::AddWidget(*buttonRow, m_Ok);
    SettingsPaneLayout::AddWidget(*buttonRow, m_Cancel);
    Layout::CLayoutOptions rightAligned;
    rightAligned.SetHAlign(Core::Align::Right);
    contentCell.AddCell(buttonRow, rightAligned, true);
    contentCell.Update();

    // If the window opens again on the same object, the listener is already attached; a second one
    // would run OnOk twice for one click.
    if (m_OkListener == nullptr)
    {
        m_OkListener = std::make_unique<Core::TCommand<CPluginSettingsDialog>>(this, &CPluginSettingsDialog::OnOk);
        m_Ok.GetClickEventProvider().AddListener(*m_OkListener);
    }
    if (m_CancelListener == nullptr)
    {
        m_CancelListener =
            std::make_unique<Core::TCommand<CPluginSettingsDialog>>(this, &CPluginSettingsDialog::OnCancel);
        m_Cancel.GetClickEventProvider().AddListener(*m_CancelListener);
    }
    return true;
}

void CPluginSettingsDialog::OnClose(const GUI::IEvent& event)
{
    // The pages are members of this dialog and not the tab view's, so they are taken off the tabs
    // before the base class handles the closing.
    m_Tabs.RemoveAllTabs();
    CWidgetEventsTarget::OnClose(event);
}

void CPluginSettingsDialog::AddPage(GUI::IWidget& page, const char* label)
{
    page.SetSize(Core::C2DSize(SettingsDialogSizes::PageWidth, SettingsDialogSizes::PageHeight));
    page.SetPosition(Core::C2DPoint(SettingsDialogSizes::PageX, SettingsDialogSizes::PageY));
    m_Tabs.AddTab(page, label);
}

void CPluginSettingsDialog::OnOk()
{
    // Set before Close, because ShowModal returns this value once the modal run has ended.
    m_Result = true;
    Close();
}

void CPluginSettingsDialog::OnCancel()
{
    // Replaces whatever an earlier run left: a dialog accepted once and then cancelled returns
    // false.
    m_Result = false;
    Close();
}

} // namespace Orvex::Audio::Plugin
