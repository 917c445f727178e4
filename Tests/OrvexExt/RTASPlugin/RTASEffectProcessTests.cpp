/*
 * Checks what an effect process declares to its host and how it answers calls from it: controls,
 * bypass, sample rate, latency and MIDI nodes. Each test builds a hosted instance around the
 * product or a probe filter, acts through the host or the process, and reads the result on the
 * other side. The numbering links the two sides: controls count from 1 and adapters from 0, so
 * input adapter i is control i + 1 and the outputs follow the last input.
 */
#include "OrvexExt/RTASPlugin/RTASEffectProcess.h"

#include "OrvexExt/RTASPlugin/ControlValue.h"
#include "PluginsFilters/ZuroravoQuillon.h"

#include "OrvexExt/RTASPlugin/HostedProcess.h"
#include "OrvexExt/RTASPlugin/ProbeFilter.h"
#include "Support/Core/CountingListener.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Orvex::Tests::CCountingListener;
using OrvexExt::RTASPlugin::CRTASEffectProcess;
using OrvexExt::RTASPlugin::ToControl;
using OrvexExt::Tests::CHostedProcess;
using OrvexExt::Tests::CProbeFilter;
using Platform::HostSDK::SHostInstanceSettings;

namespace {

// EXPECT is used because a gtest ASSERT cannot stand in a function that returns a value. The
// buffer starts zeroed, so a call that writes nothing still leaves a valid, empty string.
std::string ControlName(IEffectInstance& instance, int index)
{
    char name[64] = {};
    EXPECT_EQ(instance.GetControlName(index, name, sizeof name), kSDKNoError) << index;
    return name;
}

/// The names of every host control, from control 1.
std::vector<std::string> ControlNames(IEffectInstance& instance)
{
    std::vector<std::string> names;
    // The count is itself a valid index, hence the inclusive end. In the result, control k stands
    // at position k - 1.
    for (int index = 1; index <= instance.GetControlCount(); ++index)
        names.push_back(ControlName(instance, index));
    return names;
}

SHostInstanceSettings WithoutMIDI()
{
    SHostInstanceSettings settings;
    settings.midiAvailable = false;
    return settings;
}

} // namespace

TEST(RTASEffectProcessTests, TheProductsControlsAreBypassItsInputsThenItsOutputs)
{
    CHostedProcess hosted(new PluginsFilters::CZuroravoQuillon());
    IEffectInstance& instance = hosted.Host().GetInstance();
    CRTASEffectProcess& process = hosted.Process();
    const auto& inputs = process.GetCore().GetInputParamsInfo();
    const auto& outputs = process.GetCore().GetOutputParamsInfo();
    // These are asserted because the loops below index with fixed numbers and would run past the
    // end if a count were smaller. The 67 inputs include the bypass, and 67 + 6 gives the 73
    // controls.
    ASSERT_EQ(inputs.GetCount(), 67);
    ASSERT_EQ(outputs.GetCount(), 6);
    ASSERT_EQ(instance.GetControlCount(), 73);

    std::uint32_t id = 0;
    EXPECT_EQ(instance.GetControlID(1, &id), kSDKNoError);
    // The bypass is identified by a four-character code, while the other inputs use their control
    // number as the ID.
    EXPECT_EQ(id, MakeSDKFourCC("bypa"));
    EXPECT_EQ(ControlName(instance, 1), "Bypass");
    EXPECT_EQ(instance.GetMasterBypassControl(), 1);

    const std::vector<std::string> names = ControlNames(instance);
    // Starts at 2 because the bypass was checked above. Control k is described by info k - 1, as
    // the bypass is info 0.
    for (int k = 2; k <= 67; ++k)
    {
        EXPECT_EQ(names[k - 1], inputs.Get(k - 1).GetName()) << "control " << k;
        EXPECT_EQ(instance.GetControlID(k, &id), kSDKNoError);
        EXPECT_EQ(id, static_cast<std::uint32_t>(k));
    }
    EXPECT_EQ(names[1], "Center");
    // Position 67 is control 68, the first one after the inputs. The prefix sets outputs apart
    // from inputs in the host's list.
    for (int j = 0; j < 6; ++j)
        EXPECT_EQ(names[67 + j], std::string("OUT:") + outputs.Get(j).GetName());
    EXPECT_EQ(names[67], "OUT:Compression (M)");
    EXPECT_EQ(names[72], "OUT:Clip (S)");

    for (int i = 0; i < 67; ++i)
        EXPECT_EQ(process.GetInputAdapters().GetAdapter(i).GetControlIndex(), i + 1);
    for (int j = 0; j < 6; ++j)
        EXPECT_EQ(process.GetOutputAdapters().GetAdapter(j).GetControlIndex(), 68 + j);
    for (int k = 1; k <= 73; ++k)
    {
        bool automatable = false;
        EXPECT_EQ(instance.IsControlAutomatable(k, &automatable), kSDKNoError);
        EXPECT_TRUE(automatable) << k;
    }
}

