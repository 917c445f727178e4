/*
 * Checks the arithmetic that maps parameter values to display positions and back, together with
 * the step counts and notifications that go with it. A configuration refers to a parameter
 * description for type and range and adds its own settings: reversal, logarithmic scale, response
 * curve, zoom, scroll and steps. Changes to either side reach listeners through the configuration,
 * which stops following a description once another is set. The description must outlive the
 * configuration, so each test declares it first.
 */
#include "Orvex/DataModel/Controls/ParamViewerConfig.h"

#include "Orvex/DataModel/Objects/ParamInfo.h"
#include "Orvex/Math/FunctionsLibrary.h"
#include "Orvex/Math/LibraryFunction.h"

#include "Support/Core/EventLog.h"
#include "Support/DataModel/NotificationCount.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>

using namespace Orvex::DataModel::Controls;
using Orvex::DataModel::Objects::CParamInfo;
using Orvex::DataModel::Objects::IConstParamInfo;
using Orvex::Tests::CEventLog;
using Orvex::Tests::CountNotifications;

namespace {

constexpr int OnOff = IConstParamInfo::OnOff;
constexpr int Integer = IConstParamInfo::Integer;
constexpr int Continuous = IConstParamInfo::Continuous;
constexpr int Trigger = IConstParamInfo::Trigger;
// Stands for a type that is none of the four above. The tests expect its values to be rounded to
// whole numbers, yet its steps count to stay at -1.
constexpr int UnknownType = 7;
// The mapping loop compares against this marker and then skips SetStepsCount, so it must differ
// from any count a row wants to set.
constexpr int TypeSteps = -100; // leave the steps count of the type
constexpr int SquareCurve = 8;  // Square forward, SquareRoot inverse
// Leaves the proportion unchanged, so that a row using it shows the effect of its other settings
// alone.
constexpr int LinearCurve = 6;

const float Nan = std::numeric_limits<float>::quiet_NaN();
const float Infinity = std::numeric_limits<float>::infinity();

// The result must be kept in a named variable for as long as a configuration uses it, because the
// configuration refers to the description itself and not to a copy.
CParamInfo MakeInfo(int type, float min, float max, float defaultValue = 0.0f)
{
    return CParamInfo(type, min, max, defaultValue, "param", "", nullptr, nullptr, false);
}

// Selects the call a row makes. The two position directions differ only in the clamp flag: for the
// value 15 in a range of 0 to 10 one gives 1 and the other 1.5.
enum class EDirection
{
    ToPosition,
    ToPositionUnclamped,
    ToValue
};

// The rows of the table fill these members by place, so a change of order or a new member must be
// carried through to each row and to the heading comment above them.
struct SMappingCase
{
    const char* what;
    int type;
    float min, max;
    bool logScale, reverse;
    int responseCurve;
    float zoom, scroll;
    // True in every row; what happens without fixed steps is checked in
    // FixedStepsSpanTheRangeOtherwiseTheView.
    bool fixedSteps;
    int steps;
    EDirection direction;
    float input, expected;
};

// The tolerance grows with the expected number, about 0.0063 for 632.456, and never falls below
// 1e-5, so results near 0 aren't held to an impossible precision. Infinities are compared exactly,
// because the difference of two equal infinities is NaN and can't be measured against a tolerance.
void ExpectClose(float actual, float expected, const char* what)
{
    if (std::isinf(expected))
        EXPECT_EQ(actual, expected) << what;
    else
        EXPECT_NEAR(actual, expected, 1e-5f * std::max(1.0f, std::fabs(expected))) << what;
}

} // namespace

