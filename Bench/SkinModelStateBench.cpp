// What a skin model's saved state costs as its persistent parameters grow, as
// a skin repeating one persistent PARAM element makes them: the state written
// into a state document and printed, and read back from that text and
// applied. Both should grow linearly with the parameters. Beside them, a
// state text whose root element holds many attributes, as a chunk, a preset
// or the global settings could hand it over.
#include "Orvex/Core/Serialization/XmlDataObject.h"
#include "Orvex/DataModel/Objects/CaptureParam.h"
#include "Orvex/SkinEngine/Model/SkinModel.h"
#include "Orvex/SkinEngine/Model/SkinModelExposure.h"

#include <benchmark/benchmark.h>

#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace {

using Orvex::Serialization::CXmlBaseDataObject;
using Orvex::Serialization::CXmlDataObject;

/// A model of `count` persistent parameters "p0", "p1", ..., each at a value
/// other than its default. Ownership: the caller's.
std::unique_ptr<Orvex::SkinEngine::CSkinModel> MakeModel(int count)
{
    auto model = std::make_unique<Orvex::SkinEngine::CSkinModel>(nullptr, nullptr, nullptr);
    for (int i = 0; i < count; ++i)
    {
        const std::string id = "p" + std::to_string(i);
        auto* param = new Orvex::DataModel::Objects::CCaptureParam;
        param->SetValue(0.5f);
        model->AddParam(id.c_str(), param, Orvex::SkinEngine::ISkinModelExposure::UsedObject, true);
        model->MakePersistent(id.c_str(), true);
    }
    model->SetEnabled(true);
    return model;
}

/// The model's state as the text of a state document; empty when it fails.
std::string SaveState(const Orvex::SkinEngine::CSkinModel& model)
{
    CXmlDataObject document("Preset", CXmlBaseDataObject::ElementPerKey);
    char* text = nullptr;
    if (!model.Serialize(document) || !document.SaveString(text))
        return std::string();
    const std::unique_ptr<char[]> owned(text);
    return text;
}

/// Argument: the persistent parameters.
void ModelStateSave(benchmark::State& state)
{
    const auto model = MakeModel(static_cast<int>(state.range(0)));
    for (auto _ : state)
    {
        const std::string text = SaveState(*model);
        if (text.empty())
        {
            state.SkipWithError("the state was not written");
            return;
        }
        benchmark::DoNotOptimize(text.data());
    }
}
BENCHMARK(ModelStateSave)->Arg(5000)->Arg(50000)->Unit(benchmark::kMillisecond);

/// Argument: the persistent parameters.
void ModelStateRestore(benchmark::State& state)
{
    const auto model = MakeModel(static_cast<int>(state.range(0)));
    const std::string text = SaveState(*model);
    for (auto _ : state)
    {
        CXmlDataObject document("Preset", CXmlBaseDataObject::ElementPerKey);
        if (!document.LoadStream(text.c_str(), static_cast<int>(text.size())) || !model->DeSerialize(document))
        {
            state.SkipWithError("the state was not restored");
            return;
        }
    }
}
BENCHMARK(ModelStateRestore)->Arg(5000)->Arg(50000)->Unit(benchmark::kMillisecond);

/// A state text whose root element holds `count` attributes, each ` a<i>=""`.
std::string ManyAttributesText(int count)
{
    std::string text = "<?xml version=\"1.0\" encoding=\"utf-8\" ?><Preset";
    for (int i = 0; i < count; ++i)
        text += " a" + std::to_string(i) + "=\"\"";
    return text + "><version>2</version></Preset>";
}

/// As a host hands a chunk over. Argument: the attributes of the root element.
void ManyAttributesLoadStream(benchmark::State& state)
{
    const std::string text = ManyAttributesText(static_cast<int>(state.range(0)));
    for (auto _ : state)
    {
        CXmlDataObject document("Preset", CXmlBaseDataObject::ElementPerKey);
        benchmark::DoNotOptimize(document.LoadStream(text.c_str(), static_cast<int>(text.size())));
    }
}
BENCHMARK(ManyAttributesLoadStream)->Arg(1000)->Arg(30000)->Arg(100000)->Unit(benchmark::kMillisecond);

/// As a preset file or the global settings file is read; 90,000 attributes
/// fill the largest file a load reads. Argument: the attributes of the root
/// element.
void ManyAttributesLoadFile(benchmark::State& state)
{
    std::string path = (std::filesystem::temp_directory_path() / "orvex-state-bench.XXXXXX").string();
    const int descriptor = mkstemp(path.data());
    if (descriptor < 0)
    {
        state.SkipWithError("no temporary file");
        return;
    }
    close(descriptor);
    std::ofstream(path) << ManyAttributesText(static_cast<int>(state.range(0)));
    for (auto _ : state)
    {
        CXmlDataObject document("Preset", CXmlBaseDataObject::ElementPerKey);
        benchmark::DoNotOptimize(document.LoadFile(path.c_str()));
    }
    std::remove(path.c_str());
}
BENCHMARK(ManyAttributesLoadFile)->Arg(90000)->Unit(benchmark::kMillisecond);

} // namespace
