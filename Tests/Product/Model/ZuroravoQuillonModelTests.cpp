// The product's instances with their plug-in models, as the product's factory
// makes them and the stand-in host runs them; the product's own model files
// lie in the data folder beside this program.
#include "Orvex/Audio/DSP/ParamsVariations.h"
#include "Orvex/Audio/Plugin/Model/AudioPluginModel.h"
#include "Orvex/Audio/Plugin/Model/PluginObjectsExposure.h"
#include "Orvex/Core/Serialization/StreamItem.h"
#include "Orvex/Core/Serialization/XmlDataObject.h"
#include "Orvex/DataModel/CaptureObjectKinds.h"
#include "Orvex/DataModel/InterfaceId.h"
#include "Orvex/DataModel/Objects/ProductInfo.h"
#include "Orvex/SkinEngine/Model/SkinModel.h"
#include "OrvexExt/RTASPlugin/PluginEntry.h"
#include "OrvexExt/RTASPlugin/RTASEffectProcess.h"
#include "Platform/HostSDK/Host/HostInstance.h"
#include "PluginsFilters/ZuroravoQuillon.h"
#include "Support/Core/FakeThreadInvoker.h"
#include "Support/Core/FakeTimerProvider.h"
#include "Support/Core/TestCommand.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace Orvex;
using DataModel::ConstCurveObject;
using DataModel::ConstParamObject;
using DataModel::ParamObject;
using SkinEngine::ISkinModel;
using Clock = std::chrono::steady_clock;

constexpr int FilterParam = 4; // "dsp.input5": input 0 is the core's Bypass.

/// The product's equaliser, remembering where the block's variations take
/// one parameter.
class CWatchedQuillon : public PluginsFilters::CZuroravoQuillon
{
public:
    // Runs before the base class handles the block, so the value is recorded from the same
    // variations the equaliser is about to use.
    void Process(const Audio::DSP::CProcessContext& context) override
    {
        const Audio::DSP::IParamsVariations* variations = context.variations;
        if (variations != nullptr && variations->GetCount() > 0)
        {
            // Variation 0 is read as the value at the block's start and variation 1, when present,
            // as the change per sample. The sum is the value at the block's end: a start of 0.2
            // with a slope of 0.001 over 441 samples gives 0.641.
            float value = variations->GetVariation(0).GetValue(FilterParam);
            if (variations->GetCount() > 1)
                value += variations->GetVariation(1).GetValue(FilterParam) * static_cast<float>(context.sampleCount);
            reached = value;
        }
        CZuroravoQuillon::Process(context);
    }

    // Stays at -1 until a block arrives with variations; a block without them leaves the last
    // value in place.
    std::atomic<float> reached{-1.0f};
};

/// One instance made as the product makes it, with its plug-in model, run by
/// the stand-in host on stereo buffers.
class CProductInstance
{
public:
    static constexpr int Frames = 441;

    // The two raw pointers only observe: this class deletes neither of them and owns just m_Host.
    CProductInstance()
        : inputs(2, std::vector<float>(Frames, 0.25f)), outputs(2, std::vector<float>(Frames, 0.0f)),
          m_Filter(new CWatchedQuillon)
    {
        // Shared by all instances. Initialising a function-local static is thread-safe, which
        // matters because InstancesComeAndGoInParallel runs this constructor on two threads at
        // once.
        static const DataModel::Objects::CProductInfo info("Velmora's Zuroravo Quillon", "3.52", "Velmora", "web");
        CEffectProcess* made = OrvexExt::RTASPlugin::CreateRTASEffectProcess(m_Filter, 50.0, nullptr, info,
                                                                             new Audio::Plugin::CAudioPluginModel());
        // The factory returns the base type, while the accessors need GetCore() of the derived
        // one. They use m_Process unchecked, so the factory must yield this very type.
        m_Process = dynamic_cast<OrvexExt::RTASPlugin::CRTASEffectProcess*>(made);
        const Platform::HostSDK::SHostInstanceIdentity identity{MakeSDKFourCC("vlmx"), MakeSDKFourCC("vk02"), 0};
        // The host drives the same object m_Process points to, so the effect of Render() can be
        // seen through Core() and Filter().
        m_Host = Platform::HostSDK::CHostInstance::Create(made, {}, 1, identity);
    }

