/*
 * Covers histories that sample a live object at each timer tick: a parameter becomes a curve over
 * time, and a curve becomes a surface over time. Timer and clock are handed in and moved by hand,
 * so sample times are exact and no test waits. Time zero is the newest sample and earlier samples
 * lie at negative seconds, with linear interpolation between them. The two kinds differ in their
 * notifications: the surface history announces that it was emptied, the curve history does not.
 */
#include "Orvex/DataModel/Objects/CaptureCurve.h"
#include "Orvex/DataModel/Objects/CaptureSurfaceFromCurveOverTime.h"
#include "Orvex/DataModel/Objects/CurveFromParamOverTime.h"
#include "Orvex/Math/ConstantFunction.h"

#include "Common/Orvex/DataModel/HandTime.h"
#include "Common/Orvex/DataModel/Objects/SquareFunction.h"
#include "Common/Orvex/DataModel/Objects/TestParams.h"
#include "Support/Core/EventLog.h"

#include <gtest/gtest.h>

#include <memory>

using namespace Orvex::DataModel::Objects;
using Orvex::Math::CConstantFunction;
using Orvex::Tests::CEventLog;
using Orvex::Tests::CHandTime;
using Orvex::Tests::CRangedParam;
using Orvex::Tests::SquareFunction;

namespace {

/// A level parameter from 0 to 10 at 3, default 2.
class CLevel : public CRangedParam
{
public:
    CLevel() : CRangedParam(0.0f, 10.0f, 3.0f)
    {
        // The default differs from the current value 3, so a test can tell an empty history (2)
        // from a sampled one (3).
        GetInfo().SetDefault(2.0f);
        GetInfo().SetName("Level");
    }
};

} // namespace

TEST(CurveFromParamOverTimeTests, SamplesTheParameterAtEachTick)
{
    // Declared before the history so that it outlives it: the history stops its timer when it is
    // destroyed.
    CHandTime time;
    // A start other than zero shows that the time axis is relative to the newest sample and not to
    // the clock's origin.
    time.clock.nowMs = 1000.0;
    CLevel level;
    CCurveFromParamOverTime history(level, &time.timer, &time.clock);
    EXPECT_EQ(time.timer.startedPeriods.back(), 50);
    EXPECT_EQ(history.GetRefreshTime(), 50);
    const IConstCurveInfo& info = history.GetConstInfo();
    EXPECT_STREQ(info.GetXInfo().GetName(), "time");
    EXPECT_STREQ(info.GetXInfo().GetUnit(), "s");
    // The default duration of ten seconds spans -10 to 0, with the present at the right end.
    EXPECT_EQ(info.GetXInfo().GetMin(), -10.0f);
    EXPECT_EQ(info.GetXInfo().GetMax(), 0.0f);
    EXPECT_STREQ(info.GetYInfo().GetName(), "Level");
    // Fetched once and read again after later ticks, so the history has to go on updating this
    // same function object.
    const Orvex::Math::IFunction& curve = history.GetValue();
    EXPECT_EQ(curve.Evaluate(0.0f), 2.0f) << "the default value before any sample";

    CEventLog log;
    log.Watch(history.GetValueChangedEventProvider(), 'V');
    time.Tick(50.0);
    level.SetValue(4.0f);
    // Back at 3 before the tick, so the 4 is never sampled. The samples are 3, 3 and 5, at -0.1,
    // -0.05 and 0 seconds.
    level.SetValue(3.0f);
    time.Tick(50.0);
    level.SetValue(5.0f);
    time.Tick(50.0);
    EXPECT_EQ(log.Take(), "VVV");
    EXPECT_EQ(curve.Evaluate(0.0f), 5.0f);
    EXPECT_FLOAT_EQ(curve.Evaluate(-0.05f), 3.0f);
    EXPECT_FLOAT_EQ(curve.Evaluate(-0.075f), 3.0f) << "a change between two ticks does not show";

    // A capture of the level is neither forwarded to the history nor reported as a value change.
    level.Capture();
    EXPECT_FALSE(history.IsCaptured());
    EXPECT_EQ(log.Take(), "");
}

TEST(CurveFromParamOverTimeTests, APauseLeavesAGapThatTheHistoryBridges)
{
    CHandTime time;
    CLevel level;
    CCurveFromParamOverTime history(level, &time.timer, &time.clock);
    time.Tick(50.0);
    level.SetValue(5.0f);
    time.Tick(50.0);

    CEventLog log;
    log.Watch(history.GetValueChangedEventProvider(), 'V');
    history.SetPaused(true);
    EXPECT_TRUE(history.IsPaused());
    level.SetValue(7.0f);
    // Half a second passes on the clock, from 0.1 s to 0.6 s, without a sample being taken.
    for (int i = 0; i < 10; ++i)
        time.Tick(50.0);
    EXPECT_EQ(log.Take(), "");
    EXPECT_EQ(history.GetValue().Evaluate(0.0f), 5.0f);

    history.SetPaused(false);
    // The pause adds no sample at its start or end, so this one at 0.65 s joins directly to the
    // one at 0.1 s. The point -0.275 is 0.375 s on the clock, the middle of that gap.
    time.Tick(50.0);
    EXPECT_EQ(log.Take(), "V");
    // Samples at 0.1 s (5) and 0.65 s (7): halfway between them lies 6.
    EXPECT_NEAR(history.GetValue().Evaluate(-0.275f), 6.0f, 1e-4f);
}

