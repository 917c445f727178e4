#include "Orvex/Audio/Plugin/Model/AudioPluginModel.h"

#include "Orvex/Audio/Plugin/Core/AudioPluginDataPath.h"
#include "Orvex/Audio/Plugin/Model/PluginModelLoading.h"
#include "Orvex/Core/Serialization/MemDataObject.h"
#include "Orvex/Core/Serialization/StreamItem.h"
#include "Orvex/Core/Utilities/CharStringHash.h"
#include "Orvex/SkinEngine/Model/ModelImport.h"
#include "Orvex/SkinEngine/Parser/XMLPlatformUse.h"
#include "Platform/System/FileReplacement.h"

#include <algorithm>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace Orvex::Audio::Plugin {

using SkinEngine::CSkinModel;

namespace {

/// One loaded shared model and the number of plug-in models that reference it.
struct SSharedModelEntry
{
    std::unique_ptr<CSkinModel> model;
    int useCount = 1;
};

using CSharedModelTable = std::unordered_map<Core::CCharString, SSharedModelEntry*, CoreUtilities::CCharStringHash,
                                             CoreUtilities::CCharStringEquals>;

/// Takes one user away; the last one deletes the model and the entry.
void ReleaseEntry(SSharedModelEntry* entry)
{
    if (--entry->useCount == 0)
        delete entry;
}

constexpr int ErrorLevel = 0;
/// The name of the model's part in a plug-in's state, which names the
/// lists of its saved state in what a restore tells.
constexpr const char* PartName = "model";
constexpr int WarningLevel = 1;

/// Why the model file at `path` cannot be read at all; "" when it is a
/// regular file (or a link to one), which the parser then reads.
std::string WhyUnreadable(const Core::CCharString& path)
{
    switch (Platform::GetFileKind(path.GetString()))
    {
    case Platform::EFileKind::Missing:
        return "the file does not exist";
    case Platform::EFileKind::Folder:
        return "it is a folder, not a file";
    case Platform::EFileKind::Other:
        return "it is a device or a FIFO, not a file";
    default:
        return std::string();
    }
}

const char* ItemNameOf(const CSkinModel& model)
{
    const char* name = model.GetName();
    return name != nullptr && name[0] != '\0' ? name : "model";
}

/// The shared models of the process by file path (letter case counts), built
/// when the module loads. Used on the message-loop thread only, so it takes no
/// lock.
CSharedModelTable SharedModelTable;

} // namespace

CAudioPluginModel::CAudioPluginModel() = default;

CAudioPluginModel::~CAudioPluginModel()
{
    if (m_Model.load() != nullptr)
        RunOnThread(&CAudioPluginModel::OnUnloadModel);
    if (m_SharedModel.load() != nullptr)
        RunOnThread(&CAudioPluginModel::OnUnloadSharedModel);
}

System::CMessageLoopThread& CAudioPluginModel::AcquireThread() const
{
    return *m_ThreadHolder.GetInstance();
}

void CAudioPluginModel::RunOnThread(void (CAudioPluginModel::*command)())
{
    AcquireThread().Invoke(new Core::TCommand<CAudioPluginModel>(this, command), true);
}

void CAudioPluginModel::SetGUIConnections(const IPluginGUIConnections* connections)
{
    if (connections == nullptr)
    {
        m_Connections = CGUIConnections();
        if (m_Model.load() != nullptr)
            RunOnThread(&CAudioPluginModel::OnUnloadModel);
        if (m_SharedModel.load() != nullptr)
            RunOnThread(&CAudioPluginModel::OnUnloadSharedModel);
        return;
    }

    m_Connections = CGUIConnections(*connections);

    // Both files are read while xerces-c stays initialised: each parse alone
    // would build its tables and free them again.
    const SkinEngine::CXMLPlatformUse xml;
    // The shared model first: the instance model enters its objects.
    Core::CCharString path;
    if (m_SharedModel.load() == nullptr)
    {
        GetSharedModelFilePath(path);
        if (IsReadable(path))
            RunOnThread(&CAudioPluginModel::OnLoadSharedModel);
    }
    if (m_Model.load() != nullptr)
        RunOnThread(&CAudioPluginModel::OnUnloadModel);
    GetModelFilePath(path);
    if (IsReadable(path))
        RunOnThread(&CAudioPluginModel::OnLoadModel);
}

bool CAudioPluginModel::IsReadable(const Core::CCharString& path)
{
    if (path.GetLength() == 0)
        return false;
    const std::string reason = WhyUnreadable(path);
    if (reason.empty())
        return true;
    // The skins that use the model's objects fail without them: the user
    // learns the cause first.
    CoreUtilities::CMemMessageLog log;
    log.Log(ErrorLevel, reason.c_str(), 0);
    Report(path, log);
    return false;
}

