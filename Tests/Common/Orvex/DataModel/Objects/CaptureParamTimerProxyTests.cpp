/*
 * Exercises proxies that stand in front of a parameter and hold back its notifications until a
 * timer tick. Values are read straight from the source, but the capture state and the events of
 * the proxy change only at a tick, where everything since the last one is merged. Writes through
 * the writable proxy take the other path: they go to the source and notify at once, and the tick
 * must not repeat them. The last test changes the source on a second thread while this one ticks.
 */
#include "Orvex/DataModel/Objects/CaptureParamTimerProxy.h"

#include "Common/Orvex/DataModel/SpyParam.h"
#include "Orvex/Core/System/MessageLoopThread.h"
#include "Support/Core/CaptureEventLog.h"
#include "Support/Core/FakeTimerProvider.h"
#include "Support/Core/TestCommand.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

using namespace Orvex::DataModel::Objects;
using Orvex::Tests::CEventLog;
using Orvex::Tests::CFakeTimerProvider;
using Orvex::Tests::CSpyParam;
using Orvex::Tests::CTestCommand;
using Orvex::Tests::WatchCaptureObject;

namespace {

/// Plays steps on a parameter: c capture, r release, s a new value.
void Play(CSpyParam& param, const std::string& steps)
{
    // Each s adds 1 to the current value, so it is a real change; writing the same value would
    // leave nothing to publish.
    for (const char step : steps)
    {
        if (step == 'c')
            param.Capture();
        else if (step == 'r')
            param.Release();
        else
            param.SetValue(param.GetValue() + 1.0f);
    }
}

/// A writable proxy on a spied parameter, ticked by the test; its
/// notifications are logged as C (capture), V (value) and R (release).
class CaptureParamTimerProxyTest : public ::testing::Test
{
protected:
    void SetUp() override { WatchCaptureObject(log, proxy); }

    /// One tick and what it published.
    std::string Tick()
    {
        timer.Tick();
        return log.Take();
    }

    // The proxy uses the source and the timer, so both are declared before it and outlive it. The
    // log is destroyed first, while the proxy it watches still exists.
    CSpyParam source;
    CFakeTimerProvider timer;
    CCaptureParamTimerProxy proxy{source, &timer};
    CEventLog log;
};

} // namespace

TEST_F(CaptureParamTimerProxyTest, PresentsTheSourceAndTicksEveryFiftyMilliseconds)
{
    EXPECT_EQ(timer.startedPeriods, std::vector<int>{50});
    EXPECT_EQ(proxy.GetRefreshTime(), 50);
    EXPECT_FALSE(proxy.IsPaused());
    EXPECT_EQ(&proxy.GetInfo(), &source.GetInfo());
    EXPECT_EQ(&proxy.GetConstInfo(), &source.GetInfo());

    source.SetValue(2.5f);
    EXPECT_EQ(proxy.GetValue(), 2.5f) << "read from the source, also between ticks";
    proxy.SetPaused(true);
    source.SetValue(3.5f);
    EXPECT_EQ(proxy.GetValue(), 3.5f) << "and while paused";
    EXPECT_EQ(log.Take(), "");
}

TEST_F(CaptureParamTimerProxyTest, TakesTheCaptureStateOfItsSourceAndLeavesItWhenDestroyed)
{
    CSpyParam captured;
    // The capture happens before the proxy exists, so no event can tell the proxy of it. It has to
    // read the state when it is built.
    captured.Capture();
    auto other = std::make_unique<CCaptureParamTimerProxy>(captured, &timer);
    EXPECT_TRUE(other->IsCaptured());
    // The proxy of the fixture runs on the same timer, hence two.
    EXPECT_EQ(timer.GetTimerCount(), 2);

    // This release is the one counted below. The proxy then captures again, so that it is
    // destroyed while captured, and the count must stay at 1.
    other->Release();
    other->Capture();
    other.reset();
    EXPECT_EQ(timer.GetTimerCount(), 1) << "its timer is stopped";
    EXPECT_TRUE(captured.IsCaptured()) << "a captured proxy does not release its source";
    EXPECT_EQ(captured.releases, 1);

    // The proxy's listeners are gone: sanitizers catch a call into them.
    captured.SetValue(1.0f);
    captured.Release();
}

