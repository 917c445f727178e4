/*
 * Checks how MIDI controller settings and the last MIDI message are published as parameters of a
 * skin model. Expose binds the plug-in objects to the model along with four listeners, and the
 * tests then work from both ends. An edit of a published parameter goes straight to its setting
 * and runs the listeners. A change made in the settings can be read at once but is announced only
 * when the fake timer ticks. A usage filter, the number of plug-in parameters and the presence of
 * a controller limit what is published.
 */
#include "Orvex/Audio/Plugin/Model/MIDIObjectsExposure.h"

#include "Common/Orvex/Audio/Plugin/Model/TestPluginObjects.h"
#include "Orvex/Core/RefreshTime.h"
#include "Orvex/Core/Utilities/MemMessageLog.h"
#include "Orvex/SkinEngine/Model/SkinModel.h"
#include "Support/Core/FakeTimerProvider.h"
#include "Support/Core/TestCommand.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace Orvex;
using namespace Orvex::SkinEngine;
using DataModel::ConstParamObject;
using DataModel::ParamObject;
using Orvex::Tests::CountIds;
using Orvex::Tests::CTestCommand;
using Orvex::Tests::CTestPluginObjects;
using Orvex::Tests::FindObject;

namespace {

/// The text a parameter shows for `value`.
std::string TextOf(const DataModel::Objects::IConstParamInfo& info, float value)
{
    // GetText allocates the buffer and the caller frees it with delete[]; a null result is turned
    // into an empty string.
    char* text = nullptr;
    info.GetValueToText()->GetText(value, &text);
    const std::string result = text != nullptr ? text : "";
    delete[] text;
    return result;
}

class MIDIObjectsExposureTest : public ::testing::Test
{
protected:
    // A null usage publishes everything; otherwise only the identifiers it contains are built. The
    // order of the four listeners is significant, as the third and fourth each hear one list only.
    void Expose(const ISkinModelExposure* usage)
    {
        ExposeMIDIObjects(plugin.connections, model, usage, &first, &second, &third, &fourth);
    }

    ParamObject& Setting(const std::string& id)
    {
        ParamObject* object = FindObject<ParamObject>(model, id);
        EXPECT_NE(nullptr, object) << id;
        // An unknown id fails the test but still yields a usable parameter, so the caller's next
        // line does not dereference null.
        return object != nullptr ? *object : model.GetPlaceholderParam();
    }

