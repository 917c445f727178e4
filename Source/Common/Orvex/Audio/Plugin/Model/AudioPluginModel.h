#pragma once

#include "Orvex/Audio/Plugin/Core/AudioPluginModel.h"
#include "Orvex/Audio/Plugin/Core/PluginGUIConnections.h"
#include "Orvex/Core/CharString.h"
#include "Orvex/Core/Command.h"
#include "Orvex/Core/MessageLog.h"
#include "Orvex/Core/SingletonInstance.h"
#include "Orvex/Core/System/CriticalSection.h"
#include "Orvex/Core/System/MTEventProvider.h"
#include "Orvex/Core/System/MessageLoopThread.h"
#include "Orvex/Core/Utilities/MemMessageLog.h"
#include "Orvex/SkinEngine/Model/SkinModel.h"

#include <atomic>

namespace Orvex::Audio::Plugin {

/// The plug-in model of one instance. Given the connections, it loads the
/// shared model ("shared.model" of the data folder's "Model", one per process
/// and path, counted by its users) and then the instance model ("model.model"),
/// into which it publishes the plug-in's objects that the file uses and enters
/// the shared model's exposed objects. A load that logs an error is discarded:
/// the model is deleted and its messages, after one naming the file and
/// with the errors first, go to the message log given; without one they
/// wait for the next log given. A model file that is missing or no regular
/// file is reported so too.
///
/// Everything that touches the two skin models runs on the process-wide
/// message-loop thread, through `Invoke`, while the calling thread waits: they
/// are created, loaded, saved, restored and destroyed there, and their timers
/// tick there. The first plug-in model that needs the thread starts it; the
/// last one destroyed stops it (a plug-in model that never loaded a file never
/// takes a share of it).
///
/// The state part ("model" in the plug-in state) is one object item named
/// after the instance model ("model" when it has no name) holding the model's
/// saved state; nothing without an instance model.
/// Thread: the plug-in core's (SetGUIConnections, Serialize, DeSerialize,
/// destruction), one at a time; the getters any. The two events are raised on
/// the message-loop thread. Real-time safe: no.
/// Ownership: the instance model is this object's, the shared model the
/// process's; the connections' objects and the message log are borrowed and
/// must outlive the attachment.
class CAudioPluginModel : public virtual IAudioPluginModel
{
public:
    /// Detached, without models; does not touch the thread.
    CAudioPluginModel();
    CAudioPluginModel(const CAudioPluginModel&) = delete;
    CAudioPluginModel& operator=(const CAudioPluginModel&) = delete;
    /// Unloads both models on the message-loop thread, then gives back its
    /// share of the thread.
    ~CAudioPluginModel() override;

    /// Not null: copies the connections, loads the shared model when none is
    /// referenced yet, and loads the instance model afresh (a loaded one is
    /// unloaded first). Null: forgets the connections and unloads both models.
    /// A file that is missing or not a regular file leaves its model
    /// unloaded and is reported as a failed load is.
    void SetGUIConnections(const IPluginGUIConnections* connections) override;

    SkinEngine::ISkinModel* GetModel() override { return m_Model.load(); }
    const SkinEngine::ISkinModel* GetModel() const override { return m_Model.load(); }
    SkinEngine::ISkinModel* GetSharedModel() override { return m_SharedModel.load(); }
    const SkinEngine::ISkinModel* GetSharedModel() const override { return m_SharedModel.load(); }
    Core::IEventProvider& GetModelChangedEventProvider() override { return m_ModelChangedEvent; }
    Core::IEventProvider& GetModelStateChangedEventProvider() override { return m_ModelStateChangedEvent; }