// Towards a position, the value is quantised, put through the scale and the inverse curve, then
// reversed; towards a value, the reversal is undone before the curve is applied. On a logarithmic
// scale a range that touches or spans zero has no usable ratio, so such rows expect the start
// position or the minimum.
TEST(ParamViewerConfigTests, MapsValuesAndPositionsBothWays)
{
    using D = EDirection;
    // Zoom 2 shows half of the range, and scroll 0.5 puts that window in the middle, from 0.25 to
    // 0.75; the value 0.125 therefore lies at (0.125 - 0.25) * 2 = -0.25. Three steps on 0 to 5
    // put the middle one at 2.5, which an integer type rounds to 3, while on -5 to 0 the same
    // position gives -3: halves round away from zero. A steps count of 0 acts as a single step,
    // which puts each value at 0 and each position at the minimum.
    const SMappingCase cases[] = {
        // what, type, min, max, log, reverse, curve, zoom, scroll, fixed, steps, direction, in, out
        {"linear minimum", Continuous, 0, 10, false, false, LinearCurve, 1, 0, true, TypeSteps, D::ToPosition, 0, 0},
        {"linear maximum", Continuous, 0, 10, false, false, LinearCurve, 1, 0, true, TypeSteps, D::ToPosition, 10,
         1},
        {"linear back", Continuous, 0, 10, false, false, LinearCurve, 1, 0, true, TypeSteps, D::ToValue, 0.37f,
         3.7f},
        {"beyond the range, clamped", Continuous, 0, 10, false, false, LinearCurve, 1, 0, true, TypeSteps,
         D::ToPosition, 15, 1},
        {"beyond the range, unclamped", Continuous, 0, 10, false, false, LinearCurve, 1, 0, true, TypeSteps,
         D::ToPositionUnclamped, 15, 1.5f},
        {"NaN clamps to the end", Continuous, 0, 10, false, false, LinearCurve, 1, 0, true, TypeSteps, D::ToPosition,
         Nan, 1},
        {"reversed minimum", Continuous, 0, 10, false, true, LinearCurve, 1, 0, true, TypeSteps, D::ToPosition, 0,
         1},
        {"on/off half way up", OnOff, 0, 1, false, false, LinearCurve, 1, 0, true, TypeSteps, D::ToValue, 0.5f, 1},
        {"on/off just below half", OnOff, 0, 1, false, false, LinearCurve, 1, 0, true, TypeSteps, D::ToValue, 0.49f,
         0},
        {"on/off 2..3 start", OnOff, 2, 3, false, false, LinearCurve, 1, 0, true, TypeSteps, D::ToValue, 0, 2},
        {"on/off 2..3 end", OnOff, 2, 3, false, false, LinearCurve, 1, 0, true, TypeSteps, D::ToValue, 1, 3},
        {"trigger snaps like on/off", Trigger, 0, 1, false, false, LinearCurve, 1, 0, true, TypeSteps, D::ToValue,
         0.7f, 1},
        {"integer quantised", Integer, 0, 10, false, false, LinearCurve, 1, 0, true, TypeSteps, D::ToValue, 0.26f,
         3},
        {"integer position quantised", Integer, 0, 10, false, false, LinearCurve, 1, 0, true, TypeSteps,
         D::ToPosition, 2.6f, 0.3f},
        {"integer 2.5 rounds up", Integer, 0, 5, false, false, LinearCurve, 1, 0, true, 3, D::ToValue, 0.5f, 3},
        {"integer -2.5 rounds down", Integer, -5, 0, false, false, LinearCurve, 1, 0, true, 3, D::ToValue, 0.5f, -3},
        {"unknown types round", UnknownType, 0, 5, false, false, LinearCurve, 1, 0, true, TypeSteps, D::ToValue,
         0.5f, 3},
        {"one step: every value at 0", Continuous, 0, 10, false, false, LinearCurve, 1, 0, true, 0, D::ToPosition, 7,
         0},
        {"one step: every position the minimum", Continuous, 0, 10, false, false, LinearCurve, 1, 0, true, 0,
         D::ToValue, 0.8f, 0},
        {"zoomed middle", Continuous, 0, 1, false, false, LinearCurve, 2, 0.5f, true, TypeSteps, D::ToPosition, 0.5f,
         0.5f},
        {"zoomed window start", Continuous, 0, 1, false, false, LinearCurve, 2, 0.5f, true, TypeSteps, D::ToValue, 0,
         0.25f},
        {"zoomed window end", Continuous, 0, 1, false, false, LinearCurve, 2, 0.5f, true, TypeSteps, D::ToValue, 1,
         0.75f},
        {"zoomed, left of the window", Continuous, 0, 1, false, false, LinearCurve, 2, 0.5f, true, TypeSteps,
         D::ToPositionUnclamped, 0.125f, -0.25f},
        {"zoom below 1 is 1", Continuous, 0, 1, false, false, LinearCurve, 0.5f, 0, true, TypeSteps, D::ToPosition,
         0.3f, 0.3f},
        // 20 * (20000 / 20)^0.5, the geometric middle.
        {"log middle", Continuous, 20, 20000, true, false, LinearCurve, 1, 0, true, TypeSteps, D::ToValue, 0.5f,
         632.456f},
        {"log middle back", Continuous, 20, 20000, true, false, LinearCurve, 1, 0, true, TypeSteps, D::ToPosition,
         632.456f, 0.5f},
        {"log end", Continuous, 20, 20000, true, false, LinearCurve, 1, 0, true, TypeSteps, D::ToPosition, 20000, 1},
        {"log at zero lies before the start", Continuous, 20, 20000, true, false, LinearCurve, 1, 0, true, TypeSteps,
         D::ToPositionUnclamped, 0, -Infinity},
        {"log below zero lies before the start", Continuous, 20, 20000, true, false, LinearCurve, 1, 0, true,
         TypeSteps, D::ToPosition, -5, 0},
        {"log of a negative range", Continuous, -20000, -20, true, false, LinearCurve, 1, 0, true, TypeSteps,
         D::ToValue, 0.5f, -632.456f},
        {"log, zero past a negative range", Continuous, -20000, -20, true, false, LinearCurve, 1, 0, true, TypeSteps,
         D::ToPosition, 0, 1},
        {"log over zero keeps the start", Continuous, -1, 1, true, false, LinearCurve, 1, 0, true, TypeSteps,
         D::ToPosition, 0.5f, 0},
        {"log over zero gives the minimum", Continuous, -1, 1, true, false, LinearCurve, 1, 0, true, TypeSteps,
         D::ToValue, 0.7f, -1},
        {"log from zero gives the minimum", Continuous, 0, 1, true, false, LinearCurve, 1, 0, true, TypeSteps,
         D::ToValue, 0.7f, 0},
        // sqrt(0.25) = 0.5 and 0.5^2 = 0.25.
        {"curve on values", Continuous, 0, 1, false, false, SquareCurve, 1, 0, true, TypeSteps, D::ToPosition, 0.25f,
         0.5f},
        {"curve on positions", Continuous, 0, 1, false, false, SquareCurve, 1, 0, true, TypeSteps, D::ToValue, 0.5f,
         0.25f},
        // 1 - sqrt(0.04) = 0.8, and back: (1 - 0.8)^2 = 0.04.
        {"reversal after the curve", Continuous, 0, 1, false, true, SquareCurve, 1, 0, true, TypeSteps,
         D::ToPosition, 0.04f, 0.8f},
        {"reversal before the curve", Continuous, 0, 1, false, true, SquareCurve, 1, 0, true, TypeSteps, D::ToValue,
         0.8f, 0.04f},
    };
    for (const SMappingCase& c : cases)
    {
        // Both objects are new for each row, so no setting leaks from one case into the next.
        CParamInfo info = MakeInfo(c.type, c.min, c.max);
        CParamViewerConfig config(info);
        config.SetLogScale(c.logScale);
        config.SetReverse(c.reverse);
        config.SetResponseCurve(c.responseCurve);
        config.SetZoom(c.zoom);
        config.SetScroll(c.scroll);
        config.SetFixedSteps(c.fixedSteps);
        // Rows without a count of their own keep what the type gives, for example 11 for an
        // integer from 0 to 10.
        if (c.steps != TypeSteps)
            config.SetStepsCount(c.steps);
        switch (c.direction)
        {
        case EDirection::ToPosition:
            ExpectClose(config.ValueToPosition(c.input, true), c.expected, c.what);
            break;
        case EDirection::ToPositionUnclamped:
            ExpectClose(config.ValueToPosition(c.input, false), c.expected, c.what);
            break;
        case EDirection::ToValue:
            ExpectClose(config.PositionToValue(c.input), c.expected, c.what);
            break;
        }
    }
}