TEST_F(CaptureParamTimerProxyTest, CoalescesSourceChangesToOneNotificationPerTick)
{
    // Ten different values, 0.5 to 5.0, lie between two ticks and must end up as a single V.
    for (int i = 1; i <= 10; ++i)
        source.SetValue(static_cast<float>(i) / 2.0f);
    EXPECT_EQ(log.Take(), "") << "nothing before the tick";
    EXPECT_EQ(Tick(), "V");
    EXPECT_EQ(Tick(), "") << "a tick with nothing to publish notifies nothing";

    source.SetValue(source.GetValue());
    EXPECT_EQ(Tick(), "") << "a write of the same value is no change";
}

TEST_F(CaptureParamTimerProxyTest, PublishesACaptureBeforeAndAReleaseAfterTheValueOfItsPeriod)
{
    // A tick compares the capture state with the one published last, not with each event. From a
    // free state, "csr" is free again at the tick, so only V is left. From a captured state, "rsc"
    // is captured again and also gives only V. When the state did change, C comes before V and R
    // after it, so that a listener sees the value inside the gesture.
    const struct
    {
        const char* published; // steps published by a tick first
        const char* steps;
        const char* expected;
    } cases[] = {
        {"", "cs", "CV"}, {"", "c", "C"}, {"c", "sr", "VR"}, {"c", "r", "R"},
        {"", "csr", "V"}, {"", "cr", ""}, {"c", "rc", ""},   {"c", "rsc", "V"},
    };
    for (const auto& c : cases)
    {
        // Every case gets its own parameter, timer and proxy, so no capture or value carries over.
        CSpyParam param;
        CFakeTimerProvider ticks;
        CConstCaptureParamTimerProxy readOnly(param, &ticks);
        CEventLog events;
        WatchCaptureObject(events, readOnly);
        Play(param, c.published);
        ticks.Tick();
        // Emptied here, so that only the events of the tested steps are compared.
        events.Take();
        Play(param, c.steps);
        ticks.Tick();
        EXPECT_EQ(events.Take(), c.expected) << "after '" << c.published << "', steps '" << c.steps << "'";
        EXPECT_EQ(readOnly.IsCaptured(), param.IsCaptured()) << c.steps;
    }
}

TEST_F(CaptureParamTimerProxyTest, WritesReachTheSourceAndNotifyAtOnceButNotAgainAtTheTick)
{
    proxy.Capture();
    EXPECT_TRUE(source.IsCaptured());
    EXPECT_TRUE(proxy.IsCaptured());
    EXPECT_EQ(log.Take(), "C");
    proxy.Capture();
    // Each capture is passed on to the source, while the proxy itself notifies only when its own
    // state changes.
    EXPECT_EQ(source.captures, 2) << "the source is asked again";
    EXPECT_EQ(log.Take(), "") << "but the proxy was captured already";

    proxy.SetValue(3.0f);
    EXPECT_EQ(source.GetValue(), 3.0f);
    EXPECT_EQ(log.Take(), "V");
    proxy.SetValue(3.0f);
    // The second write reached the source as well; it only caused no notification, because the
    // value was the same.
    EXPECT_EQ(source.sets, 2);
    EXPECT_EQ(log.Take(), "") << "the same value again";

    proxy.Release();
    EXPECT_FALSE(source.IsCaptured());
    EXPECT_EQ(log.Take(), "R");
    proxy.Release();
    EXPECT_EQ(log.Take(), "");
    // The source raised events of its own for these writes. They must not come out a second time
    // here.
    EXPECT_EQ(Tick(), "") << "the tick has nothing left to publish";
}

TEST_F(CaptureParamTimerProxyTest, AWriteOfTheSourcesOwnValuePublishesAWaitingChangeAtOnce)
{
    // The change made at the source waits for a tick. The write below changes nothing, yet it
    // publishes the waiting change and uses it up, so the tick stays silent.
    source.SetValue(4.0f);
    proxy.SetValue(4.0f);
    EXPECT_EQ(log.Take(), "V");
    EXPECT_EQ(Tick(), "");
}

TEST_F(CaptureParamTimerProxyTest, AWriteKeepsAChangeMadeMeanwhileForTheNextTick)
{
    // The hook sets 7 in the course of the proxy's write of 3, as another user of the source
    // could. The proxy may count only its own write as published; if it dropped every waiting
    // change, listeners would never hear of the 7.
    source.afterNextSet = [this] { source.SetValue(7.0f); };
    proxy.SetValue(3.0f);
    EXPECT_EQ(log.Take(), "V") << "the proxy's own write";
    EXPECT_EQ(proxy.GetValue(), 7.0f);
    EXPECT_EQ(Tick(), "V") << "the other change is not swallowed";
    EXPECT_EQ(Tick(), "");
}