TEST(CurveFromParamOverTimeTests, NewSettingsEmptyTheHistory)
{
    CHandTime time;
    CLevel level;
    CCurveFromParamOverTime history(level, &time.timer, &time.clock);
    CEventLog log;
    log.Watch(history.GetValueChangedEventProvider(), 'V');
    time.Tick(50.0);

    // The duration is given in milliseconds but described in seconds, so 5000 becomes a minimum of
    // -5. The sample of 3 is dropped and the default 2 shows again.
    history.SetDuration(5000);
    EXPECT_EQ(history.GetValue().Evaluate(0.0f), 2.0f);
    EXPECT_EQ(history.GetConstInfo().GetXInfo().GetMin(), -5.0f);
    time.Tick(50.0);
    EXPECT_EQ(history.GetValue().Evaluate(0.0f), 3.0f);

    history.SetRefreshTime(0);
    EXPECT_EQ(history.GetRefreshTime(), 1);
    EXPECT_EQ(time.timer.startedPeriods.back(), 0) << "the timer gets the period as it was given";
    // Changing the refresh time has to replace the running timer; a leftover one would sample the
    // level twice.
    EXPECT_EQ(time.timer.GetTimerCount(), 1) << "the former timer stopped";
    EXPECT_EQ(history.GetValue().Evaluate(0.0f), 2.0f);
    EXPECT_EQ(log.Take(), "VV") << "the samples only: a curve history announces no new setting";
}

TEST(CurveFromParamOverTimeTests, WithoutSourceItKeepsItsSamplesAndStopsSampling)
{
    CHandTime time;
    CLevel level;
    // Held by pointer so that it can be destroyed before the timer count is read.
    auto history = std::make_unique<CCurveFromParamOverTime>(level, &time.timer, &time.clock);
    time.Tick(50.0);
    level.SetValue(6.0f);
    time.Tick(50.0);
    history->Disconnect();
    level.SetValue(9.0f);
    time.Tick(50.0);
    EXPECT_EQ(history->GetValue().Evaluate(0.0f), 6.0f);
    // The two samples are 0.05 s apart, so -1 s lies well outside them and yields 0, not the
    // level's default of 2.
    EXPECT_EQ(history->GetValue().Evaluate(-1.0f), 0.0f) << "before the oldest sample";

    history.reset();
    EXPECT_EQ(time.timer.GetTimerCount(), 0);
}

TEST(CaptureSurfaceFromCurveOverTimeTests, SamplesTheWholeCurveAtEachTick)
{
    CHandTime time;
    CCaptureCurve curve;
    // The curve's axes move up by one: time takes X, the curve's X becomes the surface's Y and the
    // curve's Y becomes its Z.
    curve.GetInfo().SetXInfo(CParamInfo(IConstParamInfo::Continuous, 20.0f, 20000.0f, 1000.0f, "Frequency", "Hz",
                                        nullptr, nullptr, false));
    curve.GetInfo().SetYInfo(
        CParamInfo(IConstParamInfo::Continuous, -24.0f, 24.0f, 1.5f, "Gain", "dB", nullptr, nullptr, false));
    curve.SetValue(*SquareFunction::GetInstance());
    CCaptureSurfaceFromCurveOverTime history(curve, &time.timer, &time.clock);
    EXPECT_EQ(time.timer.startedPeriods.back(), 100);
    const IConstSurfaceInfo& info = history.GetConstInfo();
    EXPECT_STREQ(info.GetXInfo().GetName(), "time");
    EXPECT_STREQ(info.GetYInfo().GetName(), "Frequency");
    EXPECT_STREQ(info.GetZInfo().GetName(), "Gain");
    const Orvex::Math::IBinaryFunction& surface = history.GetValue();
    EXPECT_EQ(surface.Evaluate(0.0f, 3.0f), 1.5f) << "flat at the curve's default before any sample";

    CEventLog log;
    log.Watch(history.GetValueChangedEventProvider(), 'V');
    time.Tick(100.0);
    // The first tick stored the square function, 9 at 3; this tick adds the constant 2. Halfway in
    // time gives (9 + 2) / 2 = 5.5.
    curve.SetValue(CConstantFunction(2.0f));
    time.Tick(100.0);
    EXPECT_EQ(log.Take(), "VV");
    EXPECT_EQ(surface.Evaluate(0.0f, 3.0f), 2.0f);
    EXPECT_FLOAT_EQ(surface.Evaluate(-0.05f, 3.0f), 5.5f) << "halfway between 3² and 2";

    history.SetDuration(5000);
    EXPECT_EQ(log.Take(), "V") << "a surface history announces the emptied history";
    EXPECT_EQ(surface.Evaluate(0.0f, 3.0f), 1.5f);

    // Unlike the curve history, this one drops its samples on disconnecting, and with no curve
    // left to supply a default it is flat at 0.
    history.Disconnect();
    EXPECT_EQ(log.Take(), "V");
    EXPECT_EQ(surface.Evaluate(0.0f, 3.0f), 0.0f);
    time.Tick(100.0);
    EXPECT_EQ(log.Take(), "") << "nothing to sample";
}
