/*
 * Drives a link that carries the value and the capture state of one parameter over to another,
 * with a timer and a clock that move only when a test ticks them. A change of the source starts a
 * glide, and each tick writes the share of the way that fits the time passed. A capture passes on
 * at once, while a release waits until a running glide has ended. Stopping the link in any of four
 * ways must also let go of the destination.
 */
#include "Orvex/DataModel/Objects/CaptureParamTimeLink.h"

#include "Common/Orvex/DataModel/HandTime.h"
#include "Common/Orvex/DataModel/Objects/TestParams.h"
#include "Support/Core/EventLog.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

using namespace Orvex::DataModel::Objects;
using Orvex::Tests::CEventLog;
using Orvex::Tests::CHandTime;
using Orvex::Tests::CRangedParam;

namespace {

/// A time link from a source to a destination, both 0 to 1 at 0, on a timer
/// ticked by hand.
class CTimeLinkFixture : public ::testing::Test
{
protected:
    // Each test begins with a link that has started its timer once, with a period of 50 ms.
    CTimeLinkFixture() { link->SetEnabled(true); }

    void Tick(double ms = 50.0) { time.Tick(ms); }
    std::vector<float> Glide(int count) { return time.Follow(destination, count); }

    // The link holds pointers to everything declared above it, so it comes last and is destroyed
    // first.
    CHandTime time;
    CRangedParam source{0.0f, 1.0f, 0.0f};
    CRangedParam destination{0.0f, 1.0f, 0.0f};
    std::unique_ptr<CCaptureParamTimeLink> link =
        std::make_unique<CCaptureParamTimeLink>(&time.timer, &source, &destination, &time.clock);
};

using CaptureParamTimeLinkTests = CTimeLinkFixture;

} // namespace

TEST_F(CaptureParamTimeLinkTests, GlidesLinearlyOverTheDurationOneStepPerTick)
{
    EXPECT_EQ(time.timer.startedPeriods, std::vector<int>{50});
    source.SetValue(1.0f);
    EXPECT_EQ(destination.GetValue(), 0.0f) << "nothing is written at the change";
    // The glide takes 250 ms, so a tick of 50 ms covers a fifth of it: 50 / 250 = 0.2. The sixth
    // tick finds the glide over and leaves 1.0.
    EXPECT_EQ(Glide(6), (std::vector<float>{0.2f, 0.4f, 0.6f, 0.8f, 1.0f, 1.0f}));

    // A tick that comes late ends the glide at once.
    source.SetValue(0.0f);
    // 300 ms is more than the 250 ms of the glide, so the value lands on the end and does not
    // overshoot it.
    Tick(300.0);
    EXPECT_EQ(destination.GetValue(), 0.0f);
}

TEST_F(CaptureParamTimeLinkTests, AZeroDurationJumpsToTheLimitedSourceValue)
{
    // The source gets a wider range than the destination, so that 5 and -5 are valid for the
    // source and have to be limited to 0 to 1 on the way. No tick is needed.
    source.GetInfo().SetMin(-10.0f);
    source.GetInfo().SetMax(10.0f);
    link->SetDuration(0);
    source.SetValue(5.0f);
    EXPECT_EQ(destination.GetValue(), 1.0f) << "the nearer bound of the destination";
    source.SetValue(-5.0f);
    EXPECT_EQ(destination.GetValue(), 0.0f);
}

TEST_F(CaptureParamTimeLinkTests, AChangeDuringAGlideStartsAgainFromWhereTheDestinationIs)
{
    source.SetValue(1.0f);
    Tick();
    Tick();
    EXPECT_FLOAT_EQ(destination.GetValue(), 0.4f);
    source.SetValue(0.0f);
    // The new glide gets the full 250 ms again, not the rest of the first: 0.4 + (0 - 0.4) * 0.2 =
    // 0.32.
    EXPECT_FLOAT_EQ(Glide(1)[0], 0.32f) << "a fifth of the way from 0.4 to 0";
}

TEST_F(CaptureParamTimeLinkTests, AGlideEndsWhenSomethingElseReachesTheEnd)
{
    source.SetValue(1.0f);
    Tick();
    // The glide stands at 0.2 when another writer sets its end value. The next tick sees that and
    // ends it; a glide still running would overwrite the 0.5 below with 0.6 at the third tick.
    destination.SetValue(1.0f);
    Tick();
    destination.SetValue(0.5f);
    Tick();
    EXPECT_EQ(destination.GetValue(), 0.5f) << "the glide ended at the tick that found the end value";
}