TEST(ParamViewerConfigTests, StartEndAndDefaultPositionsFollowTheReversal)
{
    CParamInfo info = MakeInfo(Continuous, 0, 10, 2.5f);
    CParamViewerConfig config(info);
    EXPECT_EQ(config.GetStartPosition(false), 0.0f);
    EXPECT_EQ(config.GetEndPosition(false), 1.0f);
    EXPECT_EQ(config.GetDefaultPosition(false), 0.25f);

    // Reversal changes which value sits at each end, not where the ends are: the maximum 10 moves
    // to 1 - 10 / 10 = 0, and the default 2.5 from 0.25 to 0.75.
    config.SetReverse(true);
    EXPECT_EQ(config.GetStartPosition(false), 0.0f) << "the maximum starts a reversed display";
    EXPECT_EQ(config.ValueToPosition(10, false), 0.0f);
    EXPECT_EQ(config.GetEndPosition(false), 1.0f);
    EXPECT_EQ(config.GetDefaultPosition(false), 0.75f);
}

TEST(ParamViewerConfigTests, StepsCountIsLimitedByTheType)
{
    // An integer type counts max - min + 1, so 0 to 10 gives 11, and the inverted range 5 to 1
    // gives -3. A requested count of 0 becomes 1, a negative one selects the type's own count, and
    // a larger one is cut to what the type allows. A continuous type sets no upper limit, so 1000
    // is kept.
    const struct
    {
        int type;
        float min, max;
        int typeSteps, set, stored;
    } cases[] = {
        {Continuous, 0, 10, -1, -7, -1},
        {Continuous, 0, 10, -1, 0, 1},
        {Continuous, 0, 10, -1, 1000, 1000},
        {OnOff, 0, 1, 2, 5, 2},
        {OnOff, 0, 1, 2, 0, 1},
        {Trigger, 0, 1, 2, -3, 2},
        {Integer, 0, 10, 11, 20, 11},
        {Integer, 0, 10, 11, 4, 4},
        {Integer, 0, 10, 11, -3, 11},
        {Integer, -2, 2, 5, 5, 5},
        {Integer, 5, 1, -3, 2, -1},
        {UnknownType, 0, 10, -1, 5, -1},
        // A range beyond what an int counts saturates instead of overflowing.
        {Integer, 0, 1e10f, INT_MAX, 7, 7},
    };
    for (const auto& c : cases)
    {
        CParamInfo info = MakeInfo(c.type, c.min, c.max);
        CParamViewerConfig config(info);
        EXPECT_EQ(config.GetTypeStepsCount(), c.typeSteps) << "type " << c.type << " " << c.min << ".." << c.max;
        // Any negative type count is stored as -1; this matters for the inverted range, whose type
        // count is -3.
        EXPECT_EQ(config.GetStepsCount(), std::max(c.typeSteps, -1)) << "a fresh configuration takes the type's";
        config.SetStepsCount(c.set);
        EXPECT_EQ(config.GetStepsCount(), c.stored) << "type " << c.type << " set " << c.set;
        // Drops the count set above, so the expectation is the same as for a fresh configuration.
        config.ResetStepsCount();
        EXPECT_EQ(config.GetStepsCount(), std::max(c.typeSteps, -1));
    }
}

