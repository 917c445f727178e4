#pragma once

#include "Orvex/Audio/Plugin/Core/PluginGUI.h"
#include "Orvex/Audio/Plugin/Core/PluginGUIConnections.h"
#include "Orvex/Core/CharString.h"
#include "Orvex/Core/Command.h"
#include "Orvex/Core/EventProvider.h"
#include "Orvex/Core/Serialization/MemDataObject.h"
#include "Orvex/Core/System/AsyncCommand.h"
#include "Orvex/Core/System/CriticalSection.h"
#include "Orvex/Core/System/ThreadRole.h"
#include "Orvex/Core/Utilities/MemMessageLog.h"
#include "Orvex/DataModel/Objects/Action.h"
#include "Orvex/DataModel/Objects/ActionWrapper.h"
#include "Orvex/DataModel/Objects/ConstAsyncActionWrapper.h"
#include "Orvex/GUI/Core/IsolationWidget.h"
#include "Orvex/GUI/Core/OSXThreadInvoker.h"
#include "Orvex/SkinEngine/Model/SkinModel.h"
#include "Orvex/SkinEngine/Model/SkinModelExposure.h"
#include "Orvex/SkinEngine/UI/GUISkinWindow.h"

#include <memory>
#include <utility>
#include <vector>

namespace Orvex::Audio::Plugin {

class CPluginSettingsDialog;

/// The editor of one plug-in instance: a skin window inside a plain native
/// container that the host's view holds, the choice of skin (the preset's own
/// or the global one, with a chain of fallbacks down to the factory skin),
/// the named actions that skins bind and the editor menu lists, preset files,
/// and the editor's part of the plug-in state ("GUI": "useDefault",
/// "skinFile", and the skin window's "version" and "state").
///
/// The plug-in core creates it once per instance and keeps it; the host opens
/// and closes its view many times. Work that a menu, "Load Preset...",
/// "Undo" or "Redo" asks for, and the size notification towards the host, is
/// posted to the skin window's GUI thread so that it runs after the event
/// that asked for it, on the thread that opened the editor; a posted call
/// that finds the editor gone does nothing.
///
/// Thread: the GUI thread (the one that opened the editor, which debug
/// builds check from then on), except `Serialize` and `DeSerialize`, which the
/// core calls from the thread of its state request; the editor lock keeps
/// them apart from attaching, opening and closing. A state read off the GUI
/// thread never builds widgets: it posts the skin reload to the GUI thread.
/// Real-time safe: no.
/// Ownership: the editor owns its skin window, container and actions; the
/// connections stay the plug-in core's.
class CAudioPluginSkinGUI : public virtual IPluginGUI
{
public:
    /// The data folder beside the image that holds this code.
    CAudioPluginSkinGUI();
    /// `dataFolder`: the folder relative skin paths start from, and where the
    /// skin files a state names are kept relative to.
    explicit CAudioPluginSkinGUI(const char* dataFolder);
    CAudioPluginSkinGUI(const CAudioPluginSkinGUI&) = delete;
    CAudioPluginSkinGUI& operator=(const CAudioPluginSkinGUI&) = delete;
    /// Closes the view and detaches; queued posted work is dropped. A global
    /// settings save still owed is tried a last time first.
    ~CAudioPluginSkinGUI() override;

    void OnIdle() override {}
    /// Under the editor lock: closes the skin, replaces the connections and
    /// the undo and redo actions, and takes the global skin file.
    void SetGUIConnections(const IPluginGUIConnections* connections) override;
    /// The first Open after a Close (or a change of connections) loads the
    /// skin through its fallbacks, whatever they end with; an Open while the
    /// editor is open only moves it under `parentView`.
    bool Open(void* parentView) override;
    /// A global settings save still owed is tried a last time first, waiting
    /// for the other process a bounded time.
    void Close() override;
    void SetVisible(bool visible) override;
    void SetBounds(const SBounds& bounds) override;
    /// Asks nothing of the native view: the skin's widgets redraw themselves.
    void Redraw() override;
    Core::C2DSize GetSize() const override;
    /// Always "".
    const char* GetInfoText() const override;
    void* GetNativeHandle() const override;
    Core::IEventProvider* GetSizeChangedEventProvider() override { return &m_SizeChangedEvent; }
    Core::IEventProvider* GetChangeEventProvider() override { return &m_ChangeEvent; }
    float GetOpacity() const override;
    Core::IEventProvider* GetOpacityChangedEventProvider() override;

