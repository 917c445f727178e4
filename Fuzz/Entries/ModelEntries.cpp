/*
 * Builds a skin model from the input and then works it through changes. The input is written out
 * as XML files and parsed, and the model's state is saved and read back; its objects are then
 * driven, the saved state is put back, and they are driven again. Only a state that fails its
 * round trip comes back as a fault.
 */
#include "Fuzz/Entries/FuzzEntries.h"

#include "Fuzz/Entries/CountingLog.h"
#include "Fuzz/Entries/FuzzPluginCore.h"
#include "Orvex/Core/Serialization/MemDataObject.h"
#include "Orvex/SkinEngine/Model/SkinModelFactory.h"
#include "Orvex/SkinEngine/Model/TypedObjectLookup.h"
#include "Orvex/SkinEngine/Parser/XMLPlatformUse.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace Orvex::Fuzz {

namespace {

const std::string& GetModelFolder()
{
    // Static, so that this use of the XML library lasts across inputs and each parse does not load
    // it anew.
    static const SkinEngine::CXMLPlatformUse keepLoaded;
    static const std::string folder = [] {
        const std::string path = GetFuzzFolder() + "/model";
        std::error_code error;
        std::filesystem::create_directories(path, error);
        return path;
    }();
    return folder;
}

// The ids are copied out because DriveObjects changes the model while it goes through them, and a
// change may remove objects.
std::vector<std::string> GetIds(SkinEngine::CSkinModel& model)
{
    std::vector<std::string> ids;
    std::unique_ptr<Containers::IConstValueIterator<const char*>> names(model.GetAllObjects().NewIdsIterator());
    for (names->Begin(); !names->IsEnd(); names->Next())
        ids.emplace_back(names->GetValue());
    return ids;
}

/// Writes every writable parameter to its maximum and back to its minimum, and
/// every writable string, as controls and saved states would: links, formulas
/// and collection counts follow, items come and go.
void DriveObjects(SkinEngine::CSkinModel& model)
{
    for (const std::string& id : GetIds(model))
    {
        auto& dictionary = model.GetObjectsDictionary();
        if (auto* param = SkinEngine::FindTypedObject<DataModel::ParamObject>(&dictionary, id.c_str(), false))
        {
            const float max = param->GetConstInfo().GetMax();
            const float min = param->GetConstInfo().GetMin();
            // An endless range still gets finite values: a maximum of infinity writes 1, and a
            // minimum of minus infinity then writes 0.
            param->SetValue(std::isfinite(max) ? max : 1.0f);
            // The object may have gone with an item its own change removed.
            if (SkinEngine::FindTypedObject<DataModel::ParamObject>(&dictionary, id.c_str(), false) == param)
                param->SetValue(std::isfinite(min) ? min : 0.0f);
        }
        else if (auto* text = SkinEngine::FindTypedObject<DataModel::StringObject>(&dictionary, id.c_str(), false))
            text->SetValue("fuzz;1");
    }
}

} // namespace

const char* FuzzModel(const std::uint8_t* data, std::size_t size)
{
    const std::string& folder = GetModelFolder();
    if (!WriteFuzzFiles(folder, {"model.xml", "a.xml", "b.xml"}, data, size))
        return nullptr;

    // Declared ahead of the parser, model and factory that get its address, so it is destroyed
    // after them.
    CCountingLog log;
    SkinEngine::CSkinParser parser(&log, FuzzReplayBudget);
    SkinEngine::CSkinModel model(nullptr, nullptr, &log);
    SkinEngine::CSkinModelFactory factory(&log, &parser, &model, nullptr);
    factory.ParseModel((folder + "/model.xml").c_str(), true);

    // Taken before anything is driven, so that SetState puts back the values the parse gave.
    SkinEngine::CSkinModel::CState state;
    model.GetState(state);
    Serialization::CMemDataObject stored;
    SkinEngine::CSkinModel::CState restored;
    if (!state.Serialize(stored) || !restored.DeSerialize(stored))
        return "the state of a parsed model could not be written and read back";
    DriveObjects(model);
    model.SetState(restored);
    DriveObjects(model);
    return nullptr;
}

} // namespace Orvex::Fuzz
