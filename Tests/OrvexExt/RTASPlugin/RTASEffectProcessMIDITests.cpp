/*
 * Sends MIDI events into a hosted probe filter block by block and checks what becomes of them:
 * parameter values, automation events at the host, the ramp the filter is given and the
 * last-message notification. The reverse path is covered too, from a peak value in the filter to a
 * control change at the host. Settings are mapped before the block that should use them, and
 * several tests render an empty block first so that a ramp has a known start. The last test adds a
 * second thread to show that a block does not wait for busy listeners.
 */
#include "OrvexExt/RTASPlugin/RTASEffectProcess.h"

#include "Orvex/Audio/Plugin/Core/MIDICCSetting.h"
#include "Orvex/Core/System/MTEventProvider.h"
#include "OrvexExt/RTASPlugin/ControlValue.h"

#include "OrvexExt/RTASPlugin/HostedProcess.h"
#include "OrvexExt/RTASPlugin/ProbeFilter.h"
#include "Support/Core/CountingListener.h"
#include "Support/Core/TestCommand.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <thread>
#include <vector>

using Orvex::Audio::Plugin::IMIDICCSetting;
using Orvex::Tests::CCountingListener;
using Orvex::Tests::CTestCommand;
using OrvexExt::RTASPlugin::ToControl;
using OrvexExt::Tests::CHostedProcess;
using OrvexExt::Tests::ControlChange;
using OrvexExt::Tests::CProbeFilter;
using OrvexExt::Tests::Gain;
using OrvexExt::Tests::Level;
using Platform::HostSDK::EHostEventKind;
using Platform::HostSDK::EHostEventOrigin;

namespace {

// Builds a three-byte message from raw bytes, for statuses other than the control changes that
// ControlChange makes. The value-initialised event leaves the remaining fields, such as the sample
// offset, at zero.
SDKMIDIEvent Event(std::uint8_t status, std::uint8_t first, std::uint8_t second)
{
    SDKMIDIEvent event{};
    event.length = 3;
    event.bytes[0] = status;
    event.bytes[1] = first;
    event.bytes[2] = second;
    return event;
}

// Channel 0 stands for any channel; otherwise channels count from 1 to 16. The setting is enabled
// last, once its number and range are complete.
void Map(IMIDICCSetting& setting, int channel, int number, float min, float max)
{
    setting.SetChannel(channel);
    setting.SetNumber(number);
    setting.SetMin(min);
    setting.SetMax(max);
    setting.SetEnabled(true);
}

class CMIDITest : public ::testing::Test
{
protected:
    // The filter must be declared before the hosted process, because members are initialised in
    // declaration order and the process is built from the pointer. The fixture never deletes the
    // filter; it keeps the pointer to set its peak and read the ramps it was given.
    CMIDITest() : filter(new CProbeFilter()), hosted(filter) {}

    IMIDICCSetting& Input(int index)
    {
        return hosted.Process().GetCore().GetMIDIController().GetMIDIInputSettings().Get(index);
    }
    IMIDICCSetting& Output(int index)
    {
        return hosted.Process().GetCore().GetMIDIController().GetMIDIOutputSettings().Get(index);
    }
    float Value(int index) { return hosted.Process().GetInputAdapters().Get(index).GetValue(); }
    // With the default of 100 frames, a ramp over the full range of 0 to 1 has a step of 0.01, the
    // number the tests look for.
    void Render(const std::vector<SDKMIDIEvent>& events, int frames = 100)
    {
        hosted.Render(frames, events.data(), static_cast<int>(events.size()));
    }
    Orvex::Audio::Plugin::IMIDICCMessage& LastMessage()
    {
        return hosted.Process().GetCore().GetMIDIController().GetLastMIDIMessage();
    }

    CProbeFilter* filter;
    CHostedProcess hosted;
};

} // namespace

