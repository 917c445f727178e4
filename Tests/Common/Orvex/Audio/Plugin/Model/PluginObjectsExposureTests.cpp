/*
 * Checks what a plug-in core publishes for skins: the text defines that describe the plug-in, and
 * the parameter, curve, string, surface and MIDI objects placed in a skin model. The define tests
 * call AddPluginDefines on bare connections. The fixture tests call ExposePluginObjects, with or
 * without a usage record, and then look objects up by identifier. Changes made through a published
 * proxy are expected at once, while changes made to the parameter behind it are expected only
 * after the fake timer ticks.
 */
#include "Orvex/Audio/Plugin/Model/PluginObjectsExposure.h"

#include "Common/Orvex/Audio/Plugin/Model/TestPluginObjects.h"
#include "Orvex/Core/Containers/NamedAttributes.h"
#include "Orvex/Core/Utilities/MemMessageLog.h"
#include "Orvex/SkinEngine/Model/SkinModel.h"
#include "Support/Core/FakeTimerProvider.h"
#include "Support/Core/TestCommand.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Orvex;
using namespace Orvex::SkinEngine;
using DataModel::ConstCurveObject;
using DataModel::ConstParamObject;
using DataModel::ConstStringObject;
using DataModel::ConstSurfaceObject;
using DataModel::ParamObject;
using Orvex::Tests::CountIds;
using Orvex::Tests::CTestCommand;
using Orvex::Tests::CTestPluginObjects;
using Orvex::Tests::FindObject;

namespace {

TEST(PluginDefines, GivesTheCountsAndNameOfWhatTheConnectionsHold)
{
    // Four input and three output parameters; the audio counts 2 and 3 come from the
    // CProcessInfo{2, 3} that the test objects hold.
    CTestPluginObjects plugin(4, 3);
    Containers::CNamedAttributes defines;
    AddPluginDefines(plugin.connections, defines);
    EXPECT_STREQ("2", defines.GetValue("PLUGIN_AUDIO_INPUTS_COUNT"));
    EXPECT_STREQ("3", defines.GetValue("PLUGIN_AUDIO_OUTPUTS_COUNT"));
    EXPECT_STREQ("Test Equaliser", defines.GetValue("PLUGIN_NAME"));
    EXPECT_STREQ("4", defines.GetValue("PLUGIN_INPUT_PARAMS_COUNT"));
    EXPECT_STREQ("3", defines.GetValue("PLUGIN_OUTPUT_PARAMS_COUNT"));
}

TEST(PluginDefines, LeavesADefineAloneWhenItsSourceIsMissing)
{
    // Each case pairs a define with the one connection it is read from. The process info feeds
    // both audio counts, so it is cleared in two cases.
    const struct
    {
        const char* define;
        void (*clear)(Audio::Plugin::CGUIConnections&);
    } cases[] = {
        {"PLUGIN_AUDIO_INPUTS_COUNT", [](Audio::Plugin::CGUIConnections& c) { c.processInfo = nullptr; }},
        {"PLUGIN_AUDIO_OUTPUTS_COUNT", [](Audio::Plugin::CGUIConnections& c) { c.processInfo = nullptr; }},
        {"PLUGIN_NAME", [](Audio::Plugin::CGUIConnections& c) { c.productInfo = nullptr; }},
        {"PLUGIN_INPUT_PARAMS_COUNT", [](Audio::Plugin::CGUIConnections& c) { c.inputParams = nullptr; }},
        {"PLUGIN_OUTPUT_PARAMS_COUNT", [](Audio::Plugin::CGUIConnections& c) { c.outputParams = nullptr; }},
    };
    for (const auto& c : cases)
    {
        // Built anew for each case, because a cleared connection stays null and would affect the
        // next define.
        CTestPluginObjects plugin(4, 3);
        c.clear(plugin.connections);
        Containers::CNamedAttributes defines;
        // The value set beforehand tells a define left alone from one that is removed or
        // overwritten with an empty or zero value.
        defines.SetValue(c.define, "earlier");
        AddPluginDefines(plugin.connections, defines);
        EXPECT_STREQ("earlier", defines.GetValue(c.define)) << c.define;
    }
}

/// A model on a test-driven timer, and the plug-in objects to publish in it.
class PluginObjectsExposureTest : public ::testing::Test
{
protected:
    /// Publishes with the usage of a file that uses `ids` only.
    void ExposeUsing(const std::vector<const char*>& ids)
    {
        // The identifiers must be recorded before Expose, which decides what to publish from the
        // usage it is given.
        for (const char* id : ids)
            model.GetExposure().AddUsedId(id);
        Expose(&model.GetExposure());
    }