void CAudioPluginModel::GetModelFilePath(Core::CCharString& path) const
{
    path = "";
    if (const IAudioPluginDataPath* paths = m_Connections.GetDataPath())
        path = paths->GetModelPath();
}

void CAudioPluginModel::GetSharedModelFilePath(Core::CCharString& path) const
{
    path = "";
    if (const IAudioPluginDataPath* paths = m_Connections.GetDataPath())
        path = paths->GetSharedModelPath();
}

CSkinModel* CAudioPluginModel::NewSkinModel() const
{
    System::CMessageLoopThread& loop = AcquireThread();
    return new CSkinModel(&loop.GetTimerSerializer(), &loop, nullptr);
}

void CAudioPluginModel::SetMessageLog(Core::IMessageLog* log)
{
    m_MessageLog = log;
    if (m_MessageLog == nullptr)
        return;
    const CoreUtilities::CMemMessageLog::CMessages& messages = m_WaitingMessages.GetMessages();
    for (int i = 0; i < messages.GetCount(); ++i)
        m_MessageLog->Log(messages[i].level, messages[i].text.GetString(), 0);
    m_WaitingMessages.Clear();
}

bool CAudioPluginModel::IsDiscarded(const Core::CCharString& path, const CoreUtilities::CMemMessageLog& log)
{
    if (log.GetMessagesCount(ErrorLevel) == 0)
        return false;
    Report(path, log);
    return true;
}

void CAudioPluginModel::Report(const Core::CCharString& path, const CoreUtilities::CMemMessageLog& log)
{
    Core::IMessageLog& destination = m_MessageLog != nullptr ? *m_MessageLog : m_WaitingMessages;
    const std::string heading = std::string("\"") + path.GetString() + "\" was not loaded:";
    destination.Log(ErrorLevel, heading.c_str(), 0);
    // What went wrong, each text once (the pre-parse and the parse meet the
    // same fault). The parser's progress notes ("Pre-Parsing the model...")
    // stay behind: they tell the person nothing about the fault and bury it.
    std::vector<std::string> reported;
    const CoreUtilities::CMemMessageLog::CMessages& messages = log.GetMessages();
    for (int i = 0; i < messages.GetCount(); ++i)
    {
        const std::string text = messages[i].text.GetString();
        if (messages[i].level > WarningLevel || std::find(reported.begin(), reported.end(), text) != reported.end())
            continue;
        reported.push_back(text);
        destination.Log(messages[i].level, text.c_str(), 0);
    }
}

void CAudioPluginModel::Listen(CSkinModel& model)
{
    model.GetStateChangedEventProvider().AddListener(&m_ModelStateChangedCommand);
    model.GetPersistentChangedEventProvider().AddListener(&m_ModelChangedCommand);
}

void CAudioPluginModel::StopListening(CSkinModel& model)
{
    model.GetPersistentChangedEventProvider().RemoveListener(&m_ModelChangedCommand);
    model.GetStateChangedEventProvider().RemoveListener(&m_ModelStateChangedCommand);
}

void CAudioPluginModel::OnLoadModel()
{
    std::unique_ptr<CSkinModel> model(NewSkinModel());
    GetModelFilePath(m_ModelPath);
    CoreUtilities::CMemMessageLog log;
    model->SetMessageLog(&log);
    SkinEngine::LoadPluginModel(m_ModelPath.GetString(), *model, m_Connections, &log, &m_ModelChangedCommand,
                                &m_ModelStateChangedCommand, m_SharedModel.load());
    // The timers the load started run together from now on.
    AcquireThread().GetTimerSerializer().ResetCounters();
    if (IsDiscarded(m_ModelPath, log))
        return;
    Listen(*model);
    model->SetMessageLog(nullptr);
    m_Model = model.release();
}

void CAudioPluginModel::OnUnloadModel()
{
    std::unique_ptr<CSkinModel> model(m_Model.exchange(nullptr));
    if (model != nullptr)
        StopListening(*model);
    model.reset();
    m_ModelPath = "";
}