TEST(ParamViewerConfigTests, FixedStepsSpanTheRangeOtherwiseTheView)
{
    CParamInfo info = MakeInfo(Continuous, 0, 1);
    CParamViewerConfig config(info);
    EXPECT_EQ(config.GetStepsCountInView(), -1.0f) << "continuous";
    // With fixed steps the 11 belong to the whole range, and zoom 2 shows half of its 10
    // intervals: 10 / 2 + 1 = 6 steps in view.
    config.SetStepsCount(11);
    config.SetZoom(2);
    EXPECT_EQ(config.GetStepsCount(), 11);
    EXPECT_EQ(config.GetStepsCountInView(), 6.0f);
    // The steps are 0.1 apart, so 0.55 rounds up to 0.6 before the zoom doubles it. The clamp is
    // off because the result lies beyond the view.
    EXPECT_FLOAT_EQ(config.ValueToPosition(0.55f, false), 1.2f) << "0.55 quantised to 0.6, zoomed";

    // Now the 11 steps belong to the view, so the whole range holds 10 * 2 + 1 = 21. They are 0.05
    // apart, which makes 0.55 the eleventh interval's end, shown at 0.55 * 2 = 1.1.
    config.SetFixedSteps(false);
    EXPECT_EQ(config.GetStepsCount(), 21);
    EXPECT_EQ(config.GetStepsCountInView(), 11.0f);
    EXPECT_FLOAT_EQ(config.ValueToPosition(0.55f, false), 1.1f) << "0.55 is a step of its own, zoomed";

    // Ten intervals times 1e30 can't be represented as an int, so the count has to be limited
    // before it is converted.
    config.SetZoom(1e30f);
    EXPECT_EQ(config.GetStepsCount(), INT_MAX) << "a huge zoom saturates the zoomed count";
}

