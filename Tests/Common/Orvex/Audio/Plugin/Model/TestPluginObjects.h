#pragma once

#include "Orvex/Audio/DSP/ProcessInfo.h"
#include "Orvex/Audio/Plugin/Core/MIDIController.h"
#include "Orvex/Audio/Plugin/Core/MTCaptureObjectFactory.h"
#include "Orvex/Audio/Plugin/Core/PluginGUIConnections.h"
#include "Orvex/Core/Containers/Vector.h"
#include "Orvex/Core/System/CriticalSection.h"
#include "Orvex/DataModel/CaptureObjectKinds.h"
#include "Orvex/DataModel/InterfaceId.h"
#include "Orvex/DataModel/Objects/CaptureParam.h"
#include "Orvex/DataModel/Objects/CurveInfo.h"
#include "Orvex/DataModel/Objects/ProductInfo.h"
#include "Orvex/DataModel/Objects/StringInfo.h"
#include "Orvex/DataModel/Objects/SurfaceInfo.h"
#include "Orvex/SkinEngine/Model/SkinModel.h"

#include <memory>
#include <string>
#include <vector>

namespace Orvex::Tests {

/// `count` default C objects seen as a vector of I.
template <class C, class I>
class TTestObjects : public virtual Containers::IVector<I>
{
public:
    explicit TTestObjects(int count)
    {
        for (int i = 0; i < count; ++i)
            m_Items.push_back(std::make_unique<C>());
    }
    int GetCount() const override { return static_cast<int>(m_Items.size()); }
    const I& Get(int index) const override { return *m_Items[static_cast<size_t>(index)]; }
    I& Get(int index) override { return *m_Items[static_cast<size_t>(index)]; }
    C& At(int index) { return *m_Items[static_cast<size_t>(index)]; }

private:
    std::vector<std::unique_ptr<C>> m_Items;
};

/// The objects a plug-in core hands its editor and its plug-in model, small
/// and under the test's control: input 0 is "Bypass", input i "In i", output i
/// "Out i" (each from 0 to 10, default 5), with one output curve, string and
/// surface factory per count, a MIDI controller with a setting per parameter,
/// two audio inputs and three outputs.
/// Thread: the test's. Ownership: everything is the fixture's.
class CTestPluginObjects
{
public:
    template <class T, class Info>
    using TFactory = Audio::Plugin::TMTCaptureObjectFactory<T, Info>;
    template <class T, class Info>
    using TFactories = TTestObjects<TFactory<T, Info>, DataModel::TIConstCaptureObjectFactory<T, Info>>;

    CTestPluginObjects(int inputCount, int outputCount, int curveCount = 1, int stringCount = 1,
                       int surfaceCount = 1)
        : inputs(inputCount), outputs(outputCount), curves(curveCount), strings(stringCount), surfaces(surfaceCount),
          midi(inputCount, outputCount)
    {
        for (int i = 0; i < inputCount; ++i)
            Describe(inputs.At(i), i == 0 ? std::string("Bypass") : "In " + std::to_string(i));
        for (int i = 0; i < outputCount; ++i)
            Describe(outputs.At(i), "Out " + std::to_string(i));
        Share<const Math::IFunction&, DataModel::Objects::IConstCurveInfo>(curves, curveInfo);
        Share<const char*, DataModel::Objects::IConstStringInfo>(strings, stringInfo);
        Share<const Math::IBinaryFunction&, DataModel::Objects::IConstSurfaceInfo>(surfaces, surfaceInfo);
        connections.productInfo = &product;
        connections.processInfo = &process;
        connections.inputParams = &inputs;
        connections.outputParams = &outputs;
        connections.outputCurves = &curves;
        connections.outputStrings = &strings;
        connections.outputSurfaces = &surfaces;
        connections.midiController = &midi;
    }

    DataModel::Objects::CCaptureParam& Input(int index) { return inputs.At(index); }

    TTestObjects<DataModel::Objects::CCaptureParam, DataModel::ParamObject> inputs;
    TTestObjects<DataModel::Objects::CCaptureParam, DataModel::ConstParamObject> outputs;
    TFactories<const Math::IFunction&, DataModel::Objects::IConstCurveInfo> curves;
    TFactories<const char*, DataModel::Objects::IConstStringInfo> strings;
    TFactories<const Math::IBinaryFunction&, DataModel::Objects::IConstSurfaceInfo> surfaces;
    DataModel::Objects::CCurveInfo curveInfo{"Response"};
    DataModel::Objects::CStringInfo stringInfo;
    DataModel::Objects::CSurfaceInfo surfaceInfo{"History"};
    Audio::Plugin::CMIDIController midi;
    Audio::DSP::CProcessInfo process{2, 3};
    DataModel::Objects::CProductInfo product{"Test Equaliser", "1.0", "", ""};
    System::CCriticalSection outputLock;
    Audio::Plugin::CGUIConnections connections;

private:
    static void Describe(DataModel::Objects::CCaptureParam& param, const std::string& name)
    {
        DataModel::Objects::CParamInfo& info = param.GetInfo();
        info.SetName(name.c_str());
        info.SetUnit("dB");
        info.SetMax(10.0f);
        info.SetDefault(5.0f);
    }

    template <class T, class Info>
    void Share(TFactories<T, Info>& factories, Info& info)
    {
        for (int i = 0; i < factories.GetCount(); ++i)
        {
            TFactory<T, Info>& factory = factories.At(i);
            factory.SetInfo(&info);
            factory.SetSharedLock(&outputLock);
        }
    }
};

/// The object `id` of `model` as the interface I; null when it is missing or
/// of another kind.
template <class I>
I* FindObject(SkinEngine::CSkinModel& model, const std::string& id)
{
    Runtime::IDynamicObject* object = model.GetObjectsDictionary().Get(id.c_str());
    return object != nullptr ? static_cast<I*>(object->GetInterface(DataModel::TInterfaceId<I>::Value)) : nullptr;
}

/// The number of identifiers of `model` that start with `prefix`.
inline int CountIds(const SkinEngine::CSkinModel& model, const std::string& prefix)
{
    const std::unique_ptr<Containers::IConstValueIterator<const char*>> ids(model.GetAllObjects().NewIdsIterator());
    int count = 0;
    for (ids->Begin(); !ids->IsEnd(); ids->Next())
        count += std::string(ids->GetValue()).compare(0, prefix.size(), prefix) == 0 ? 1 : 0;
    return count;
}

} // namespace Orvex::Tests