    void Expose(const ISkinModelExposure* usage)
    {
        ExposePluginObjects(plugin.connections, model, usage, &first, &second, nullptr, nullptr);
    }

    // Three inputs, two outputs, two curves, one string and one surface, so the last indices are
    // input2, output1, output_curve1, output_string0 and output_surface0. The objects, timer and
    // log are declared before the model and so outlive it.
    CTestPluginObjects plugin{3, 2, 2, 1, 1};
    Orvex::Tests::CFakeTimerProvider timer;
    CoreUtilities::CMemMessageLog log;
    CSkinModel model{&timer, nullptr, &log};
    CTestCommand first;
    CTestCommand second;
};

TEST_F(PluginObjectsExposureTest, WithoutAUsageRecordEverythingIsPublishedWithItsSwitch)
{
    Expose(nullptr);
    for (const std::string id : {"dsp.input0", "dsp.input2", "dsp.output1"})
    {
        EXPECT_NE(nullptr, FindObject<ConstParamObject>(model, id)) << id;
        EXPECT_NE(nullptr, FindObject<ParamObject>(model, id + ".paused")) << id;
        EXPECT_NE(nullptr, FindObject<ConstParamObject>(model, id + ".default")) << id;
    }
    // An input is published as a settable parameter, an output only as a constant one, so the same
    // lookup on dsp.output1 gives null.
    EXPECT_NE(nullptr, FindObject<ParamObject>(model, "dsp.input1"));
    EXPECT_EQ(nullptr, FindObject<ParamObject>(model, "dsp.output1"));
    EXPECT_NE(nullptr, FindObject<ConstCurveObject>(model, "dsp.output_curve1"));
    EXPECT_NE(nullptr, FindObject<ConstStringObject>(model, "dsp.output_string0"));
    EXPECT_NE(nullptr, FindObject<ConstSurfaceObject>(model, "dsp.output_surface0"));
    // One past the last index: three inputs end at input2 and two curves at output_curve1.
    EXPECT_EQ(nullptr, FindObject<ConstParamObject>(model, "dsp.input3"));
    EXPECT_EQ(nullptr, model.GetObjectsDictionary().Get("dsp.output_curve2"));
    EXPECT_NE(nullptr, model.GetObjectsDictionary().Get("midi.last_message"));
    EXPECT_EQ(0, log.GetMessagesCount(0));
}

TEST_F(PluginObjectsExposureTest, ProxiesReportTheirObjectAndSetItAtOnce)
{
    Expose(nullptr);
    ParamObject* bypass = FindObject<ParamObject>(model, "dsp.input0");
    ASSERT_NE(nullptr, bypass);
    EXPECT_STREQ("Bypass", bypass->GetConstInfo().GetName());
    // No tick comes between setting the proxy and reading the parameter, so the value has to pass
    // through directly.
    bypass->SetValue(7.0f);
    EXPECT_FLOAT_EQ(7.0f, plugin.Input(0).GetValue());

    ConstParamObject* output = FindObject<ConstParamObject>(model, "dsp.output0");
    ASSERT_NE(nullptr, output);
    EXPECT_STREQ("Out 0", output->GetConstInfo().GetName());
}

TEST_F(PluginObjectsExposureTest, PauseSwitchIsAnOnOffParameterNamedByItsIdentifier)
{
    Expose(nullptr);
    for (const std::string id :
         {"dsp.input1", "dsp.output0", "dsp.output_curve0", "dsp.output_string0", "dsp.output_surface0"})
    {
        ParamObject* paused = FindObject<ParamObject>(model, id + ".paused");
        ASSERT_NE(nullptr, paused) << id;
        const DataModel::Objects::IConstParamInfo& info = paused->GetConstInfo();
        EXPECT_EQ(0, info.GetType()) << id;
        EXPECT_EQ(0.0f, info.GetMin()) << id;
        EXPECT_EQ(1.0f, info.GetMax()) << id;
        EXPECT_EQ(id + ".paused", info.GetName());
        EXPECT_EQ(0.0f, paused->GetValue()) << id;
        // Every switch in the list is left on; the steps after the loop rely on dsp.input1 still
        // being paused.
        paused->SetValue(1.0f);
        EXPECT_EQ(1.0f, paused->GetValue()) << id;
    }

    // A paused input proxy no longer follows its parameter.
    CTestCommand heard;
    FindObject<ParamObject>(model, "dsp.input1")->GetValueChangedEventProvider().AddListener(&heard);
    // The change to 3 is made while paused, so the first tick reports nothing. Once the switch is
    // back at 0, the next tick reports that same change, which shows it was held back and not
    // lost.
    plugin.Input(1).SetValue(3.0f);
    timer.Tick();
    EXPECT_EQ(0, heard.runs.load());
    FindObject<ParamObject>(model, "dsp.input1.paused")->SetValue(0.0f);
    timer.Tick();
    EXPECT_EQ(1, heard.runs.load());
}

TEST_F(PluginObjectsExposureTest, PublicationFollowsUse)
{
    ExposeUsing({"dsp.input2"});
    EXPECT_NE(nullptr, FindObject<ParamObject>(model, "dsp.input2"));
    // The switch has an identifier of its own and is published only when that identifier is used
    // too.
    EXPECT_EQ(nullptr, model.GetObjectsDictionary().Get("dsp.input2.paused"));
    EXPECT_EQ(1, CountIds(model, "dsp."));
    EXPECT_EQ(1, CountIds(model, "midi.")) << "midi.last_message is always there";
    // The input proxy and the last-message proxy tick.
    EXPECT_EQ(2, timer.GetTimerCount());
}

TEST_F(PluginObjectsExposureTest, ASwitchAloneKeepsItsProxyUnpublished)
{
    ExposeUsing({"dsp.output_curve0.paused"});
    EXPECT_EQ(nullptr, model.GetObjectsDictionary().Get("dsp.output_curve0"));
    ParamObject* paused = FindObject<ParamObject>(model, "dsp.output_curve0.paused");
    ASSERT_NE(nullptr, paused);
    EXPECT_EQ(1, CountIds(model, "dsp."));
    paused->SetValue(1.0f);
    EXPECT_EQ(1.0f, paused->GetValue());
    // The curve's proxy has no identifier in the model but still runs on the timer, because the
    // switch needs something to pause; the second timer is the last-message proxy's.
    EXPECT_EQ(2, timer.GetTimerCount());
}

TEST_F(PluginObjectsExposureTest, WithoutOutputParametersOnlyInputsArePublished)
{
    // Without output parameters the curves, strings, surfaces and the last MIDI message are left
    // out as well, although their own connections are still set.
    plugin.connections.outputParams = nullptr;
    Expose(nullptr);
    EXPECT_NE(nullptr, FindObject<ParamObject>(model, "dsp.input2"));
    EXPECT_NE(nullptr, FindObject<ParamObject>(model, "dsp.input2.paused"));
    EXPECT_EQ(0, CountIds(model, "dsp.output"));
    EXPECT_EQ(0, CountIds(model, "midi."));
}

TEST_F(PluginObjectsExposureTest, ListenersHearInputChangesAndTheSecondSkipsTriggers)
{
    // Type 3 makes input 2 a trigger. It is set before publishing, so the listeners are attached
    // with the type already in place.
    plugin.Input(2).GetInfo().SetType(3);
    Expose(nullptr);
    FindObject<ParamObject>(model, "dsp.input1")->SetValue(4.0f);
    FindObject<ParamObject>(model, "dsp.input2")->SetValue(1.0f);
    // Both changes reach the first listener, but only the one to input 1 reaches the second: 2
    // runs against 1.
    EXPECT_EQ(2, first.runs.load());
    EXPECT_EQ(1, second.runs.load());

    // A change made outside reaches them at the next tick.
    plugin.Input(1).SetValue(6.0f);
    timer.Tick();
    EXPECT_EQ(3, first.runs.load());
    EXPECT_EQ(2, second.runs.load());
}

TEST_F(PluginObjectsExposureTest, ATakenIdentifierIsLoggedAndTheRestPublished)
{
    DataModel::Objects::CCaptureParam taken;
    // Registered before Expose, so the clash arises during publication: one message is logged, the
    // earlier object keeps the identifier, and the inputs after it still appear.
    model.AddParam("dsp.input1", &taken, 1, false);
    Expose(nullptr);
    EXPECT_EQ(1, log.GetMessagesCount(0));
    EXPECT_EQ(&taken, FindObject<ParamObject>(model, "dsp.input1"));
    EXPECT_NE(nullptr, FindObject<ParamObject>(model, "dsp.input2"));
    // The parameter is local to this test and dies before the fixture's model, so the model has to
    // let go of it first.
    model.Reset();
}

} // namespace