void CAudioPluginModel::OnLoadSharedModel()
{
    GetSharedModelFilePath(m_SharedModelPath);
    const auto found = SharedModelTable.find(m_SharedModelPath);
    if (found != SharedModelTable.end())
    {
        ++found->second->useCount;
        m_SharedModel = found->second->model.get();
    }
    else
    {
        auto* entry = new SSharedModelEntry{std::unique_ptr<CSkinModel>(NewSkinModel())};
        CoreUtilities::CMemMessageLog log;
        entry->model->SetMessageLog(&log);
        SkinEngine::LoadModel(m_SharedModelPath.GetString(), *entry->model, &log);
        AcquireThread().GetTimerSerializer().ResetCounters();
        if (IsDiscarded(m_SharedModelPath, log))
        {
            // Not entered: the next plug-in model that attaches tries again.
            ReleaseEntry(entry);
            return;
        }
        entry->model->SetMessageLog(nullptr);
        SharedModelTable.emplace(m_SharedModelPath, entry);
        m_SharedModel = entry->model.get();
    }
    Listen(*m_SharedModel.load());
}

void CAudioPluginModel::OnUnloadSharedModel()
{
    if (CSkinModel* shared = m_SharedModel.exchange(nullptr))
        StopListening(*shared);
    const auto found = SharedModelTable.find(m_SharedModelPath);
    if (found != SharedModelTable.end())
    {
        SSharedModelEntry* entry = found->second;
        if (entry->useCount == 1)
            SharedModelTable.erase(found);
        ReleaseEntry(entry);
    }
    m_SharedModelPath = "";
}

bool CAudioPluginModel::Serialize(Serialization::IWriteDataStream& stream) const
{
    if (m_Model.load() == nullptr)
        return true;
    using CWrite = Core::TConstArgCommand<CAudioPluginModel, Serialization::IWriteDataStream&>;
    Core::TArgCommandWrapper<CWrite> command(this, &CAudioPluginModel::OnSerialize, stream);
    AcquireThread().Invoke(&command, false);
    return true;
}

bool CAudioPluginModel::DeSerialize(const Serialization::IReadDataStream& stream)
{
    if (m_Model.load() == nullptr)
        return true;
    using CRead = Core::TArgCommand<CAudioPluginModel, const Serialization::IReadDataStream&>;
    Core::TArgCommandWrapper<CRead> command(this, &CAudioPluginModel::OnDeSerialize, stream);
    AcquireThread().Invoke(&command, false);
    return true;
}

bool CAudioPluginModel::ListPassedOver(const Serialization::IReadDataStream& part,
                                       std::vector<Core::CCharString>& names) const
{
    if (m_Model.load() == nullptr)
        return true;
    class CList final : public virtual Core::ICommand
    {
    public:
        CList(const CAudioPluginModel& model, const Serialization::IReadDataStream& part,
              std::vector<Core::CCharString>& names)
            : m_Model(model), m_Part(part), m_Names(names)
        {
        }
        void Execute() override { m_Readable = m_Model.OnListPassedOver(m_Part, m_Names); }
        bool IsReadable() const { return m_Readable; }

    private:
        const CAudioPluginModel& m_Model;
        const Serialization::IReadDataStream& m_Part;
        std::vector<Core::CCharString>& m_Names;
        bool m_Readable = true;
    } command(*this, part, names);
    AcquireThread().Invoke(&command, false);
    return command.IsReadable();
}

void CAudioPluginModel::OnSerialize(Serialization::IWriteDataStream& stream) const
{
    const CSkinModel* model = m_Model.load();
    if (model != nullptr)
        stream.Write(ItemNameOf(*model), *model);
}

void CAudioPluginModel::OnDeSerialize(const Serialization::IReadDataStream& stream)
{
    CSkinModel* model = m_Model.load();
    if (model == nullptr)
        return;
    if (!stream.Read(ItemNameOf(*model), *model))
    {
        Serialization::CMemDataObject empty;
        model->DeSerialize(empty);
    }
}

bool CAudioPluginModel::OnListPassedOver(const Serialization::IReadDataStream& part,
                                         std::vector<Core::CCharString>& names) const
{
    const CSkinModel* model = m_Model.load();
    if (model == nullptr)
        return true;
    // As the model's own read would read it; a missing state changes
    // nothing, one that cannot be read says nothing of what it names.
    class CModelState final : public virtual Serialization::IDeSerialize
    {
    public:
        bool DeSerialize(const Serialization::IReadDataStream& stream) override
        {
            Serialization::CItemProbe probe;
            stream.Read("state", probe);
            readable = !probe.IsFound() || stream.Read("state", state);
            return true;
        }
        CSkinModel::CState state;
        bool readable = true;
    } read;
    const std::string place = std::string(PartName) + "/" + ItemNameOf(*model) + "/state";
    read.state.SetPlace(place.c_str());
    if (!part.Read(ItemNameOf(*model), read))
        return true;
    const std::vector<Core::CCharString>& passedOver = read.state.GetPassedOver();
    names.insert(names.end(), passedOver.begin(), passedOver.end());
    return read.readable;
}

} // namespace Orvex::Audio::Plugin