    // Plug-in objects, timer and log are declared before the model that uses them, so they outlive
    // it when members are destroyed in reverse order.
    CTestPluginObjects plugin{3, 2};
    Orvex::Tests::CFakeTimerProvider timer;
    CoreUtilities::CMemMessageLog log;
    CSkinModel model{&timer, nullptr, &log};
    CTestCommand first;
    CTestCommand second;
    CTestCommand third;
    CTestCommand fourth;
};

TEST_F(MIDIObjectsExposureTest, PublishesFiveObjectsPerSettingAndTheLastMessage)
{
    // Three inputs with channel, cc, min, max and enabled make 15 parameters, two outputs make 10;
    // each count is tripled by the two companions of a parameter.
    Expose(nullptr);
    // With mask 7 each parameter also has its ".info" and ".default".
    EXPECT_EQ(15 * 3, CountIds(model, "midi.input"));
    EXPECT_EQ(10 * 3, CountIds(model, "midi.output"));
    EXPECT_NE(nullptr, FindObject<Core::IRefreshTime>(model, "midi.last_message"));
    EXPECT_NE(nullptr, FindObject<ConstParamObject>(model, "midi.last_message.channel"));
    EXPECT_NE(nullptr, FindObject<ConstParamObject>(model, "midi.last_message.cc"));
    EXPECT_EQ(0, log.GetMessagesCount(0));
}

TEST_F(MIDIObjectsExposureTest, DescribesEachObjectAsItsSettingAllows)
{
    // Must precede Expose. The range of "min" and "max" comes from the plug-in parameter, so -20
    // has to turn up as the lower end of both.
    plugin.Input(1).GetInfo().SetMin(-20.0f);
    Expose(nullptr);
    // A channel setting starts at 0 while the channel of a received message starts at 1. A null
    // text means the value must read exactly as the plug-in parameter itself would show it.
    const struct
    {
        const char* id;
        const char* name;
        int kind;
        float min;
        float max;
        float defaultValue;
        const char* unit;
        float shown;
        const char* text;
    } cases[] = {
        {"midi.last_message.channel", "Channel", 1, 1.0f, 16.0f, 1.0f, "", 3.0f, "3"},
        {"midi.last_message.cc", "CC", 1, 0.0f, 127.0f, 0.0f, "", 7.0f, "7"},
        {"midi.input1.channel", "In 1 Channel", 1, 0.0f, 16.0f, 0.0f, "", 16.0f, "16"},
        {"midi.input1.cc", "In 1 CC", 1, 0.0f, 127.0f, 65.0f, "", 65.0f, "65"},
        {"midi.input1.min", "In 1 min", 2, -20.0f, 10.0f, 5.0f, "dB", 5.0f, nullptr},
        {"midi.input1.max", "In 1 max", 2, -20.0f, 10.0f, 5.0f, "dB", 5.0f, nullptr},
        {"midi.input1.enabled", "In 1 Enabled", 0, 0.0f, 1.0f, 0.0f, "", 1.0f, "On"},
        {"midi.output0.cc", "Out 0 CC", 1, 0.0f, 127.0f, 65.0f, "", 0.0f, "0"},
    };
    for (const auto& c : cases)
    {
        ConstParamObject* object = FindObject<ConstParamObject>(model, c.id);
        ASSERT_NE(nullptr, object) << c.id;
        const DataModel::Objects::IConstParamInfo& info = object->GetConstInfo();
        EXPECT_STREQ(c.name, info.GetName()) << c.id;
        EXPECT_EQ(c.kind, info.GetType()) << c.id;
        EXPECT_EQ(c.min, info.GetMin()) << c.id;
        EXPECT_EQ(c.max, info.GetMax()) << c.id;
        EXPECT_EQ(c.defaultValue, info.GetDefault()) << c.id;
        EXPECT_STREQ(c.unit, info.GetUnit()) << c.id;
        const std::string expected = c.text != nullptr ? c.text : TextOf(plugin.Input(1).GetConstInfo(), c.shown);
        EXPECT_EQ(expected, TextOf(info, c.shown)) << c.id;
    }
}

TEST_F(MIDIObjectsExposureTest, EditsReachTheSettingsAtOnce)
{
    Expose(nullptr);
    Audio::Plugin::IMIDICCSetting& input = plugin.midi.GetMIDIInputSettings().Get(2);
    Audio::Plugin::IMIDICCSetting& output = plugin.midi.GetMIDIOutputSettings().Get(0);

    // A fraction is cut off, not rounded: 12.7 becomes controller 12, where rounding would give
    // 13.
    Setting("midi.output0.cc").SetValue(12.7f);
    EXPECT_EQ(12, output.GetNumber());
    Setting("midi.input2.enabled").SetValue(1.0f);
    EXPECT_TRUE(input.IsEnabled());
    Setting("midi.input2.channel").SetValue(9.0f);
    EXPECT_EQ(9, input.GetChannel());
    Setting("midi.input2.max").SetValue(2.5f);
    EXPECT_EQ(2.5f, input.GetMax());

    // The third listener hears input settings only, the fourth outputs only.
    EXPECT_EQ(4, first.runs.load());
    EXPECT_EQ(4, second.runs.load());
    EXPECT_EQ(3, third.runs.load());
    EXPECT_EQ(1, fourth.runs.load());
}

TEST_F(MIDIObjectsExposureTest, OutsideChangesShowAtTheNextTick)
{
    Expose(nullptr);
    CTestCommand heard;
    ParamObject& channel = Setting("midi.input0.channel");
    channel.GetValueChangedEventProvider().AddListener(&heard);
    plugin.midi.GetMIDIInputSettings().Get(0).SetChannel(4);
    // The parameter reads through to the setting, so the new value is there before the listener
    // has been told of it.
    EXPECT_EQ(4.0f, channel.GetValue());
    EXPECT_EQ(0, heard.runs.load());
    timer.Tick();
    EXPECT_EQ(1, heard.runs.load());

    // The last message reads live and reports at the tick, once.
    ConstParamObject* lastChannel = FindObject<ConstParamObject>(model, "midi.last_message.channel");
    ConstParamObject* lastCC = FindObject<ConstParamObject>(model, "midi.last_message.cc");
    ASSERT_NE(nullptr, lastChannel);
    ASSERT_NE(nullptr, lastCC);
    CTestCommand lastHeard;
    lastChannel->GetValueChangedEventProvider().AddListener(&lastHeard);
    Audio::Plugin::IMIDICCMessage& message = plugin.midi.GetLastMIDIMessage();
    message.SetChannel(3);
    message.SetNumber(7);
    // The second number replaces the first before the tick, so only 9 is ever seen.
    message.SetNumber(9);
    EXPECT_EQ(3.0f, lastChannel->GetValue());
    EXPECT_EQ(9.0f, lastCC->GetValue());
    EXPECT_EQ(0, lastHeard.runs.load());
    timer.Tick();
    EXPECT_EQ(1, lastHeard.runs.load());
}

TEST_F(MIDIObjectsExposureTest, UsageSelectsWhatIsBuilt)
{
    model.GetExposure().AddUsedId("midi.input1.cc");
    Expose(&model.GetExposure());
    // Exactly 1: using "midi.input1.cc" does not bring in its ".info" and ".default".
    EXPECT_EQ(1, CountIds(model, "midi.input"));
    EXPECT_NE(nullptr, FindObject<ParamObject>(model, "midi.input1.cc"));
    // The message object itself is published even though no used identifier names it; its channel
    // parameter is subject to the filter.
    EXPECT_NE(nullptr, model.GetObjectsDictionary().Get("midi.last_message"));
    EXPECT_EQ(nullptr, model.GetObjectsDictionary().Get("midi.last_message.channel"));
}

TEST(MIDIObjectsExposure, SettingsGoNoFurtherThanTheirParameters)
{
    // More settings than parameters, and a list of parameters missing.
    CTestPluginObjects plugin(2, 1);
    // Five input settings face two input parameters, so publishing has to stop after index 1. The
    // output settings have no parameter list at all, and none of them appears.
    Audio::Plugin::CMIDIController larger(5, 4);
    plugin.connections.midiController = &larger;
    plugin.connections.outputParams = nullptr;
    Orvex::Tests::CFakeTimerProvider timer;
    CSkinModel model(&timer, nullptr, nullptr);
    ExposeMIDIObjects(plugin.connections, model, nullptr, nullptr, nullptr, nullptr, nullptr);
    EXPECT_NE(nullptr, FindObject<ParamObject>(model, "midi.input1.enabled"));
    EXPECT_EQ(nullptr, model.GetObjectsDictionary().Get("midi.input2.enabled"));
    EXPECT_EQ(0, CountIds(model, "midi.output"));
}

TEST(MIDIObjectsExposure, NoControllerPublishesNothing)
{
    CTestPluginObjects plugin(2, 1);
    plugin.connections.midiController = nullptr;
    Orvex::Tests::CFakeTimerProvider timer;
    CSkinModel model(&timer, nullptr, nullptr);
    ExposeMIDIObjects(plugin.connections, model, nullptr, nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(0, CountIds(model, "midi."));
    // With nothing to watch, no timer may be left registered either.
    EXPECT_EQ(0, timer.GetTimerCount());
}

} // namespace
