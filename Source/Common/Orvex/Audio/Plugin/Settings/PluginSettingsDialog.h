#pragma once

#include "Orvex/Audio/Plugin/Settings/AutomationSettingsPane.h"
#include "Orvex/Audio/Plugin/Settings/GeneralSettingsPane.h"
#include "Orvex/Audio/Plugin/Settings/MIDICCSettingsPane.h"
#include "Orvex/Audio/Plugin/Settings/SettingsParams.h"
#include "Orvex/Core/Command.h"
#include "Orvex/Core/Serialization/Serializable.h"
#include "Orvex/Core/Value.h"
#include "Orvex/GUI/Core/NativeWindow.h"
#include "Orvex/GUI/Core/WidgetEventsTarget.h"
#include "Orvex/GUI/Core/Widgets/Button.h"
#include "Orvex/GUI/Core/Widgets/TabWidget.h"

#include <memory>

namespace Orvex::DataModel {
class CCaptureText;
}

namespace Orvex::Audio::Plugin {

class CConstMIDICCMessageTimerProxy;

/// Sizes of the settings dialog, in pixels: every page, where a page sits
/// inside the tab widget, and the tab widget itself.
struct SettingsDialogSizes
{
    static constexpr int PageWidth = 665;
    static constexpr int PageHeight = 510;
    static constexpr int PageX = 5;
    static constexpr int PageY = 24;
    static constexpr int TabWidth = 680;
    static constexpr int TabHeight = 540;
};

/// The modal settings window: a tab widget with the pages "General", "MIDI
/// Input", "MIDI Output" and "Automation Output" above the buttons "Ok" and
/// "Cancel"; "Ok" is the window's default button, which Return presses. One
/// class serves the current preset's settings and the settings all instances
/// share: the caller decides which by the objects it passes, null (or an
/// empty collection) for what the form does not edit.
///
/// The pages edit the objects passed, at once; the caller passes working
/// copies and applies them only when ShowModal returns true. As a
/// serializable object the dialog keeps which page is selected, so the
/// caller can reopen it there.
///
/// Expected use: construct; SetVisible(false); Create under the editor's
/// window; SetTitle; Center; DeSerialize the saved view state; SetVisible(true);
/// ShowModal; apply on true; Serialize the view state; destroy.
///
/// Thread: the GUI thread. Real-time safe: no.
/// Ownership: every object passed is borrowed and must outlive the dialog;
/// the pages and buttons are the dialog's members.
class CPluginSettingsDialog : public GUI::CWindow,
                              public GUI::CWidgetEventsTarget,
                              public virtual Serialization::ISerializable
{
public:
    /// `lastMessage`: the last control change received, on the GUI thread;
    /// `skinFile`: the skin path edited; `inputParams` with `inputSettings`,
    /// `outputParams` with `outputSettings` and `automationSettings`: the rows
    /// of the MIDI and automation pages (a MIDI page shows only with at least
    /// one setting; the automation page with the MIDI output page, when there
    /// are automation settings);
    /// `refreshRate` (Hz, global form) or `useGlobalSkin` and the three
    /// use-global flags (preset form), null when the form has none.
    CPluginSettingsDialog(CConstMIDICCMessageTimerProxy* lastMessage, DataModel::CCaptureText* skinFile,
                          const ISettingsParams& inputParams, Containers::IVector<IMIDICCSetting>* inputSettings,
                          const ISettingsParams& outputParams, Containers::IVector<IMIDICCSetting>* outputSettings,
                          Containers::IVector<IAutomationSetting>* automationSettings,
                          Core::TValue<double>* refreshRate, Core::TValue<bool>* useGlobalSkin,
                          Core::TIValue<bool>* inputUsesGlobal, Core::TIValue<bool>* outputUsesGlobal,
                          Core::TIValue<bool>* automationUsesGlobal);
    /// Stops listening to the buttons.
    ~CPluginSettingsDialog() override;
    CPluginSettingsDialog(const CPluginSettingsDialog&) = delete;
    CPluginSettingsDialog& operator=(const CPluginSettingsDialog&) = delete;

    /// Runs the window modally until it closes: true when "Ok" closed it;
    /// "Cancel", Escape and the close button give false.
    bool ShowModal();

    /// Writes int "v" 0 and int "tab", the selected page.
    bool Serialize(Serialization::IWriteDataStream& stream) const override;
    /// Reads "v" (unchecked) and "tab" and selects that page; an index beyond
    /// the pages is only kept. Without both items nothing changes: false.
    bool DeSerialize(const Serialization::IReadDataStream& stream) override;

    /// Builds the content: tab widget with its pages, then the buttons. False
    /// without a content view.
    bool OnOpen(const GUI::IWindowCreateEvent& event) override;
    /// Takes the pages out of the tab widget, which closes them.
    void OnClose(const GUI::IEvent& event) override;

    GUI::Widgets::CTabWidget& GetTabWidget() { return m_Tabs; }
    GUI::Widgets::CButton& GetOkButton() { return m_Ok; }
    GUI::Widgets::CButton& GetCancelButton() { return m_Cancel; }
    CGeneralSettingsPane& GetGeneralPane() { return m_General; }
    CMIDICCSettingsPane& GetMIDIInputPane() { return m_MIDIInput; }
    CMIDICCSettingsPane& GetMIDIOutputPane() { return m_MIDIOutput; }
    CAutomationSettingsPane& GetAutomationPane() { return m_Automation; }

protected:
    bool OnCreateNative(Platform::Objects::id parentWindow) override { return CreateDocumentWindow(parentWindow); }
    GUI::IWidgetEventsTarget& GetEventsTarget() override { return *this; }

private:
    void OnOk();
    void OnCancel();
    void AddPage(GUI::IWidget& page, const char* label);

    std::unique_ptr<Core::TCommand<CPluginSettingsDialog>> m_OkListener;
    std::unique_ptr<Core::TCommand<CPluginSettingsDialog>> m_CancelListener;
    GUI::Widgets::CTabWidget m_Tabs;
    CGeneralSettingsPane m_General;
    CMIDICCSettingsPane m_MIDIInput;
    CMIDICCSettingsPane m_MIDIOutput;
    CAutomationSettingsPane m_Automation;
    GUI::Widgets::CButton m_Ok;
    GUI::Widgets::CButton m_Cancel;
    Containers::IVector<IMIDICCSetting>* m_InputSettings;
    Containers::IVector<IMIDICCSetting>* m_OutputSettings;
    Containers::IVector<IAutomationSetting>* m_AutomationSettings;
    bool m_Result = false;
};

} // namespace Orvex::Audio::Plugin