    Audio::Plugin::IAudioPluginModel& PluginModel()
    {
        return *m_Process->GetCore().GetGUIConnections().GetPluginModel();
    }
    const Audio::Plugin::IPluginGUIConnections& Connections() { return m_Process->GetCore().GetGUIConnections(); }
    CWatchedQuillon& Filter() { return *m_Filter; }
    Audio::Plugin::CAudioPluginInternals& Core() { return m_Process->GetCore(); }

    // Takes the channel pointers anew on each call, so a test may change the samples between
    // blocks. Each of the two channels must keep at least Frames samples.
    void Render()
    {
        float* in[] = {inputs[0].data(), inputs[1].data()};
        float* out[] = {outputs[0].data(), outputs[1].data()};
        m_Host->Render(in, out, Frames, nullptr, 0);
    }

    std::vector<std::vector<float>> inputs;
    std::vector<std::vector<float>> outputs;

private:
    CWatchedQuillon* m_Filter;
    OrvexExt::RTASPlugin::CRTASEffectProcess* m_Process = nullptr;
    std::unique_ptr<Platform::HostSDK::CHostInstance> m_Host;
};

// Gives null both when the id is unknown and when the object under it does not offer interface I,
// so a non-null result proves name and kind together.
template <class I>
I* Find(ISkinModel& model, const std::string& id)
{
    Runtime::IDynamicObject* object = model.GetObjectsDictionary().Get(id.c_str());
    return object != nullptr ? static_cast<I*>(object->GetInterface(DataModel::TInterfaceId<I>::Value)) : nullptr;
}

/// Runs `action` on the thread of `model` while the test waits.
void OnModelThread(ISkinModel& model, std::function<void()> action)
{
    // The command lives on this stack frame and the actions capture the test's locals by
    // reference, so everything here rests on Invoke returning only after the action has run.
    Orvex::Tests::CTestCommand command(std::move(action));
    model.GetThreadInvoker()->Invoke(&command, false);
}