TEST(RTASEffectProcessTests, ControlsFollowTheCoresParameterCounts)
{
    struct SCase
    {
        int params;
        bool outputs;
        std::vector<std::string> names;
        // The bypass and the parameters come first, so this is params + 2. In the case without
        // outputs it is not used, since the loop over the adapters does not run.
        int firstOutputControl;
    };
    const SCase cases[] = {
        {2, true, {"Bypass", "Level", "Gain", "OUT:Peak", "OUT:Clip"}, 4},
        {0, true, {"Bypass", "OUT:Peak", "OUT:Clip"}, 2},
        {1, false, {"Bypass", "Level"}, 3},
    };
    for (const SCase& c : cases)
    {
        CHostedProcess hosted(new CProbeFilter(2, 2, c.params, c.outputs));
        EXPECT_EQ(ControlNames(hosted.Host().GetInstance()), c.names);
        auto& outputs = hosted.Process().GetOutputAdapters();
        for (int j = 0; j < outputs.GetCount(); ++j)
            EXPECT_EQ(outputs.GetAdapter(j).GetControlIndex(), c.firstOutputControl + j);
    }
}

TEST(RTASEffectProcessTests, ControlOneSetsTheBypassFlagAndTheBypassParameter)
{
    CHostedProcess hosted(new CProbeFilter());
    CRTASEffectProcess& process = hosted.Process();
    // Input adapter 0 is the bypass parameter, so each edit of control 1 has to show in the flag,
    // in this value and, for On, in the host's own reading.
    auto& bypass = process.GetInputAdapters().GetAdapter(0);
    EXPECT_FALSE(process.IsBypassed());

    EXPECT_EQ(hosted.Host().EditControl(1, kSDKControlOn), kSDKNoError);
    EXPECT_TRUE(process.IsBypassed());
    EXPECT_FLOAT_EQ(bypass.GetValue(), 1.0f);
    EXPECT_EQ(hosted.Host().GetControlValue(1), kSDKControlOn);

    EXPECT_EQ(hosted.Host().EditControl(1, kSDKControlOff), kSDKNoError);
    EXPECT_FALSE(process.IsBypassed());
    EXPECT_FLOAT_EQ(bypass.GetValue(), 0.0f);
}

TEST(RTASEffectProcessTests, ControlsOutsideTheListReachOnlyTheSDK)
{
    CHostedProcess hosted(new CProbeFilter());
    CRTASEffectProcess& process = hosted.Process();
    // One listener for each of controls 1 to 5: the first three watch the inputs and the last two
    // the outputs, so control k belongs to listener k - 1.
    std::vector<CCountingListener> listeners(5);
    for (int i = 0; i < 3; ++i)
        process.GetInputAdapters().Get(i).GetValueChangedEventProvider().AddListener(&listeners[i]);
    for (int j = 0; j < 2; ++j)
        process.GetOutputAdapters().Get(j).GetValueChangedEventProvider().AddListener(&listeners[3 + j]);

    // 0 and 6 lie just outside the valid range of 1 to 5. They are sent straight to the process,
    // and the refusal must not notify any listener.
    EXPECT_EQ(process.SetControlValue(0, kSDKControlOn), kSDKErrorBadIndex);
    EXPECT_EQ(process.SetControlValue(6, kSDKControlOn), kSDKErrorBadIndex);
    // Control 5 is the last valid one. Listeners 0 to 3 stay at zero, which shows that neither
    // refused index wrapped round or slipped to a neighbour.
    EXPECT_EQ(process.SetControlValue(5, kSDKControlOn), kSDKNoError);
    EXPECT_FALSE(process.IsBypassed());
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(listeners[i].count, 0) << i;
    EXPECT_EQ(listeners[4].count, 1) << "control 5 is output 1";

    // The listeners were declared after the hosted instance and are destroyed first, so they have
    // to be removed while both exist.
    for (int i = 0; i < 3; ++i)
        process.GetInputAdapters().Get(i).GetValueChangedEventProvider().RemoveListener(&listeners[i]);
    for (int j = 0; j < 2; ++j)
        process.GetOutputAdapters().Get(j).GetValueChangedEventProvider().RemoveListener(&listeners[3 + j]);
}