    /// `WriteState` under the editor lock; false when a write failed.
    /// Thread: any.
    bool Serialize(Serialization::IWriteDataStream& stream) const override;
    /// `ReadState` under the editor lock; false when the skin window's part
    /// could not be read as written. Missing keys keep the current values.
    /// Thread: any.
    bool DeSerialize(const Serialization::IReadDataStream& stream) override;
    /// `ReadState` under the editor lock, the skin window telling
    /// `passedOver` with the items its part passed over. Thread: any.
    bool DeSerializeRestored(const Serialization::IReadDataStream& stream,
                             const std::vector<Core::CCharString>& passedOver) override;
    /// "useDefault", "skinFile" (only for a preset's own skin, relative to the
    /// data folder when inside it), then the skin window's keys. False when a
    /// write failed. Thread: any, with the editor lock held.
    virtual bool WriteState(Serialization::IWriteDataStream& stream) const;
    /// Reads the skin choice (a relative "skinFile" is taken from the data
    /// folder) and the skin window's keys; reloads the skin when the choice
    /// changed while the editor is open, at once on the GUI thread, posted
    /// to it from any other. The skin window tells `passedOver`, the items
    /// the rest of the state passed over, with those of its part.
    /// Thread: any, with the editor lock held.
    virtual bool ReadState(const Serialization::IReadDataStream& stream,
                           const std::vector<Core::CCharString>& passedOver);
    /// The About box: product, maker, skin and engine information.
    virtual void ShowAbout();
    /// The maker's skins page, with the query "?plugin".
    virtual void OpenSkinsPage();
    /// The maker's product page, with the query "?plugin".
    virtual void OpenWebsite();
    /// "manual.pdf" of the data folder, with the system's viewer.
    virtual void OpenManual();
    /// Builds and shows the editor menu at the mouse position; runs the
    /// chosen item's action.
    virtual void BuildMenu();
    /// The "Legal" folder of the data folder.
    virtual void OpenLegalInformation();

    /// Loads `skinFile` into the skin window and connects it; no message
    /// boxes. The skin window is closed first, so a failure leaves it empty.
    bool LoadSkin();
    /// Lets the user choose a skin file until one loads; false on cancel.
    bool ChooseSkinFile();
    /// The preset's skin, a chosen one, the global skin, the factory skin, each
    /// fallback with its message box; true when a skin is loaded. A file the
    /// user chose becomes the preset's skin, or the global skin (saved) when
    /// the preset follows it; the global and factory skins stand in for this
    /// opening only, and the choice (`GetUseDefault`, `GetSkinFile`, and so
    /// the state and "global.pref") stays as it was, with the state saved
    /// with the chosen skin, which the state written holds as it was read
    /// (`CGUISkinWindow::SetStandInFor`).
    bool LoadSkinWithFallbacks();

    /// Asks for a file and writes the whole plug-in state into it; a failed
    /// write leaves any earlier file at that path as it was and is told in
    /// an error box naming the file and the reason.
    void SavePresetFile();
    /// Asks for a file and reads the whole plug-in state from it; a file that
    /// cannot be read leaves the state as it was and records no undo step.
    void LoadPresetFile();

