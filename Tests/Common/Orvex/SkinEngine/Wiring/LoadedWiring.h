#pragma once

#include "Common/Orvex/SkinEngine/Model/ChainBench.h"
#include "Common/Orvex/SkinEngine/Wiring/RandomWiring.h"
#include "Common/Orvex/SkinEngine/Wiring/WiringValues.h"
#include "Orvex/Core/Utilities/MemMessageLog.h"
#include "Orvex/SkinEngine/Model/SkinModel.h"
#include "Orvex/SkinEngine/Model/SkinModelFactory.h"
#include "Orvex/SkinEngine/Model/TypedObjectLookup.h"
#include "Orvex/SkinEngine/Parser/SkinParser.h"
#include "Support/TemporaryFolder.h"
#include "Support/TestFiles.h"

#include <string>
#include <vector>

namespace Orvex::SkinEngine::WiringReference {

/// Model files read as a plug-in reads them: a fresh parser, model and
/// factory, each file after the pre-parse that tells which of its objects are
/// used, one after the other into the one model; restored and clicked as a
/// plug-in does, with every shortcut of the model's own.
/// Thread: the test's.
class CLoadedWiring
{
public:
    /// Keeps the state the files load in for `Restore`.
    bool Load(const std::vector<std::string>& paths)
    {
        bool loaded = true;
        for (const std::string& path : paths)
            loaded = loaded && m_Factory.ParseModel(path.c_str(), true);
        m_Model.GetState(m_LoadedState);
        return loaded;
    }

    /// Writes each MODEL section of `wiring` to a model file of its own in
    /// `folder` and loads them, in order.
    bool Load(const RandomWiring::SWiring& wiring, const Tests::CTemporaryFolder& folder)
    {
        std::vector<std::string> paths;
        for (int section = 0; section < wiring.SectionCount(); ++section)
        {
            paths.push_back(folder.Join("wiring" + std::to_string(section) + ".model"));
            Tests::WriteFileBytes(paths.back(), wiring.SectionText(section));
        }
        return Load(paths);
    }

    /// Loads every MODEL section of `wiring` as one skin holds them, in
    /// order, each inside the skin's model (`Testing::ParseSkinModel`).
    bool LoadAsSkin(const RandomWiring::SWiring& wiring, const Tests::CTemporaryFolder& folder)
    {
        const std::string path = folder.Join("wiring.skin");
        Tests::WriteFileBytes(path, "<SKIN>\n" + wiring.Text() + "</SKIN>\n");
        const bool loaded = Testing::ParseSkinModel(m_Parser, m_Factory, path);
        m_Model.GetState(m_LoadedState);
        return loaded;
    }

    /// Whether the load logged an error, or a warning other than `told`, or
    /// did not give `told` (when there is one) exactly once.
    bool LoggedProblems(const std::string& told = std::string()) const
    {
        int toldCount = 0;
        const CoreUtilities::CMemMessageLog::CMessages& messages = m_Log.GetMessages();
        for (int index = 0; index < messages.GetCount(); ++index)
            if (messages[index].level == Core::IMessageLog::Warning && !told.empty() &&
                messages[index].text == told.c_str())
                ++toldCount;
        const int expectedTold = told.empty() ? 0 : 1;
        return m_Log.GetMessagesCount(Core::IMessageLog::Error) != 0 || toldCount != expectedTold ||
               m_Log.GetMessagesCount(Core::IMessageLog::Warning) != expectedTold;
    }

    const CoreUtilities::CMemMessageLog& Log() const { return m_Log; }

    /// The read-only faces of the object `id`; all null when there is none.
    SReachableObject Reach(const std::string& id)
    {
        auto& dictionary = m_Model.GetObjectsDictionary();
        SReachableObject reached;
        reached.constParam = FindTypedObject<DataModel::ConstParamObject>(&dictionary, id.c_str(), false);
        reached.constString = FindTypedObject<DataModel::ConstStringObject>(&dictionary, id.c_str(), false);
        reached.constCurve = FindTypedObject<DataModel::ConstCurveObject>(&dictionary, id.c_str(), false);
        return reached;
    }

    SObjectFaces Find(const std::string& id) { return Reach(id).Faces(); }

    /// Back to the loaded state, as a preset recall restores it.
    void Restore() { Restore(m_LoadedState); }

    /// The state of the model now, as a host saves it. Ownership: `state`
    /// is the caller's.
    void Save(CSkinModel::CState& state) const { m_Model.GetState(state); }

    /// Applies `state`, which may come from another model, as a preset recall
    /// or a host's chunk does.
    void Restore(const CSkinModel::CState& state) { m_Model.SetState(state); }

    /// A person's click on the button `id`: press, flip, let go.
    void Click(const std::string& id)
    {
        auto* button = FindTypedObject<DataModel::ParamObject>(&m_Model.GetObjectsDictionary(), id.c_str(), false);
        if (button == nullptr)
            return;
        button->Capture();
        button->SetValue(1.0f - button->GetValue());
        button->Release();
    }

private:
    CoreUtilities::CMemMessageLog m_Log;
    CSkinParser m_Parser{&m_Log};
    CSkinModel m_Model{nullptr, nullptr, &m_Log};
    CSkinModelFactory m_Factory{&m_Log, &m_Parser, &m_Model, nullptr};
    CSkinModel::CState m_LoadedState;
};

} // namespace Orvex::SkinEngine::WiringReference