TEST_F(CMIDITest, AControlChangeSetsItsParameterAsAnEditThatTheBlockRampsTo)
{
    Map(Input(Level), 0, 7, 0.0f, 1.0f);
    // An idle block first, so that the ramp under test starts from a settled 0 and the next block
    // is the second one the filter sees.
    hosted.Render(100);
    CCountingListener lastMessage;
    LastMessage().GetChangedEventProvider().AddListener(&lastMessage);

    Render({ControlChange(16, 7, 127)});
    EXPECT_FLOAT_EQ(Value(Level), 1.0f) << "127 gives the setting's maximum";
    // The host numbers its controls from 1, hence Level + 1. The full value of 127 arrives there
    // as the top of the control range.
    const auto edits = hosted.Host().GetEventLog().GetEvents(EHostEventKind::Automation, Level + 1);
    ASSERT_EQ(edits.size(), 1u);
    EXPECT_EQ(edits[0].origin, EHostEventOrigin::Plugin);
    EXPECT_EQ(edits[0].value, INT32_MAX);
    EXPECT_EQ(filter->orders, 2) << "the same block ramps to it";
    EXPECT_FLOAT_EQ(filter->start[0], 0.0f);
    EXPECT_FLOAT_EQ(filter->step[0], 0.01f);
    EXPECT_EQ(LastMessage().GetChannel(), 16);
    EXPECT_EQ(LastMessage().GetNumber(), 7);
    EXPECT_EQ(LastMessage().GetValue(), 127);
    EXPECT_EQ(lastMessage.count, 1);

    Render({ControlChange(16, 7, 0)});
    EXPECT_FLOAT_EQ(Value(Level), 0.0f) << "0 gives the minimum";
    // The same value is sent again on purpose: the parameter does not move, yet the count rises
    // from 2 to 3.
    Render({ControlChange(16, 7, 0)});
    EXPECT_EQ(lastMessage.count, 3) << "the last message is raised for every block with a control change";
    // The listener lives on the test's stack and ends before the fixture's process, so it has to
    // be taken off first.
    LastMessage().GetChangedEventProvider().RemoveListener(&lastMessage);
}

TEST_F(CMIDITest, ASettingMatchesItsChannelOrAnyChannelWithZero)
{
    struct SCase
    {
        int settingChannel;
        int eventChannel;
        bool matches;
    };
    const SCase cases[] = {{0, 16, true}, {16, 16, true}, {3, 16, false}, {3, 3, true}, {0, 1, true}};
    for (const SCase& c : cases)
    {
        Map(Input(Level), c.settingChannel, 7, 0.0f, 1.0f);
        // Reset for each case, since the matching case before leaves 1.0 behind and a setting that
        // failed to match would look as if it had.
        hosted.Process().GetInputAdapters().Get(Level).SetValue(0.5f);
        Render({ControlChange(c.eventChannel, 7, 127)});
        EXPECT_FLOAT_EQ(Value(Level), c.matches ? 1.0f : 0.5f)
            << "setting " << c.settingChannel << ", event " << c.eventChannel;
    }
    // The setting of the last case still listens on any channel for controller 7. A value of 0
    // would pull the parameter down to 0.0 if controller 8 were taken for it.
    Render({ControlChange(1, 8, 0)});
    EXPECT_FLOAT_EQ(Value(Level), 1.0f) << "another controller number";
}

TEST_F(CMIDITest, OneControlChangeSetsEveryParameterMappedToIt)
{
    // One setting accepts any channel and the other only channel 5, so a single event reaches both
    // and each scales 127 to its own maximum.
    Map(Input(Level), 0, 7, 0.0f, 1.0f);
    Map(Input(Gain), 5, 7, -24.0f, 24.0f);
    Render({ControlChange(5, 7, 127)});
    EXPECT_FLOAT_EQ(Value(Level), 1.0f);
    EXPECT_FLOAT_EQ(Value(Gain), 24.0f);
}