TEST(ParamViewerConfigTests, FollowsItsDescription)
{
    CParamInfo info = MakeInfo(Continuous, 0, 10);
    CParamInfo other = MakeInfo(Continuous, 100, 200);
    CParamViewerConfig config(info);
    CEventLog log;
    log.Watch(config.GetConfigChangedEventProvider(), 'C');

    // The new type also changes the steps count, yet listeners hear of both in a single
    // notification.
    info.SetType(OnOff);
    EXPECT_EQ(config.GetStepsCount(), 2) << "continuous to on/off";
    EXPECT_EQ(log.Take(), "C");

    info.SetType(Integer);
    config.SetStepsCount(5);
    // Discards the letters from the type change and the chosen count, so the later CCC covers just
    // the three description changes that follow.
    log.Take();
    // The range now allows 21 steps, so the chosen 5 still fit. They lie at 0, 5, 10, 15 and 20,
    // which puts the value 10 exactly on a step at 0.5.
    info.SetMax(20);
    EXPECT_EQ(config.GetStepsCount(), 5) << "a chosen count survives a wider range";
    EXPECT_EQ(config.ValueToPosition(10, true), 0.5f) << "the new range is used";
    // An integer from 0 to 2 has three values, so the chosen 5 is cut to 3. The earlier choice is
    // not restored when the type turns continuous afterwards.
    info.SetMax(2);
    EXPECT_EQ(config.GetStepsCount(), 3) << "but not a type that allows fewer";
    info.SetType(Continuous);
    EXPECT_EQ(config.GetStepsCount(), 3) << "turning continuous keeps the count";
    EXPECT_EQ(log.Take(), "CCC");

    log.Watch(config.GetParamInfoChangedEventProvider(), 'I');
    // Listeners of the configuration are told before those of the description change. The value
    // 150 lies half way between 100 and 200, which shows that the new range is already in use.
    config.SetParamInfo(other);
    EXPECT_EQ(&config.GetParamInfo(), &other);
    EXPECT_EQ(config.ValueToPosition(150, true), 0.5f);
    EXPECT_EQ(log.Take(), "CI");
    info.SetMax(50);
    EXPECT_EQ(log.Take(), "") << "the old description is no longer followed";
}