TEST_F(CaptureParamTimerProxyTest, APausedProxyPublishesNothingUntilItResumes)
{
    proxy.SetPaused(true);
    EXPECT_TRUE(proxy.IsPaused());
    proxy.SetValue(2.0f);
    EXPECT_EQ(log.Take(), "V") << "writes still notify at once";
    EXPECT_EQ(source.GetValue(), 2.0f);

    // The capture and the value are remembered over both silent ticks. Meanwhile the capture state
    // of the proxy stays as last published, so it differs from that of the source.
    Play(source, "cs");
    EXPECT_EQ(Tick(), "");
    EXPECT_EQ(Tick(), "");
    EXPECT_FALSE(proxy.IsCaptured());

    proxy.SetPaused(false);
    EXPECT_EQ(log.Take(), "") << "resuming flushes nothing";
    EXPECT_EQ(Tick(), "CV") << "the first tick publishes what happened meanwhile, once";
    EXPECT_TRUE(proxy.IsCaptured());
    EXPECT_EQ(Tick(), "");
}

TEST_F(CaptureParamTimerProxyTest, SetRefreshTimeRestartsTheTimerEvenWithTheSamePeriod)
{
    // Unlike the time link, the proxy does not compare the periods: the same 50 ms still stop and
    // start the timer.
    proxy.SetRefreshTime(50);
    EXPECT_EQ(timer.stops, 1);
    EXPECT_EQ(timer.startedPeriods, (std::vector<int>{50, 50}));

    proxy.SetRefreshTime(120);
    EXPECT_EQ(proxy.GetRefreshTime(), 120);
    // The old command must be gone after two restarts, or a tick would reach the proxy more than
    // once.
    ASSERT_NE(timer.GetOnlyCommand(), nullptr);
    EXPECT_EQ(timer.GetPeriod(timer.GetOnlyCommand()), 120);

    source.SetValue(1.0f);
    EXPECT_EQ(Tick(), "V") << "the new timer ticks the proxy";
}

// Source events come from another thread while the ticks run on this one: the
// flags they leave are published at the next tick, one value notification per
// tick at most, and the capture state ends as the source's.
TEST(CaptureParamTimerProxyThreadsTest, PublishesChangesOfAnotherThreadAtItsTicks)
{
    CSpyParam source;
    CFakeTimerProvider timer;
    CConstCaptureParamTimerProxy proxy(source, &timer);
    CEventLog log;
    WatchCaptureObject(log, proxy);
    // Last, so that it ends before what its command uses goes.
    Orvex::System::CMessageLoopThread sourceThread;

    constexpr int Gestures = 2000;
    std::atomic<bool> done{false};
    sourceThread.Post(new CTestCommand([&] {
                          for (int i = 0; i < Gestures; ++i)
                          {
                              source.Capture();
                              // The values run from 0 to 9 and start over, so neighbouring
                              // gestures always differ. The last one writes 1999 % 10 = 9.
                              source.SetValue(static_cast<float>(i % 10));
                              source.Release();
                          }
                          // Set after the last release, so once the loop sees it, every event of
                          // the source has been raised.
                          done = true;
                      }),
                      true);

    int ticks = 0;
    // The limit turns a hanging thread into a failed test instead of an endless loop.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!done && std::chrono::steady_clock::now() < deadline)
    {
        timer.Tick();
        ++ticks;
    }
    ASSERT_TRUE(done);
    // The last gestures may have ended after the last tick of the loop, so one more tick publishes
    // what they left.
    timer.Tick();
    ++ticks;

    const std::string published = log.Take();
    int values = 0;
    int captures = 0;
    int releases = 0;
    for (const char letter : published)
    {
        values += letter == 'V' ? 1 : 0;
        captures += letter == 'C' ? 1 : 0;
        releases += letter == 'R' ? 1 : 0;
    }
    EXPECT_LE(values, ticks);
    // Even if the thread ends before the first pass of the loop, the tick after it publishes a
    // value.
    EXPECT_GE(values, 1);
    // The number itself depends on timing, since a gesture that lies wholly between two ticks
    // publishes neither letter.
    EXPECT_EQ(captures, releases) << "every published capture is released at the end";
    EXPECT_FALSE(proxy.IsCaptured());
    EXPECT_EQ(proxy.GetValue(), static_cast<float>((Gestures - 1) % 10));
    timer.Tick();
    EXPECT_EQ(log.Take(), "");
}
