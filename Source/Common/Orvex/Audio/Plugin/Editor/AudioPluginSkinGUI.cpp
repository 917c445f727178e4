/*
 * Hosts a skin window inside a container view and ties both to one plug-in instance. Connections
 * are copied in first, attaching the model and the undo history; opening then creates the
 * container, loads the skin and fits the container to it. Reading a state can change the skin file
 * and, while the window is open, reloads the skin. One lock keeps attaching, opening and closing
 * apart from state requests, which may come from another thread; work that belongs to the GUI
 * thread goes through a shared invoker whose thread is set on opening.
 */
#include "Orvex/Audio/Plugin/Editor/AudioPluginSkinGUI.h"

#include "Orvex/Audio/Plugin/Core/AudioPluginDataPath.h"
#include "Orvex/Audio/Plugin/Core/AudioPluginDefaultSettings.h"
#include "Orvex/Audio/Plugin/Core/AudioPluginModel.h"
#include "Orvex/Audio/Plugin/Model/AudioPluginModel.h"
#include "Orvex/Core/AutoLock.h"
#include "Orvex/Core/Serialization/DataStream.h"
#include "Orvex/Core/System/FilePath.h"
#include "Orvex/GUI/Core/PlatformUtils.h"
#include "Platform/RunLoops/Thread.h"

#include <cstring>

