/*
 * Tests an animation placed in front of a parameter: its own value jumps to the target at once
 * while the parameter follows in steps, one per timer tick. Changes also run the other way, since
 * a value set on the parameter directly is taken over and ends the glide. Capture and release pass
 * through to the parameter, but a release is held back while a glide is running. Timer and clock
 * are moved by hand, so a glide can be checked step by step.
 */
#include "Orvex/DataModel/Objects/CaptureParamAnimation.h"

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

/// An animation of a parameter from 0 to 10 at 2, on a timer ticked by hand.
class CAnimationFixture : public ::testing::Test
{
protected:
    // The members are initialised before this body runs, so the animation is already connected
    // when the name is set and has to pick it up afterwards.
    CAnimationFixture() { param.GetInfo().SetName("Gain"); }

    void Tick() { time.Tick(); }
    // Ticks the given number of times and returns the parameter's value after each tick.
    std::vector<float> Glide(int count) { return time.Follow(param, count); }

    // The order matters: the animation is built from the addresses of the two members above it,
    // and being last it is destroyed first.
    CHandTime time;
    CRangedParam param{0.0f, 10.0f, 2.0f};
    std::unique_ptr<CCaptureParamAnimation> animation =
        std::make_unique<CCaptureParamAnimation>(&time.timer, &param, &time.clock);
};

using CaptureParamAnimationTests = CAnimationFixture;

} // namespace

TEST_F(CaptureParamAnimationTests, StartsAtTheParameterWithItsDescription)
{
    EXPECT_EQ(animation->GetValue(), 2.0f);
    EXPECT_STREQ(animation->GetConstInfo().GetName(), "Gain");
    EXPECT_EQ(animation->GetConstInfo().GetMax(), 10.0f);
    EXPECT_TRUE(animation->IsEnabled());
    Tick();
    EXPECT_EQ(param.GetValue(), 2.0f) << "connecting starts no glide";

    param.GetInfo().SetMax(20.0f);
    EXPECT_EQ(animation->GetConstInfo().GetMax(), 20.0f) << "the description follows";
}

TEST_F(CaptureParamAnimationTests, ItsValueJumpsWhileTheParameterGlides)
{
    animation->SetValue(7.0f);
    EXPECT_EQ(animation->GetValue(), 7.0f);
    EXPECT_EQ(param.GetValue(), 2.0f);
    // With the default duration the way from 2 to 7 takes five ticks, in equal steps of 1.
    EXPECT_EQ(Glide(5), (std::vector<float>{3.0f, 4.0f, 5.0f, 6.0f, 7.0f}));
    EXPECT_EQ(animation->GetValue(), 7.0f) << "the glide's own steps are not taken over";

    animation->SetValue(12.0f);
    EXPECT_EQ(animation->GetValue(), 10.0f) << "limited to the description";
}

TEST_F(CaptureParamAnimationTests, AChangeMadeElsewhereIsTakenOverAndStopsTheGlide)
{
    animation->SetValue(7.0f);
    Tick();
    // One tick has moved the parameter to 3. This write from outside replaces the target 7, and
    // the five ticks that follow no longer move the parameter.
    param.SetValue(1.0f);
    EXPECT_EQ(animation->GetValue(), 1.0f);
    Glide(5);
    EXPECT_EQ(param.GetValue(), 1.0f);
}

TEST_F(CaptureParamAnimationTests, DisabledItWritesAtOnce)
{
    CEventLog log;
    log.Watch(animation->GetEnableChangedEventProvider(), 'E');
    animation->SetEnabled(false);
    // Repeating the current state is no change, so a single E is logged.
    animation->SetEnabled(false);
    EXPECT_EQ(log.Take(), "E");
    animation->SetValue(6.0f);
    EXPECT_EQ(param.GetValue(), 6.0f);

    // The duration 100 covers two ticks, so the glide from 6 to 8 passes through 7 instead of
    // taking five steps.
    animation->SetDuration(100);
    animation->SetEnabled(true);
    animation->SetValue(8.0f);
    EXPECT_EQ(Glide(2), (std::vector<float>{7.0f, 8.0f})) << "the duration set while disabled";
}

TEST_F(CaptureParamAnimationTests, ForwardsTheGestureUntilTheGlideEnds)
{
    CEventLog log;
    log.Watch(param.GetCaptureEventProvider(), 'C');
    log.Watch(param.GetReleaseEventProvider(), 'R');
    animation->Capture();
    EXPECT_TRUE(animation->IsCaptured());
    animation->SetValue(4.0f);
    // The glide to 4 has not moved yet, so the release waits for its last step and the log shows
    // the capture alone.
    animation->Release();
    EXPECT_EQ(log.Take(), "C");
    Glide(5);
    EXPECT_EQ(log.Take(), "R");

    animation->Capture();
    animation->Release();
    EXPECT_EQ(log.Take(), "CR") << "without a glide the release passes at once";
}

TEST_F(CaptureParamAnimationTests, ReleasesTheParameterWhenItStops)
{
    const struct
    {
        const char* name;
        // Takes the pointer by reference so that one of the cases can destroy the animation.
        std::function<void(std::unique_ptr<CCaptureParamAnimation>&)> stop;
    } cases[] = {
        {"paused", [](auto& animated) { animated->Pause(true); }},
        {"disconnected", [](auto& animated) { animated->Disconnect(); }},
        {"destroyed", [](auto& animated) { animated.reset(); }},
    };
    for (const auto& c : cases)
    {
        CRangedParam target(0.0f, 10.0f, 0.0f);
        auto animated = std::make_unique<CCaptureParamAnimation>(&time.timer, &target, &time.clock);
        animated->Capture();
        animated->SetValue(5.0f);
        animated->Release();
        // The release was asked for but is still pending behind the glide. Without this check the
        // expectation below would also pass if the target had never been captured.
        ASSERT_TRUE(target.IsCaptured()) << c.name;
        c.stop(animated);
        EXPECT_FALSE(target.IsCaptured()) << c.name;
    }
}