/// Waits, a bounded time, until `done` holds.
bool WaitFor(const std::function<bool()>& done)
{
    // A steady clock keeps the limit right when the system time is changed. The condition is
    // tested before the time, so one that already holds returns at once. It runs on the calling
    // thread, hence the atomics in the conditions the tests pass.
    const Clock::time_point limit = Clock::now() + std::chrono::seconds(10);
    while (!done())
    {
        if (Clock::now() > limit)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

TEST(ZuroravoQuillonModel, TheInstanceModelPublishesEveryParameterOutputAndCurve)
{
    CProductInstance instance;
    ISkinModel* model = instance.PluginModel().GetModel();
    ASSERT_NE(nullptr, model) << "model.model of the data folder loads";
    ISkinModel* shared = instance.PluginModel().GetSharedModel();
    ASSERT_NE(nullptr, shared) << "shared.model of the data folder loads";
    OnModelThread(*model, [&] {
        const struct
        {
            // A prefix, not a printf format: the index is appended to it.
            const char* format;
            int count;
            // Each row looks for another interface, a template argument of Find, so each brings
            // its own function; lambdas without captures convert to this plain pointer.
            bool (*found)(ISkinModel&, const std::string&);
        } lists[] = {
            // The core's Bypass, then the equaliser's 66 parameters.
            {"dsp.input", 67,
             [](ISkinModel& m, const std::string& id) { return Find<ParamObject>(m, id) != nullptr; }},
            {"dsp.output", 6,
             [](ISkinModel& m, const std::string& id) { return Find<ConstParamObject>(m, id) != nullptr; }},
            {"dsp.output_curve", 18,
             [](ISkinModel& m, const std::string& id) { return Find<ConstCurveObject>(m, id) != nullptr; }},
        };
        for (const auto& list : lists)
        {
            for (int i = 0; i < list.count; ++i)
                EXPECT_TRUE(list.found(*model, list.format + std::to_string(i))) << list.format << i;
            // The index just past the end must be absent, which makes the count exact: dsp.input0
            // to dsp.input66 exist and dsp.input67 does not. A parameter added to the product
            // fails here until the table is updated.
            EXPECT_FALSE(list.found(*model, list.format + std::to_string(list.count))) << list.format;
        }
        EXPECT_NE(nullptr, Find<ParamObject>(*model, "response_curve"));
        EXPECT_NE(nullptr, shared->GetExposedObjects().Get("display_range"));
        // The last of the 18 curves, looked up among the exposed objects rather than in the
        // dictionary that Find uses.
        EXPECT_NE(nullptr, model->GetExposedObjects().Get("dsp.output_curve17"));
    });
}

TEST(ZuroravoQuillonModel, AnEditorValueReachesTheFilterAndOutputsComeBackOnTheTimer)
{
    CProductInstance instance;
    instance.Render();
    ISkinModel* model = instance.PluginModel().GetModel();
    ASSERT_NE(nullptr, model);

    // The editor's skin model on the GUI thread (this one).
    Orvex::Tests::CFakeThreadInvoker gui;
    Orvex::Tests::CFakeTimerProvider guiTimer;
    SkinEngine::CSkinModel editor(&guiTimer, &gui, nullptr);
    // Makes the instance's objects available in the editor's model under the same ids, which is
    // why Find works on it below.
    SkinEngine::ExposePluginObjects(instance.Connections(), editor, nullptr, nullptr, nullptr, nullptr, nullptr);
    ParamObject* knob = Find<ParamObject>(editor, "dsp.input5");
    ASSERT_NE(nullptr, knob);
    const DataModel::Objects::IConstParamInfo& info = knob->GetConstInfo();
    // Three quarters of the way through the range, whatever its limits: from -10 to 10 this gives
    // 5.
    const float value = info.GetMin() + 0.75f * (info.GetMax() - info.GetMin());
    knob->SetValue(value);
    instance.Render();
    // The tolerance is a thousandth of the range, 0.02 for a range of 20. As the end of the block
    // is recorded, a ramp that arrives within this one block passes.
    EXPECT_NEAR(value, instance.Filter().reached.load(), 1e-3f * (info.GetMax() - info.GetMin()));

    // The plug-in model's own proxy follows at its next tick.
    std::atomic<int> inputHeard{0};
    std::atomic<int> outputHeard{0};
    std::atomic<int> curveHeard{0};
    Orvex::Tests::CTestCommand onInput([&] { ++inputHeard; });
    Orvex::Tests::CTestCommand onOutput([&] { ++outputHeard; });
    Orvex::Tests::CTestCommand onCurve([&] { ++curveHeard; });
    // Listens (or stops) on the model's thread, where its objects live.
    const auto listen = [&](void (Core::IEventProvider::*change)(Core::ICommand*)) {
        // The member pointer selects AddListener or RemoveListener, so both calls cover exactly
        // the same objects.
        OnModelThread(*model, [&] {
            (Find<ParamObject>(*model, "dsp.input5")->GetValueChangedEventProvider().*change)(&onInput);
            // All six outputs share one command; outputHeard therefore counts reports from any of
            // them.
            for (int i = 0; i < 6; ++i)
                (Find<ConstParamObject>(*model, "dsp.output" + std::to_string(i))->GetValueChangedEventProvider().*
                 change)(&onOutput);
            (Find<ConstCurveObject>(*model, "dsp.output_curve0")->GetValueChangedEventProvider().*change)(&onCurve);
        });
    };
    listen(&Core::IEventProvider::AddListener);
    knob->SetValue(info.GetMin());
    EXPECT_TRUE(WaitFor([&] { return inputHeard.load() > 0; }));

    // Louder input moves the meters: the published outputs report it at a tick.
    for (auto& channel : instance.inputs)
        std::fill(channel.begin(), channel.end(), 0.9f);
    instance.Render();
    EXPECT_TRUE(WaitFor([&] { return outputHeard.load() > 0; }));

    // Curves change with every parameter change, far more often than the
    // timer ticks: the proxy copies and reports at most once per 50 ms tick.
    const int before = curveHeard.load();
    const Clock::time_point start = Clock::now();
    for (int step = 0; Clock::now() - start < std::chrono::milliseconds(300); ++step)
    {
        // Steps through 0 to 90 percent of the range and wraps: step 3 gives 30 percent, step 10
        // the minimum again. Successive blocks thus get different values.
        knob->SetValue(info.GetMin() + static_cast<float>(step % 10) * 0.1f * (info.GetMax() - info.GetMin()));
        instance.Render();
    }
    const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
    EXPECT_TRUE(WaitFor([&] { return curveHeard.load() > before; }));
    // Measured again after the wait, since reports that arrive during it count too.
    const auto waited = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
    // Ticks 50 ms apart can fall at most waited / 50 + 1 times in the window: 300 ms allows 7
    // reports, however many blocks were rendered.
    EXPECT_LE(curveHeard.load() - before, waited / 50 + 1) << "over " << elapsed << " ms of changes";

    // The commands are locals of this test, so they must be off the providers before it ends.
    listen(&Core::IEventProvider::RemoveListener);
    editor.Reset();
}

TEST(ZuroravoQuillonModel, TheStateCarriesTheModelAndStatesWithoutItStillLoad)
{
    CProductInstance instance;
    ISkinModel* model = instance.PluginModel().GetModel();
    ASSERT_NE(nullptr, model);
    const auto choose = [&](float curve) {
        OnModelThread(*model, [&] { Find<ParamObject>(*model, "response_curve")->SetValue(curve); });
    };
    const auto chosen = [&] {
        float curve = -1.0f;
        OnModelThread(*model, [&] { curve = Find<ParamObject>(*model, "response_curve")->GetValue(); });
        return curve;
    };
    choose(3.0f);
    Serialization::CXmlDataObject state("Preset", Serialization::CXmlBaseDataObject::ElementPerKey);
    ASSERT_TRUE(instance.Core().Serialize(state));
    // Only shows that the state has a "model" entry; the value in it is checked by loading the
    // state back.
    Serialization::CItemProbe probe;
    state.Read("model", probe);
    EXPECT_TRUE(probe.IsFound());

    // Moves away from the saved 3, so that reading 3 afterwards can only come from the state.
    choose(1.0f);
    ASSERT_TRUE(instance.Core().DeSerialize(state));
    EXPECT_EQ(3.0f, chosen());

    // A state written before the model existed: the choice stays.
    char* text = nullptr;
    // SaveString hands over an array that the caller frees with delete[]; the text is copied into
    // a string first.
    ASSERT_TRUE(state.SaveString(text));
    std::string older(text);
    delete[] text;
    const size_t from = older.find("<model>");
    const size_t to = older.rfind("</model>");
    ASSERT_NE(std::string::npos, from);
    ASSERT_NE(std::string::npos, to);
    // Cuts from the first opening tag through the last closing one, both included. In
    // "<a><model>x</model></a>" from is 3 and to is 11, so 11 + 8 - 3 = 16 characters go and
    // "<a></a>" is left.
    older.erase(from, to + std::string("</model>").size() - from);
    Serialization::CXmlDataObject oldState("Preset", Serialization::CXmlBaseDataObject::ElementPerKey);
    ASSERT_TRUE(oldState.LoadStream(older.c_str(), 0));
    // Differs from the 3 in the saved state and from the earlier 1, so a 2 after loading means the
    // choice was not touched.
    choose(2.0f);
    EXPECT_TRUE(instance.Core().DeSerialize(oldState));
    EXPECT_EQ(2.0f, chosen());
}

TEST(ZuroravoQuillonModel, InstancesComeAndGoInParallel)
{
    // Two instances at a time, each with its models, sharing the shared model
    // and the message-loop thread, made and destroyed on threads of their own.
    for (int round = 0; round < 3; ++round)
    {
        std::atomic<int> loaded{0};
        std::vector<std::thread> threads;
        for (int t = 0; t < 2; ++t)
            threads.emplace_back([&] {
                // Lives only inside the thread's function, so it is destroyed on that thread too,
                // possibly while the other is still loading or rendering.
                CProductInstance instance;
                if (instance.PluginModel().GetModel() != nullptr &&
                    instance.PluginModel().GetSharedModel() != nullptr)
                    ++loaded;
                instance.Render();
            });
        for (std::thread& thread : threads)
            thread.join();
        // Read after both joins, when no thread can still change the count; each round starts from
        // zero with new instances.
        EXPECT_EQ(2, loaded.load()) << "round " << round;
    }
}

} // namespace
