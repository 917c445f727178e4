/*
 * Checks when a control change message tells its listeners and how a timer proxy thins those
 * events out. The proxy follows a source message but raises its own event only from a timer tick,
 * so a burst of changes reaches its listeners as one event with the latest values. The fake timer
 * provider ticks when a test asks for it, so no test has to wait; the last one runs a second
 * thread against the source.
 */
#include "Orvex/Audio/Plugin/Core/MIDICCMessage.h"
#include "Orvex/Audio/Plugin/Core/MIDICCMessageTimerProxy.h"

#include "Common/Orvex/Audio/Plugin/Core/SettingCounters.h"
#include "Support/Core/FakeTimerProvider.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>

namespace Orvex::Tests {
namespace {

using Audio::Plugin::CConstMIDICCMessageTimerProxy;
using Audio::Plugin::CMIDICCMessage;

/// A control change on `channel`, controller `number`, value `value`.
class CMessage : public CMIDICCMessage
{
public:
    CMessage(int channel, int number, int value)
    {
        SetChannel(channel);
        SetNumber(number);
        SetValue(value);
    }
};

TEST(MIDICCMessage, SetNotifiesOnceAndForceRepeatsAnUnchangedMessage)
{
    CMIDICCMessage message;
    CEventCounter changed(message.GetChangedEventProvider());
    const CMessage controlChange(16, 7, 100);

    // Three values change in this call, yet the listener hears one event.
    message.Set(controlChange, false);
    EXPECT_EQ(1, changed.count);
    EXPECT_EQ(16, message.GetChannel());
    EXPECT_EQ(7, message.GetNumber());
    EXPECT_EQ(100, message.GetValue());
    message.Set(controlChange, false);
    EXPECT_EQ(1, changed.count);
    message.Set(controlChange, true);
    EXPECT_EQ(2, changed.count);
}

TEST(MIDICCMessage, SettersNotifyOnlyOnChange)
{
    CMIDICCMessage message;
    CEventCounter changed(message.GetChangedEventProvider());
    // A new message already holds channel 0 and value 0, so neither call is a change.
    message.SetChannel(0);
    message.SetValue(0);
    EXPECT_EQ(0, changed.count);
    message.SetChannel(2);
    message.SetNumber(3);
    message.SetValue(4);
    // Set one by one, the three values raise an event each.
    EXPECT_EQ(3, changed.count);
}

TEST(MIDICCMessageTimerProxy, PublishesOncePerTickWhateverArrived)
{
    CMIDICCMessage source;
    CFakeTimerProvider timers;
    CConstMIDICCMessageTimerProxy proxy(source, &timers);
    CEventCounter published(proxy.GetChangedEventProvider());
    ASSERT_EQ(1, timers.GetTimerCount());
    EXPECT_EQ(50, timers.GetPeriod(timers.GetOnlyCommand()));

    // Nothing has arrived yet, so this tick must stay silent.
    timers.Tick();
    EXPECT_EQ(0, published.count);
    for (int value = 1; value <= 10; ++value)
        source.Set(CMessage(1, 2, value), true);
    // Ten forced events have reached the proxy by now, but it holds them back until the tick and
    // then shows the last value, 10.
    EXPECT_EQ(0, published.count);
    timers.Tick();
    EXPECT_EQ(1, published.count);
    EXPECT_EQ(10, proxy.GetValue());
    EXPECT_EQ(2, proxy.GetNumber());
    // The tick before used up the pending change, so another one without new input publishes
    // nothing.
    timers.Tick();
    EXPECT_EQ(1, published.count);
}

TEST(MIDICCMessageTimerProxy, RefreshTimeRestartsTheTimerAndDestructionStopsIt)
{
    CMIDICCMessage source;
    CFakeTimerProvider timers;
    {
        CConstMIDICCMessageTimerProxy proxy(source, &timers);
        proxy.SetRefreshTime(20);
        EXPECT_EQ(20, proxy.GetRefreshTime());
        // The count is still 1: the new period replaces the running timer and does not add a
        // second one.
        ASSERT_EQ(1, timers.GetTimerCount());
        EXPECT_EQ(20, timers.GetPeriod(timers.GetOnlyCommand()));
    }
    EXPECT_EQ(0, timers.GetTimerCount());
    // The proxy left no listener behind on the source.
    source.SetValue(5);
}

// The audio thread raises the message's event while proxies come and go on
// another thread.
TEST(MIDICCMessageTimerProxy, ProxiesAttachWhileTheAudioThreadWrites)
{
    CMIDICCMessage source;
    std::atomic<bool> done{false};
    std::thread audio([&] {
        const CMessage controlChange(1, 1, 1);
        while (!done.load())
            source.Set(controlChange, true);
    });
    CFakeTimerProvider timers;
    int published = 0;
    for (int i = 0; i < 2000; ++i)
    {
        // The counter is declared after the proxy and so destroyed before it, while the proxy's
        // event provider still exists.
        CConstMIDICCMessageTimerProxy proxy(source, &timers);
        CEventCounter counter(proxy.GetChangedEventProvider());
        timers.Tick();
        published += counter.count;
    }
    // The flag has to be set before the join, or the loop in the thread never ends and the join
    // waits forever.
    done = true;
    audio.join();
    // Whether the thread wrote between attaching and the tick is a matter of timing, so only the
    // upper limit is certain: one tick per round gives at most one event.
    EXPECT_LE(published, 2000);
}

} // namespace
} // namespace Orvex::Tests