TEST(ParamViewerConfigTests, SettersNotifyTheirOwnProviderThenConfigurationChanged)
{
    CParamInfo info = MakeInfo(Continuous, 0, 1);
    CParamViewerConfig config(info);
    CEventLog log;
    log.Watch(config.GetConfigChangedEventProvider(), 'C');
    log.Watch(config.GetZoomChangedEventProvider(), 'Z');
    log.Watch(config.GetScrollChangedEventProvider(), 'S');
    log.Watch(config.GetReverseChangedEventProvider(), 'R');

    // The repeated call is silent; the one real change notifies the reversal's own listeners first
    // and the general ones after them.
    config.SetReverse(true);
    config.SetReverse(true);
    EXPECT_EQ(log.Take(), "RC");
    // The zoom is raised to 1, which it already was, but a notification is still sent: asking for
    // 0.5 counts as a change even though the stored zoom stays the same.
    config.SetZoom(0.5f);
    EXPECT_EQ(config.GetZoom(), 1.0f);
    EXPECT_EQ(log.Take(), "ZC") << "below 1 still notifies";
    // Only the first of these four calls counts. The repeat changes nothing, and NaN and infinity
    // are refused without a notification, so 3 stays in place.
    config.SetZoom(3);
    config.SetZoom(3);
    config.SetZoom(Nan);
    config.SetZoom(Infinity);
    EXPECT_EQ(config.GetZoom(), 3.0f);
    EXPECT_EQ(log.Take(), "ZC");
    // Scroll follows the same rule as zoom: a repeat or a number that isn't finite leaves the
    // stored 0.5 and stays silent.
    config.SetScroll(0.5f);
    config.SetScroll(0.5f);
    config.SetScroll(Nan);
    config.SetScroll(-Infinity);
    EXPECT_EQ(config.GetScroll(), 0.5f);
    EXPECT_EQ(log.Take(), "SC");
    config.SetResponseCurve(SquareCurve);
    config.SetResponseCurve(SquareCurve);
    EXPECT_EQ(log.Take(), "CC") << "the curve notifies on every call";
    // Unlike the curve, these settings compare with the current state first, so each pair of calls
    // gives one C.
    config.SetLogScale(true);
    config.SetLogScale(true);
    config.SetFixedSteps(false);
    config.SetFixedSteps(false);
    config.SetStepsCount(4);
    config.SetStepsCount(4);
    EXPECT_EQ(log.Take(), "CCC");
}

TEST(ParamViewerConfigTests, ResponseCurveFunctionsAreBorrowed)
{
    CParamInfo info = MakeInfo(Continuous, 0, 1);
    CParamViewerConfig config(info);
    // GetInstance hands out shared function objects that the test never deletes; the configuration
    // is given plain pointers to them.
    const auto* square = Orvex::Math::TFunction<&Orvex::Math::FunctionsLibrary::Square>::GetInstance();
    const auto* root = Orvex::Math::TFunction<&Orvex::Math::FunctionsLibrary::SquareRoot>::GetInstance();
    EXPECT_EQ(CountNotifications(config.GetConfigChangedEventProvider(),
                                 [&] { config.SetResponseCurveFunctions(square, root); }),
              1);
    // The first function turns positions into values and the second turns values into positions:
    // sqrt(0.25) = 0.5 and 0.5 * 0.5 = 0.25. Swapped, the first call would give 0.0625.
    EXPECT_EQ(config.ValueToPosition(0.25f, true), 0.5f);
    EXPECT_EQ(config.PositionToValue(0.5f), 0.25f);
}