    /// The preset gets its own skin, chosen by the user.
    void SetPresetSkin();
    /// The preset follows the global skin again.
    void UseGlobalSkin();
    /// Applies factory preset `index` of the preset bank and records an undo step.
    void ApplyFactoryPreset(int index);
    /// Sets the preset's MIDI settings back to the global defaults.
    void ResetPresetMIDISettings();
    /// The settings dialog for the current preset, over working copies; "Ok"
    /// applies them to the preset (MIDI, automation, use-global flags, skin)
    /// as one undo step, "Cancel" changes nothing. The dialog reopens on the
    /// page it was left on.
    void OpenPresetSettings();
    /// The settings dialog for the process-wide settings; "Ok" stores them and
    /// saves what changed to "global.pref" (an error box names the file and
    /// the reason when it cannot be written), and reloads the editor's skin
    /// when the preset follows the global skin and it changed.
    void OpenGlobalSettings();

    /// True while the preset follows the global skin.
    bool GetUseDefault() const { return m_UseDefault; }
    /// The absolute path of the skin file chosen, for the preset or as the
    /// global skin: the one in use, or the one a fallback stands in for.
    const char* GetSkinFile() const { return m_SkinFile; }
    SkinEngine::CGUISkinWindow& GetSkinWindow() { return m_SkinWindow; }
    /// The named actions that skins bind, by their skin identifier, as
    /// `LoadSkin` registers them (null for the undo and redo actions without
    /// a history).
    std::vector<std::pair<const char*, DataModel::Objects::IConstAction*>> GetNamedActions();

private:
    using CThis = CAudioPluginSkinGUI;

    void OnSkinWindowSizeChanged();
    void NotifySizeChanged();
    void ClearMIDIInputDefault();
    void ClearMIDIOutputDefault();
    /// The reload that a state read off the GUI thread posts.
    void ReloadSkinAfterStateRead();
    /// Publishes the plug-in's objects, registers the named actions and
    /// imports the plug-in models' objects into `model`.
    static void ConnectSkinModel(
        SkinEngine::CSkinModel& model, const IPluginGUIConnections& connections,
        const SkinEngine::ISkinModelExposure& exposure, const std::vector<SkinEngine::CSkinModel*>& pluginModels,
        const std::vector<std::pair<const char*, DataModel::Objects::IConstAction*>>& actions,
        Core::ICommand& modelCommand1, Core::ICommand& modelCommand2, Core::ICommand& inputSettingCommand,
        Core::ICommand& outputSettingCommand);
    /// Shows what the plug-in model logged about its files that failed to
    /// load, one message a line, in one error box ("Plug-in Model Error"),
    /// and forgets it.
    void ReportModelMessages();
    /// The global skin file, "" without global settings.
    Core::CCharString GetGlobalSkinFile() const;
    /// Records an undo step when a history is connected.
    void RecordUndoStep();
    /// Runs `dialog` modally over the skin window, titled with the product
    /// name and `titleSuffix`, on the page `viewState` holds; stores the page
    /// there again. True when the user confirmed with "Ok".
    bool RunSettingsDialog(CPluginSettingsDialog& dialog, const char* titleSuffix,
                           Serialization::CMemDataObject& viewState);
    /// Loads the skin file `path` as `LoadSkin` does, whatever the choice.
    bool LoadSkinFile(const char* path);
    /// Shows the error box of a failed save of the global settings:
    /// `failure` names the file and the reason, `outlook` says what follows.
    void ShowSettingsSaveFailure(const char* failure, const char* outlook);
    /// Saves the global settings; a failure shows an error box that names the
    /// file and the reason. A save that another process's lock turned away is
    /// tried again every `SettingsRetryPeriodMs` while the editor is open, and
    /// once more as it closes, which shows the error box again when that try
    /// fails too.
    void SaveGlobalSettings();
    /// A tick of the retry: tries the owed save without waiting; stops the
    /// retry once none is owed.
    void RetryOwedSettingsSave();
    /// Stops the retry and, when a save is still owed, tries it a last time,
    /// waiting for the other process a bounded time; a failure shows the
    /// error box.
    void FinishOwedSettingsSave();
    void StopSettingsRetry();
    bool IsSkinWindowOpen() const { return m_Container.IsOpen() && m_SkinWindow.IsOpen(); }