namespace Orvex::Audio::Plugin {

namespace {

Core::CCharString DataFolderOfThisImage()
{
    char* folder = nullptr;
    GetPluginDataFolder(folder);
    return Core::CCharString(folder, true);
}

/// The plug-in model that keeps a message log, when the connected one does.
CAudioPluginModel* AsLoggingModel(IAudioPluginModel* model)
{
    // Null both for a null model and for a model of another class, so callers test the result
    // before they use it.
    return dynamic_cast<CAudioPluginModel*>(model);
}

} // namespace

// The temporary folder string lives until the delegated constructor has returned, so the pointer
// passed on stays valid throughout that constructor's body.
CAudioPluginSkinGUI::CAudioPluginSkinGUI() : CAudioPluginSkinGUI(DataFolderOfThisImage())
{
}

CAudioPluginSkinGUI::CAudioPluginSkinGUI(const char* dataFolder) : m_DataFolder(dataFolder)
{
    // All these commands share one invoker. It is wired here but gets its thread in `Open`, which
    // takes the thread it is called on.
    m_SizeNotifier.SetInvoker(&m_Invoker);
    m_MenuAction.GetCommand().SetInvoker(&m_Invoker);
    m_LoadPresetAction.GetCommand().SetInvoker(&m_Invoker);
    m_SkinReloader.SetInvoker(&m_Invoker);
    m_SkinWindow.GetPostedEventProvider().AddListener(m_ChangeForwarder);
    m_SkinWindow.SetContextMenuCommand(&m_MenuAction.GetCommand());
    m_SkinWindow.SetNotificationInvoker(&m_Invoker);
    m_LoadPresetAction.GetInfo().SetName("Load Preset...");
    m_SavePresetAction.GetInfo().SetName("Save Preset...");
    m_ManualAction.GetInfo().SetName("User Manual");
    m_WebsiteAction.GetInfo().SetName("Check for Updates");
    m_LegalAction.GetInfo().SetName("Legal Information");
    m_AboutAction.GetInfo().SetName("About");
}

CAudioPluginSkinGUI::~CAudioPluginSkinGUI()
{
    // Has to come before `SetGUIConnections(nullptr)` below, which drops the pointers to the
    // default settings and everything else of the instance.
    FinishOwedSettingsSave();
    m_SkinWindow.GetPostedEventProvider().RemoveListener(&m_ChangeForwarder);
    m_SkinWindow.GetSizeEventProvider().RemoveListener(&m_SizeListener);
    m_Container.Close();
    // Detaches the model from this object's commands and message log and destroys the undo and
    // redo actions, all while the members they point to still exist.
    SetGUIConnections(nullptr);
    m_SkinWindow.SetContextMenuCommand(nullptr);
    // Last, because the undo and redo actions hold the invoker's address and are gone only after
    // the detaching above.
    m_Invoker.SetThread(nullptr);
}

void CAudioPluginSkinGUI::SetGUIConnections(const IPluginGUIConnections* connections)
{
    ORVEX_ASSERT_THREAD(m_GUIThread);
    Core::CAutoLock guard(&m_Lock);
    // The old model is reached through the old pointers, so this must happen before
    // `m_Connections` is replaced; otherwise that model would go on notifying this editor's
    // commands.
    if (IAudioPluginModel* model = m_Connections.pluginModel)
    {
        model->GetModelChangedEventProvider().RemoveListener(&m_SkinWindow.GetModelCommand1());
        model->GetModelStateChangedEventProvider().RemoveListener(&m_SkinWindow.GetModelCommand2());
        // The log is a member of this object, so a model that outlives the attachment must not
        // keep its address.
        if (CAudioPluginModel* logging = AsLoggingModel(model))
            logging->SetMessageLog(nullptr);
    }
    m_Container.Close();
    m_SkinWindow.Close();
    // Both actions hold the previous history manager, so they go before the new connections come
    // in.
    m_RedoAction.reset();
    m_UndoAction.reset();

    // Copies the pointers as they are at this moment; a getter that returns something else later
    // is not noticed until the next call. Null connections leave every pointer null, and the
    // blocks below then attach nothing.
    m_Connections = connections != nullptr ? CGUIConnections(*connections) : CGUIConnections();
    m_SkinWindow.SetHistory(m_Connections.historyManager);
    if (IAudioPluginModel* model = m_Connections.pluginModel)
    {
        model->GetModelChangedEventProvider().AddListener(m_SkinWindow.GetModelCommand1());
        model->GetModelStateChangedEventProvider().AddListener(m_SkinWindow.GetModelCommand2());
        if (CAudioPluginModel* logging = AsLoggingModel(model))
            logging->SetMessageLog(&m_ModelMessages);
    }
    // Without a history manager both actions stay null after the reset above.
    if (Serialization::IHistoryManager* history = m_Connections.historyManager)
    {
        using CHistoryAction = DataModel::Objects::TConstAsyncActionWrapper<Serialization::IHistoryManager>;
        m_UndoAction = std::make_unique<CHistoryAction>(
            history, &Serialization::IHistoryManager::Undo, &m_Invoker, &Serialization::IHistoryManager::CanUndo,
            &Serialization::IHistoryManager::GetUndoChangedEventProvider);
        m_UndoAction->GetInfo().SetName("Undo");
        m_RedoAction = std::make_unique<CHistoryAction>(
            history, &Serialization::IHistoryManager::Redo, &m_Invoker, &Serialization::IHistoryManager::CanRedo,
            &Serialization::IHistoryManager::GetRedoChangedEventProvider);
        m_RedoAction->GetInfo().SetName("Redo");
    }
    // Without default settings the previous skin path stays as it was.
    if (m_Connections.defaultSettings != nullptr)
        m_SkinFile = GetGlobalSkinFile();
}

bool CAudioPluginSkinGUI::Open(void* parentView)
{
    Core::CAutoLock guard(&m_Lock);
    if (parentView == nullptr)
        return false;
    // Makes the calling thread the one that the thread assertions and `ReadState` compare with. It
    // comes after the null check, so a refused parent leaves the earlier thread in place.
    m_GUIThread.Take();
    m_Invoker.SetThread(Platform::RunLoops::CThread::GetCurrent());
    // Open while open only moves the editor: the host's view adapter opens
    // it in a view of its own to learn its size, then in the host's window.
    // That holds also when the fallbacks built no skin: the person has been
    // told so once for this opening, and the chain runs again only after a
    // Close.
    if (m_Container.IsOpen())
    {
        // Only the parent changes here; neither the skin nor the listeners are set up again.
        GUI::SetNativeViewParent(m_Container.GetNativeHandle(), parentView);
        m_Container.SetSize(m_SkinWindow.GetSize());
        m_SkinWindow.UpdateWindowOpacity();
        return true;
    }
    // Placed and hidden before the native view is created and the skin is loaded; `SetVisible`
    // shows it when the host asks.
    m_Container.SetPosition(Core::C2DPoint(0, 0));
    m_Container.SetVisible(false);
    if (!m_Container.Open(parentView))
        return false;
    // `SetGUIConnections` closes the container without removing this listener, so it may still be
    // registered here. Removing it first keeps a single registration, and one size change is
    // handled once.
    m_SkinWindow.GetSizeEventProvider().RemoveListener(&m_SizeListener);
    m_SkinWindow.GetSizeEventProvider().AddListener(m_SizeListener);
    // Before the skin: a skin that misses the model's objects says less about
    // why than the model's own messages.
    ReportModelMessages();
    LoadSkinWithFallbacks();
    m_Container.SetSize(m_SkinWindow.GetSize());
    m_Container.BringToFront();
    // The instance's state includes the skin window's part, so the history is brought up to date
    // only after the skin has been loaded.
    if (Serialization::IHistoryManager* history = m_Connections.historyManager)
        history->UpdateCurrentState();
    return true;
}

void CAudioPluginSkinGUI::Close()
{
    ORVEX_ASSERT_THREAD(m_GUIThread);
    // Called before this method takes the lock, so a state request on another thread is not held
    // up by this method while the save runs.
    FinishOwedSettingsSave();
    Core::CAutoLock guard(&m_Lock);
    // Removed first, so that closing the container can no longer resize it through the listener.
    m_SkinWindow.GetSizeEventProvider().RemoveListener(&m_SizeListener);
    m_Container.Close();
}

void CAudioPluginSkinGUI::SetVisible(bool visible)
{
    ORVEX_ASSERT_THREAD(m_GUIThread);
    // The skin window's actual visibility decides, so a request for the state it already has does
    // not touch the container.
    if (m_SkinWindow.IsReallyVisible() != visible)
        m_Container.SetVisible(visible);
}

void CAudioPluginSkinGUI::SetBounds(const SBounds& bounds)
{
    ORVEX_ASSERT_THREAD(m_GUIThread);
    // Edges become a size: left 10, top 20, right 810 and bottom 620 give 800 by 600, placed at
    // (10, 20).
    const Core::C2DSize size(bounds.right - bounds.left, bounds.bottom - bounds.top);
    m_Container.SetPosition(Core::C2DPoint(bounds.left, bounds.top));
    m_Container.SetSize(size);
    m_SkinWindow.SetSize(size);
}

void CAudioPluginSkinGUI::Redraw()
{
}

Core::C2DSize CAudioPluginSkinGUI::GetSize() const
{
    return m_SkinWindow.GetSize();
}

const char* CAudioPluginSkinGUI::GetInfoText() const
{
    return "";
}

void* CAudioPluginSkinGUI::GetNativeHandle() const
{
    return m_Container.GetNativeHandle();
}

float CAudioPluginSkinGUI::GetOpacity() const
{
    return m_SkinWindow.GetWindowOpacity();
}

Core::IEventProvider* CAudioPluginSkinGUI::GetOpacityChangedEventProvider()
{
    return &m_SkinWindow.GetOpacityChangedEventProvider();
}

bool CAudioPluginSkinGUI::Serialize(Serialization::IWriteDataStream& stream) const
{
    Core::CAutoLock guard(&m_Lock);
    return WriteState(stream);
}

bool CAudioPluginSkinGUI::DeSerialize(const Serialization::IReadDataStream& stream)
{
    Core::CAutoLock guard(&m_Lock);
    return ReadState(stream, {});
}

bool CAudioPluginSkinGUI::DeSerializeRestored(const Serialization::IReadDataStream& stream,
                                              const std::vector<Core::CCharString>& passedOver)
{
    Core::CAutoLock guard(&m_Lock);
    return ReadState(stream, passedOver);
}

bool CAudioPluginSkinGUI::WriteState(Serialization::IWriteDataStream& stream) const
{
    bool written = stream.Write("useDefault", m_UseDefault);
    // The path is stored only for a skin chosen for this instance; with the default in use the
    // reader takes the path from its own global settings.
    if (!m_UseDefault)
    {
        System::CFilePath path(m_SkinFile);
        // Stored relative to the data folder, and `ReadState` puts the reader's folder in front
        // again, so a state still finds its skin where that folder lies elsewhere.
        path.MakeRelative(m_DataFolder);
        // The write stands left of `&&`, so it is still made after an earlier one failed, while
        // the failure stays in the result. The skin window's part below follows the same order.
        written = stream.Write("skinFile", path.GetString()) && written;
    }
    return m_SkinWindow.Serialize(stream) && written;
}

bool CAudioPluginSkinGUI::ReadState(const Serialization::IReadDataStream& stream,
                                    const std::vector<Core::CCharString>& passedOver)
{
    // Kept to tell below whether the read changed the choice of skin.
    const Core::CCharString previousFile = m_SkinFile;
    const bool previousUseDefault = m_UseDefault;
    const bool readUseDefault = stream.Read("useDefault", m_UseDefault);
    // Mirrors `WriteState`: a path is looked for only when the flag was really read and is false.
    // If the path is missing, the previous file stays.
    if (!m_UseDefault && readUseDefault)
    {
        char* text = nullptr;
        if (stream.Read("skinFile", text) && text != nullptr)
        {
            System::CFilePath path(text);
            path.MakeAbsolute(m_DataFolder);
            m_SkinFile = path.GetString();
        }
        // Runs after a failed read too; deleting a null pointer does nothing.
        delete[] text;
    }
    // The default is looked up at every read, so a state that uses it follows the present global
    // setting and not the one in force when it was saved.
    if (m_UseDefault && m_Connections.defaultSettings != nullptr)
        m_SkinFile = GetGlobalSkinFile();
    // Flag and path both count: going from an own skin to the default is a change even when both
    // name the same file.
    const bool changed =
        m_UseDefault != previousUseDefault || std::strcmp(m_SkinFile.GetString(), previousFile.GetString()) != 0;
    // While the window is closed only the choice is stored; the next `Open` loads the skin.
    if (IsSkinWindowOpen() && changed)
    {
        // The skin's widgets belong to the GUI thread; the core may read its
        // state on the thread of a host request.
        if (m_GUIThread.IsCaller())
            LoadSkin();
        else
            m_SkinReloader.Execute();
    }
    // Comes after the reload, so on the GUI thread the values go to the new skin. From another
    // thread the reload is only requested at this point.
    m_SkinWindow.DeSerialize(stream, passedOver);
    return true;
}

void CAudioPluginSkinGUI::ReloadSkinAfterStateRead()
{
    // The reload was requested earlier, possibly from another thread, so the lock is taken anew
    // and the window checked again: it may have been closed in between.
    Core::CAutoLock guard(&m_Lock);
    if (IsSkinWindowOpen())
        LoadSkin();
}

void CAudioPluginSkinGUI::OnSkinWindowSizeChanged()
{
    // Size changes of a closed skin window neither resize the container nor reach the size
    // listeners.
    if (!m_SkinWindow.IsOpen())
        return;
    // The container is fitted before the notification is triggered, so a listener that then asks
    // for the size finds both in step.
    m_Container.SetSize(m_SkinWindow.GetSize());
    m_SizeNotifier.Execute();
}

void CAudioPluginSkinGUI::NotifySizeChanged()
{
    m_SizeChangedEvent.Notify();
}

void CAudioPluginSkinGUI::ClearMIDIInputDefault()
{
    // False ends the following of the global MIDI input settings for this instance; without
    // connections nothing happens.
    if (m_Connections.midiInputDefault != nullptr)
        m_Connections.midiInputDefault->SetValue(false);
}

void CAudioPluginSkinGUI::ClearMIDIOutputDefault()
{
    if (m_Connections.midiOutputDefault != nullptr)
        m_Connections.midiOutputDefault->SetValue(false);
}

Core::CCharString CAudioPluginSkinGUI::GetGlobalSkinFile() const
{
    if (m_Connections.defaultSettings == nullptr)
        return Core::CCharString("");
    // Asked of the settings on each call and not cached, so `SetGUIConnections` and `ReadState`
    // both see the latest global choice.
    char* path = nullptr;
    m_Connections.defaultSettings->GetSkinFile(path);
    return Core::CCharString(path, true);
}

void CAudioPluginSkinGUI::RecordUndoStep()
{
    // Without a history manager no step is recorded, and the change that called for it still
    // stands.
    if (m_Connections.historyManager != nullptr)
        m_Connections.historyManager->SaveState();
}

} // namespace Orvex::Audio::Plugin