TEST_F(CMIDITest, TheLastControlChangeOfABlockWinsAndOtherMessagesChangeNothing)
{
    Map(Input(Level), 0, 7, 0.0f, 1.0f);
    hosted.Render(100);
    // The step tells whether the earlier change leaked in: from 0 to 1 over 100 frames it is 0.01,
    // whereas a start at 32 / 127, about 0.25, would give about 0.0075.
    Render({ControlChange(1, 7, 32), Event(0x90, 60, 100), ControlChange(1, 7, 127), Event(0x80, 60, 0)});
    EXPECT_FLOAT_EQ(Value(Level), 1.0f);
    EXPECT_FLOAT_EQ(filter->start[0], 0.0f) << "the ramp starts at the previous block's value";
    EXPECT_FLOAT_EQ(filter->step[0], 0.01f);
    EXPECT_EQ(LastMessage().GetValue(), 127);

    CCountingListener lastMessage;
    LastMessage().GetChangedEventProvider().AddListener(&lastMessage);
    // The note-on carries 7 as its first data byte and 0 as its second, so code that ignored the
    // status would read it as controller 7 and set the parameter to 0.
    Render({Event(0x90, 7, 0), Event(0xE0, 0, 64)});
    LastMessage().GetChangedEventProvider().RemoveListener(&lastMessage);
    EXPECT_FLOAT_EQ(Value(Level), 1.0f);
    EXPECT_EQ(lastMessage.count, 0);
    EXPECT_EQ(LastMessage().GetNumber(), 7);
    EXPECT_EQ(LastMessage().GetValue(), 127);
}

TEST_F(CMIDITest, OutputValuesGoOutAsControlChangesOfTheirRange)
{
    struct SCase
    {
        float peak;
        int value;
    };
    // -30 is the middle of -60 to 0, and 0.5 * 127 = 63.5 is expected as 64. Peaks outside the
    // range are held at 0 or 127. Two neighbouring cases both give 127, and a message is still
    // expected for each.
    const SCase cases[] = {{-60.0f, 0}, {-30.0f, 64}, {0.0f, 127}, {12.0f, 127}, {-90.0f, 0}};
    // Channel 2 appears in the status byte as 0xB0 + 2 - 1 = 0xB1.
    Map(Output(0), 2, 20, -60.0f, 0.0f);
    for (const SCase& c : cases)
    {
        filter->peak = c.peak;
        hosted.Render(882);
        ASSERT_EQ(hosted.Host().GetMIDIOutputCount(), 1) << c.peak;
        const SDKMIDIEvent& event = hosted.Host().GetMIDIOutput()[0];
        EXPECT_EQ(event.sampleOffset, 0u);
        EXPECT_EQ(event.length, 3u);
        EXPECT_EQ(event.bytes[0], 0xB1);
        EXPECT_EQ(event.bytes[1], 20);
        EXPECT_EQ(event.bytes[2], c.value) << c.peak;
    }

    Output(0).SetEnabled(false);
    hosted.Render(882);
    EXPECT_EQ(hosted.Host().GetMIDIOutputCount(), 0) << "a disabled setting sends nothing";
}

TEST_F(CMIDITest, AChangeWhoseListenersAreBusyElsewhereIsNotifiedAtTheNextBlock)
{
    Map(Input(Level), 0, 7, 0.0f, 1.0f);
    auto& level = hosted.Process().GetInputAdapters().Get(Level);
    std::promise<void> inside;
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    std::atomic<bool> hold{true};
    // Only the first call finds the flag true and blocks; later calls return at once. The flag is
    // atomic because the listener can run on either thread. The waits are limited to 10 seconds so
    // that a failure cannot hang the test for good.
    CTestCommand listener([&] {
        if (!hold.exchange(false))
            return;
        inside.set_value();
        released.wait_for(std::chrono::seconds(10));
    });
    level.GetValueChangedEventProvider().AddListener(&listener);

    // Another thread's notification holds the provider while the block runs.
    auto& provider = dynamic_cast<Orvex::System::CMTEventProvider&>(level.GetValueChangedEventProvider());
    std::thread other([&] { provider.Notify(); });
    ASSERT_EQ(inside.get_future().wait_for(std::chrono::seconds(10)), std::future_status::ready);
    Render({ControlChange(1, 7, 127)});
    EXPECT_FLOAT_EQ(Value(Level), 1.0f) << "the block did not wait";
    EXPECT_EQ(listener.runs, 1) << "only the other thread's notification ran";

    // The other thread is released and joined before the next block, so the provider is free again
    // when that block delivers what it owes. The block after it shows that the debt is paid only
    // once.
    release.set_value();
    other.join();
    hosted.Render(100);
    EXPECT_EQ(listener.runs, 2) << "the owed notification comes with the next block";
    hosted.Render(100);
    EXPECT_EQ(listener.runs, 2);
    level.GetValueChangedEventProvider().RemoveListener(&listener);
}