    bool m_UseDefault = true;
    Core::CCharString m_SkinFile;
    /// The skin file the skin window shows: `m_SkinFile`, or a fallback that
    /// stands in for it in this opening; "" when none loaded.
    Core::CCharString m_ShownSkinFile;
    Core::CCharString m_DataFolder;
    /// Runs the editor's posted work on the GUI thread that opened the editor.
    /// Not the skin window's own: closing a widget drops that one's queue,
    /// which the editor does with its lock held, while posted work takes it.
    GUI::COSXThreadInvoker m_Invoker{nullptr};
    Core::TCommand<CThis> m_SizeListener{this, &CThis::OnSkinWindowSizeChanged};
    System::TAsyncCommand<CThis> m_SizeNotifier{this, &CThis::NotifySizeChanged, nullptr};
    Core::CEventProvider m_SizeChangedEvent;
    Core::CEventProvider m_ChangeEvent;
    Core::TConstCommand<Core::INotify> m_ChangeForwarder{&m_ChangeEvent, &Core::INotify::Notify};
    SkinEngine::CGUISkinWindow m_SkinWindow;
    GUI::CIsolationWidget m_Container;
    CGUIConnections m_Connections;
    /// The plug-in model's messages about its files, until the next opening
    /// shows them.
    CoreUtilities::CMemMessageLog m_ModelMessages;
    DataModel::Objects::TConstAsyncActionWrapper<CThis> m_MenuAction{this, &CThis::BuildMenu, nullptr};
    DataModel::Objects::TConstAsyncActionWrapper<CThis> m_LoadPresetAction{this, &CThis::LoadPresetFile, nullptr};
    DataModel::Objects::TActionWrapper<CThis> m_SavePresetAction{this, &CThis::SavePresetFile};
    DataModel::Objects::TActionWrapper<CThis> m_AboutAction{this, &CThis::ShowAbout};
    DataModel::Objects::TActionWrapper<CThis> m_ManualAction{this, &CThis::OpenManual};
    DataModel::Objects::TActionWrapper<CThis> m_WebsiteAction{this, &CThis::OpenWebsite};
    DataModel::Objects::TActionWrapper<CThis> m_ResetMIDIAction{this, &CThis::ResetPresetMIDISettings};
    DataModel::Objects::TActionWrapper<CThis> m_LegalAction{this, &CThis::OpenLegalInformation};
    Core::TCommand<CThis> m_ClearMIDIInputDefault{this, &CThis::ClearMIDIInputDefault};
    Core::TCommand<CThis> m_ClearMIDIOutputDefault{this, &CThis::ClearMIDIOutputDefault};
    std::unique_ptr<DataModel::Objects::IConstAction> m_UndoAction;
    std::unique_ptr<DataModel::Objects::IConstAction> m_RedoAction;
    mutable System::CCriticalSection m_Lock;
    Serialization::CMemDataObject m_PresetDialogState;
    Serialization::CMemDataObject m_GlobalDialogState;
    /// The thread that opened the view last: the GUI thread of the skin window.
    System::CThreadRole m_GUIThread;
    System::TAsyncCommand<CThis> m_SkinReloader{this, &CThis::ReloadSkinAfterStateRead, nullptr};
    /// Another process holds the lock for the moment of its own save as a
    /// rule: a retry each second writes soon after it lets go.
    static constexpr int SettingsRetryPeriodMs = 1000;
    Core::TCommand<CThis> m_SettingsRetry{this, &CThis::RetryOwedSettingsSave};
    bool m_RetryingSettingsSave = false;
};

} // namespace Orvex::Audio::Plugin
