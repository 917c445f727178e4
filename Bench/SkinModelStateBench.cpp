// What a skin model's saved state costs as its persistent parameters grow, as
// a skin repeating one persistent PARAM element makes them: the state written
// into a state document and printed, and read back from that text and
// applied. Both should grow linearly with the parameters. Beside them, a
// state text edited to name the parameter the others read many times, which
// should cost what naming it once costs, and a state text whose root element
// holds many attributes, as a chunk, a preset or the global settings could
// hand it over.
#include "Orvex/Core/Serialization/XmlDataObject.h"
#include "Orvex/DataModel/Objects/CaptureParam.h"
#include "Orvex/DataModel/Objects/CaptureParamLink.h"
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
/// other than its default; with `readHub`, every one but "p0" reads "p0"
/// through a link. Ownership: the caller's.
std::unique_ptr<Orvex::SkinEngine::CSkinModel> MakeModel(int count, bool readHub = false)
{
    using Orvex::DataModel::Objects::CCaptureParam;
    auto model = std::make_unique<Orvex::SkinEngine::CSkinModel>(nullptr, nullptr, nullptr);
    CCaptureParam* hub = nullptr;
    for (int i = 0; i < count; ++i)
    {
        const std::string id = "p" + std::to_string(i);
        auto* param = new CCaptureParam;
        param->GetInfo().SetMax(1.0f);
        param->SetValue(0.5f);
        model->AddParam(id.c_str(), param, Orvex::SkinEngine::ISkinModelExposure::UsedObject, true);
        model->MakePersistent(id.c_str(), true);
        if (i == 0)
            hub = param;
        else if (readHub)
        {
            auto* link = new Orvex::DataModel::Objects::CCaptureParamLink(hub, param);
            link->SetEnabled(true);
            model->AddLink(link, true);
        }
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

/// Arguments: the persistent parameters, every one but "p0" reading "p0";
/// how many times more the state names "p0" at its end, 0 and 1 in turn and
/// its saved value last.
void ModelStateRestoreRepeatedName(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    const int repeats = static_cast<int>(state.range(1));
    const auto model = MakeModel(count, true);
    std::string text = SaveState(*model);
    const std::string countTag = "<paramCount>" + std::to_string(count) + "</paramCount>";
    const std::size_t countAt = text.find(countTag);
    const std::size_t end = text.find("</paramStates>");
    if (countAt == std::string::npos || end == std::string::npos)
    {
        state.SkipWithError("the state was not written");
        return;
    }
    std::string items;
    for (int k = 0; k < repeats; ++k)
    {
        const std::string item = "param" + std::to_string(count + k);
        const char* value = k == repeats - 1 ? "0.5" : (k % 2 == 0 ? "0" : "1");
        items += "<" + item + "><name>p0</name><value>" + value + "</value></" + item + ">";
    }
    text.insert(end, items);
    text.replace(countAt, countTag.size(), "<paramCount>" + std::to_string(count + repeats) + "</paramCount>");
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
BENCHMARK(ModelStateRestoreRepeatedName)
    ->ArgNames({"params", "repeats"})
    ->Args({5000, 0})
    ->Args({5000, 1000})
    ->Unit(benchmark::kMillisecond);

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