    /// Writes the instance model's state; always true.
    bool Serialize(Serialization::IWriteDataStream& stream) const override;
    /// Reads the instance model's state; a missing item changes nothing.
    /// Always true.
    bool DeSerialize(const Serialization::IReadDataStream& stream) override;
    /// Reads the instance model's state into a state of its own, on the
    /// message-loop thread, and lists what it passed over, its lists named
    /// by their paths in a plug-in's state ("model/model/state/paramStates",
    /// the part being "model"). False when the state is there and cannot be
    /// read; true without a state.
    bool ListPassedOver(const Serialization::IReadDataStream& part,
                        std::vector<Core::CCharString>& names) const override;

    /// The files' full paths from the connections' data paths; "" without them.
    void GetModelFilePath(Core::CCharString& path) const;
    void GetSharedModelFilePath(Core::CCharString& path) const;

    /// Where the messages of a discarded load go, so that a skin author can
    /// learn why the model is missing. The loads run when the plug-in core
    /// connects, before its editor exists: messages of loads without a log
    /// are kept and go to the next log given, once. Ownership: borrowed; null
    /// (the default) keeps the messages. Thread: the plug-in core's or the
    /// editor's, while no load runs.
    void SetMessageLog(Core::IMessageLog* log);

private:
    using CThreadHolder = Core::TSingletonInstance<System::CMessageLoopThread, System::CCriticalSection>;

    /// The message-loop thread, taking this object's share on first use.
    System::CMessageLoopThread& AcquireThread() const;
    void RunOnThread(void (CAudioPluginModel::*command)());

    void OnLoadModel();
    void OnUnloadModel();
    void OnLoadSharedModel();
    void OnUnloadSharedModel();
    void OnSerialize(Serialization::IWriteDataStream& stream) const;
    void OnDeSerialize(const Serialization::IReadDataStream& stream);
    bool OnListPassedOver(const Serialization::IReadDataStream& part, std::vector<Core::CCharString>& names) const;

    void OnModelChanged() { m_ModelChangedEvent.Notify(); }
    void OnModelStateChanged() { m_ModelStateChangedEvent.Notify(); }

    /// A new skin model on the message-loop thread's timers and invoker.
    SkinEngine::CSkinModel* NewSkinModel() const;
    /// Whether the model file at `path` can be loaded: a regular file (or a
    /// link to one). Anything else (nothing there, a folder, a device, a
    /// FIFO) is reported with the reason and not read: it could block the
    /// parser for ever.
    bool IsReadable(const Core::CCharString& path);
    /// Whether the load of the file `path` that wrote `log` failed; its
    /// messages then go to the message log, or wait for one.
    bool IsDiscarded(const Core::CCharString& path, const CoreUtilities::CMemMessageLog& log);
    /// Hands the messages of `log` about the model file at `path` to the
    /// message log (or keeps them for the next one), under a heading naming
    /// the file: its errors and warnings, each text once, without the
    /// information.
    void Report(const Core::CCharString& path, const CoreUtilities::CMemMessageLog& log);
    void Listen(SkinEngine::CSkinModel& model);
    void StopListening(SkinEngine::CSkinModel& model);

    // Declared first, so that the share of the thread goes last.
    mutable CThreadHolder m_ThreadHolder;
    std::atomic<SkinEngine::CSkinModel*> m_Model{nullptr};
    std::atomic<SkinEngine::CSkinModel*> m_SharedModel{nullptr};
    CGUIConnections m_Connections;
    Core::CCharString m_ModelPath;
    Core::CCharString m_SharedModelPath;
    Core::IMessageLog* m_MessageLog = nullptr;
    /// The messages of discarded loads made while no log was given.
    CoreUtilities::CMemMessageLog m_WaitingMessages;
    System::CMTEventProvider m_ModelChangedEvent;
    Core::TCommand<CAudioPluginModel> m_ModelChangedCommand{this, &CAudioPluginModel::OnModelChanged};
    System::CMTEventProvider m_ModelStateChangedEvent;
    Core::TCommand<CAudioPluginModel> m_ModelStateChangedCommand{this, &CAudioPluginModel::OnModelStateChanged};
};

} // namespace Orvex::Audio::Plugin