TEST_F(CaptureParamTimeLinkTests, ReleasesTheDestinationWhenTheGlideEnds)
{
    CEventLog log;
    log.Watch(destination.GetCaptureEventProvider(), 'C');
    log.Watch(destination.GetReleaseEventProvider(), 'R');
    source.Capture();
    EXPECT_EQ(log.Take(), "C") << "at once";
    source.SetValue(1.0f);
    source.Release();
    // Four ticks reach 0.8, so the release of the source is still held back. The fifth reaches 1.0
    // and passes it on.
    Glide(4);
    EXPECT_EQ(log.Take(), "") << "the gesture covers the glide";
    Tick();
    EXPECT_EQ(log.Take(), "R");
}

TEST_F(CaptureParamTimeLinkTests, AReleaseWhileIdleReleasesAtOnce)
{
    source.Capture();
    source.Release();
    EXPECT_FALSE(destination.IsCaptured());

    source.Capture();
    source.SetValue(1.0f);
    Glide(5);
    EXPECT_TRUE(destination.IsCaptured()) << "the glide is over, the source still held";
    source.Release();
    EXPECT_FALSE(destination.IsCaptured());
}

TEST_F(CaptureParamTimeLinkTests, ReleasesTheDestinationWhenItStops)
{
    const struct
    {
        const char* name;
        // The owning pointer is passed by reference, so that the last case can destroy the link
        // itself.
        std::function<void(std::unique_ptr<CCaptureParamTimeLink>&)> stop;
    } cases[] = {
        {"disabled", [](auto& stopped) { stopped->SetEnabled(false); }},
        {"paused", [](auto& stopped) { stopped->Pause(true); }},
        {"disconnected", [](auto& stopped) { stopped->Disconnect(); }},
        {"destroyed", [](auto& stopped) { stopped.reset(); }},
    };
    for (const auto& c : cases)
    {
        // With a release pending, the source is already free and will send no further release, so
        // the link has to release the destination by itself when it stops.
        for (const bool releasePending : {false, true})
        {
            CHandTime hand;
            CRangedParam from(0.0f, 1.0f, 0.0f);
            CRangedParam to(0.0f, 1.0f, 0.0f);
            auto timeLink = std::make_unique<CCaptureParamTimeLink>(&hand.timer, &from, &to, &hand.clock);
            timeLink->SetEnabled(true);
            from.Capture();
            from.SetValue(1.0f);
            if (releasePending)
                from.Release();
            ASSERT_TRUE(to.IsCaptured()) << c.name;
            c.stop(timeLink);
            EXPECT_FALSE(to.IsCaptured()) << c.name << (releasePending ? " with a release pending" : "");
            // A tick far beyond the duration shows that the stopped link does not take the
            // destination again, even when it has been destroyed.
            hand.Tick(1000.0);
            EXPECT_FALSE(to.IsCaptured()) << c.name;
        }
    }
}

TEST_F(CaptureParamTimeLinkTests, OnlyANewPeriodRestartsTheTimerAndDestructionStopsIt)
{
    // Stops are counted from here, so that those made during the setup do not matter.
    const int stops = time.timer.stops;
    link->SetRefreshTime(50);
    EXPECT_EQ(time.timer.stops, stops);
    link->SetRefreshTime(20);
    EXPECT_EQ(time.timer.stops, stops + 1);
    EXPECT_EQ(time.timer.startedPeriods, (std::vector<int>{50, 20}));
    EXPECT_EQ(link->GetRefreshTime(), 20);
    link.reset();
    EXPECT_EQ(time.timer.GetTimerCount(), 0);
}

TEST_F(CaptureParamTimeLinkTests, ANewDurationActsFromTheNextTick)
{
    source.SetValue(1.0f);
    Tick();
    link->SetDuration(100);
    // The glide keeps its start time: 50 ms had passed before the change, and this tick makes it
    // 100. Under the old duration the value would be 0.4.
    EXPECT_EQ(Glide(1)[0], 1.0f) << "100 ms of 100 ms";
}