TEST(RTASEffectProcessTests, InitialisationPreparesTheFilterAtTheHostsRateAndOnlyANewRateDoesAgain)
{
    auto* filter = new CProbeFilter();
    SHostInstanceSettings settings;
    settings.sampleRate = 48000;
    CHostedProcess hosted(filter, settings);
    EXPECT_EQ(filter->initCount, 2) << "at 44100 Hz by the factory, then at the host's rate";

    // Setting the rate that is already in force does not prepare the filter again, so the count
    // stays at 2.
    EXPECT_EQ(hosted.Host().SetSampleRate(48000), kSDKNoError);
    EXPECT_EQ(filter->initCount, 2);
    EXPECT_EQ(hosted.Host().SetSampleRate(0), kSDKErrorBadArgument);
    EXPECT_EQ(filter->initCount, 2) << "a refused rate never reaches the filter";

    // Control 2 is the first parameter after the bypass, input adapter 1. It is moved off its
    // default first, so that a reset caused by the new rate would show.
    hosted.Host().EditControl(2, kSDKControlOn);
    EXPECT_EQ(hosted.Host().SetSampleRate(96000), kSDKNoError);
    EXPECT_EQ(filter->initCount, 3);
    EXPECT_FLOAT_EQ(hosted.Process().GetInputAdapters().Get(1).GetValue(), 1.0f) << "parameters kept";
}

TEST(RTASEffectProcessTests, TheLatencyIsTheFilters)
{
    auto* filter = new CProbeFilter();
    filter->SetLatency(17);
    CHostedProcess hosted(filter);
    // Starts at a value that is no latency, so the check below passes only if the call wrote its
    // result.
    std::int32_t latency = -1;
    EXPECT_EQ(hosted.Host().GetInstance().GetLatency(&latency), kSDKNoError);
    EXPECT_EQ(latency, 17);
    EXPECT_EQ(hosted.Host().GetInstance().GetLatency(nullptr), kSDKErrorBadArgument);
}

TEST(RTASEffectProcessTests, MIDINodesAreNamedAfterTheProductAndNeedTheHostsMIDI)
{
    struct SCase
    {
        bool midi;
        bool outputs;
        std::vector<std::string> nodes;
    };
    // The output node needs both the host's MIDI and a filter with outputs. Without MIDI there are
    // no nodes at all, whatever the filter has.
    const SCase cases[] = {
        {true, true, {"Velmora's Zuroravo Quillon", "Velmora's Zuroravo Quillon Out"}},
        {true, false, {"Velmora's Zuroravo Quillon"}},
        {false, true, {}},
    };
    for (const SCase& c : cases)
    {
        CHostedProcess hosted(new CProbeFilter(2, 2, 2, c.outputs),
                              c.midi ? SHostInstanceSettings{} : WithoutMIDI());
        IEffectInstance& instance = hosted.Host().GetInstance();
        std::vector<std::string> nodes;
        for (int index = 0; index < instance.GetMIDINodeCount(); ++index)
        {
            char name[64] = {};
            bool isOutput = false;
            EXPECT_EQ(instance.GetMIDINodeInfo(index, name, sizeof name, &isOutput), kSDKNoError);
            // The input node comes first, so only index 1 may report itself as an output.
            EXPECT_EQ(isOutput, index == 1);
            nodes.push_back(name);
        }
        EXPECT_EQ(nodes, c.nodes);
        // Bypass, two parameters and two outputs make 5, or 3 without the outputs. The case
        // without MIDI also expects 5, so the controls do not depend on it.
        EXPECT_EQ(instance.GetControlCount(), c.outputs ? 5 : 3) << "every control is declared";
    }
}
