/*
 * Checks how viewers and controls turn a parameter's value into a position from 0 to 1, and how a
 * control sends edits and capture gestures back to the parameter. Each test declares the parameter
 * before the viewer or control that refers to it, so the parameter is destroyed after them. Where
 * order and repetition matter, a log gathers one letter per notification; Take returns the letters
 * gathered since the previous call, so an expected string fixes both the order and the number of
 * events.
 */
#include "Orvex/DataModel/Controls/ParamControl.h"
#include "Orvex/DataModel/Controls/ParamViewer.h"

#include "Orvex/DataModel/Objects/CaptureParam.h"

#include "Support/Core/EventLog.h"
#include "Support/DataModel/NotificationCount.h"

#include <gtest/gtest.h>

#include <limits>

using namespace Orvex::DataModel::Controls;
using Orvex::DataModel::Objects::CCaptureParam;
using Orvex::DataModel::Objects::IConstParamInfo;
using Orvex::Tests::CEventLog;
using Orvex::Tests::CountNotifications;

namespace {

/// A free-standing parameter of the given kind and range, at `value`.
class CStandaloneParam : public CCaptureParam
{
public:
    // The range is in place before the value is set, so setting the value already works with the
    // final description rather than the one the base class starts with.
    CStandaloneParam(int type, float min, float max, float value = 0.0f, float defaultValue = 0.0f)
    {
        GetInfo().SetType(type);
        GetInfo().SetMin(min);
        GetInfo().SetMax(max);
        GetInfo().SetDefault(defaultValue);
        SetValue(value);
    }
};

} // namespace

TEST(ParamControlTests, SetPositionSetsTheValueAtThatPositionWithinTheRange)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // On/off parameters snap to the nearer end, and a continuous one gives the position times 10,
    // so 0.25 becomes 2.5. Positions outside 0 to 1 are clamped: 1.5 gives 10. A NaN is ignored
    // and leaves the starting 0.5, shown at 0.05. For the integer, 0.26 means 2.6, which rounds to
    // 3 and is shown at 0.3.
    const struct
    {
        int type;
        float position, value, shownPosition;
    } cases[] = {
        {IConstParamInfo::OnOff, 0.7f, 1, 1},
        {IConstParamInfo::OnOff, 0.3f, 0, 0},
        {IConstParamInfo::Continuous, 0.25f, 2.5f, 0.25f},
        {IConstParamInfo::Continuous, 1.5f, 10, 1},
        {IConstParamInfo::Continuous, -0.2f, 0, 0},
        {IConstParamInfo::Continuous, nan, 0.5f, 0.05f},
        {IConstParamInfo::Integer, 0.26f, 3, 0.3f},
    };
    for (const auto& c : cases)
    {
        // The start value 0.5 differs from every expected result except that of the NaN row, so an
        // edit that is wrongly dropped can't pass unnoticed.
        CStandaloneParam param(c.type, 0, c.type == IConstParamInfo::OnOff ? 1.0f : 10.0f, 0.5f);
        CParamControl control(param);
        control.SetPosition(c.position);
        EXPECT_EQ(param.GetValue(), c.value) << "type " << c.type << " at " << c.position;
        EXPECT_FLOAT_EQ(control.GetPosition(), c.shownPosition) << "type " << c.type << " at " << c.position;
    }
}

TEST(ParamControlTests, PositionFollowsValueAndConfiguration)
{
    CStandaloneParam param(IConstParamInfo::Continuous, 0, 10, 2);
    CStandaloneParam other(IConstParamInfo::OnOff, 0, 1, 1);
    CParamViewer viewer(param);
    EXPECT_FLOAT_EQ(viewer.GetPosition(), 0.2f);
    CEventLog log;
    log.Watch(viewer.GetPositionChangedEventProvider(), 'P');

    param.SetValue(4);
    EXPECT_FLOAT_EQ(viewer.GetPosition(), 0.4f);
    // Reversal mirrors the position: 1 - 0.4 = 0.6.
    viewer.SetReverse(true);
    EXPECT_FLOAT_EQ(viewer.GetPosition(), 0.6f);
    // The value 4 now lies at 4 / 20 = 0.2, mirrored to 0.8.
    param.GetInfo().SetMax(20);
    EXPECT_FLOAT_EQ(viewer.GetPosition(), 0.8f) << "a change of the description moves the position";
    // Three steps leave the positions 0, 0.5 and 1, so 0.2 rounds to 0 and is mirrored to 1.
    viewer.SetStepsCount(3);
    EXPECT_FLOAT_EQ(viewer.GetPosition(), 1.0f);
    // Repeating the count moves nothing, so the five letters below come from the value 4, the
    // reversal, the maximum, the first steps count and the value 20.
    viewer.SetStepsCount(3);
    param.SetValue(20);
    EXPECT_FLOAT_EQ(viewer.GetPosition(), 0.0f);
    EXPECT_EQ(log.Take(), "PPPPP");
    // 19 / 20 = 0.95 still rounds to the last step, which the reversal shows at 0.
    param.SetValue(19);
    EXPECT_EQ(log.Take(), "") << "the same quantised position notifies nothing";

    // The reversal belongs to the viewer and survives the switch, whereas the three steps are cut
    // to the two an on/off type allows.
    viewer.Connect(other);
    EXPECT_EQ(&viewer.GetObject(), &other);
    EXPECT_EQ(viewer.GetStepsCount(), 2) << "the new description's type limits the count";
    EXPECT_FLOAT_EQ(viewer.GetPosition(), 0.0f) << "reversed: the maximum at 0";
    // The log was last taken before Connect, so the empty string below also shows that switching
    // objects at an unchanged position 0 notifies nothing.
    param.SetValue(5);
    EXPECT_EQ(log.Take(), "") << "the old object is no longer followed";
}

TEST(ParamControlTests, GestureReachesTheObjectOnceEachWay)
{
    CStandaloneParam param(IConstParamInfo::Continuous, 0, 10);
    CParamControl control(param);
    CEventLog log;
    log.Watch(param.GetCaptureEventProvider(), 'c');
    log.Watch(param.GetReleaseEventProvider(), 'r');
    log.Watch(param.GetValueSetEventProvider(), 'v');
    log.Watch(control.GetCaptureEventProvider(), 'C');
    log.Watch(control.GetReleaseEventProvider(), 'R');

    // The second call of each pair has no effect on the object or the listeners. The control's
    // letter comes before the object's at both ends of the gesture, and the two edits in between
    // give vv.
    control.Capture();
    control.Capture();
    EXPECT_TRUE(control.IsCaptured());
    control.SetPosition(0.5f);
    control.ResetToDefault();
    control.Release();
    control.Release();
    EXPECT_FALSE(control.IsCaptured());
    EXPECT_EQ(log.Take(), "CcvvRr");

    control.SetPosition(0.3f);
    EXPECT_EQ(log.Take(), "v") << "the control never captures by itself";
}

TEST(ParamControlTests, ObjectCaptureFollowsWhoeverCapturesTheObject)
{
    CStandaloneParam param(IConstParamInfo::Continuous, 0, 10);
    CParamControl control(param);
    CParamControl otherWidget(param);
    CEventLog log;
    log.Watch(control.GetObjectCapture().GetCaptureEventProvider(), 'c');
    log.Watch(control.GetObjectCapture().GetReleaseEventProvider(), 'r');
    log.Watch(control.GetCaptureEventProvider(), 'C');

    // A gesture on another control of the same parameter turns this control's object capture on,
    // yet its own capture stays off and no C is logged.
    otherWidget.Capture();
    EXPECT_TRUE(control.GetObjectCapture().IsCaptured());
    EXPECT_FALSE(control.IsCaptured());
    otherWidget.Release();
    EXPECT_FALSE(control.GetObjectCapture().IsCaptured());
    EXPECT_EQ(log.Take(), "cr");

    // The parameter is captured before the viewer is attached, so the viewer has missed the event
    // and its object capture starts off.
    param.Capture();
    CParamViewer lateViewer(param);
    EXPECT_FALSE(lateViewer.GetObjectCapture().IsCaptured()) << "only events move the mirror";
    param.Release();
}

TEST(ParamControlTests, CaptureStateMarksTheObjectCaptureAloneOncePerChange)
{
    CStandaloneParam param(IConstParamInfo::Continuous, 0, 10);
    CParamControl control(param);
    CEventLog log;
    log.Watch(control.GetObjectCapture().GetCaptureEventProvider(), 'c');
    log.Watch(control.GetObjectCapture().GetReleaseEventProvider(), 'r');
    log.Watch(control.GetCaptureEventProvider(), 'C');
    log.Watch(param.GetCaptureEventProvider(), 'P');

    // These calls move only the object capture that the control shows. Repeats are silent, and the
    // missing C and P show that no gesture starts on either side.
    control.CaptureState();
    control.CaptureState();
    EXPECT_TRUE(control.GetObjectCapture().IsCaptured());
    control.ReleaseState();
    control.ReleaseState();
    EXPECT_FALSE(control.GetObjectCapture().IsCaptured());
    EXPECT_EQ(log.Take(), "cr") << "neither the control's gesture nor the object";
    EXPECT_FALSE(param.IsCaptured());
}

TEST(ParamControlTests, DisabledControlIgnoresEditsButFollowsItsObject)
{
    CStandaloneParam param(IConstParamInfo::Continuous, 0, 10, 2, 5);
    CParamControl control(param);
    EXPECT_TRUE(control.IsEnabled());
    EXPECT_EQ(CountNotifications(control.GetEnableChangedEventProvider(),
                                 [&] {
                                     control.SetEnabled(false);
                                     control.SetEnabled(false);
                                 }),
              1);

    // An accepted position would give 10 and an accepted reset 5, so the remaining 2 shows that
    // both edits were refused.
    control.SetPosition(1);
    control.ResetToDefault();
    EXPECT_EQ(param.GetValue(), 2.0f);
    param.SetValue(8);
    EXPECT_FLOAT_EQ(control.GetPosition(), 0.8f);
    control.Capture();
    EXPECT_TRUE(param.IsCaptured()) << "capture still works";
    control.Release();

    control.SetEnabled(true);
    control.ResetToDefault();
    EXPECT_EQ(param.GetValue(), 5.0f);
}

TEST(ParamControlTests, ResetToDefaultSetsTheDefaultUnrounded)
{
    // The default is deliberately not a whole number: a reset that went through the integer steps
    // would give 2 instead of 2.4.
    CStandaloneParam param(IConstParamInfo::Integer, 0, 10, 7, 2.4f);
    CParamControl control(param);
    control.ResetToDefault();
    EXPECT_EQ(param.GetValue(), 2.4f);
}

TEST(ParamControlTests, FineModeMultipliesTheStepsWhenTheTypeAllows)
{
    CStandaloneParam integer(IConstParamInfo::Integer, 0, 10);
    CParamControl integerControl(integer);
    integerControl.SetFineMode(true);
    EXPECT_FALSE(integerControl.IsFineMode()) << "an integer parameter has no finer steps";
    EXPECT_EQ(integerControl.GetStepsCount(), 11);

    CStandaloneParam continuous(IConstParamInfo::Continuous, 0, 1);
    CParamControl control(continuous);
    // Fine mode multiplies the intervals, not the steps: (11 - 1) * 10 + 1 = 101.
    control.SetStepsCount(11);
    EXPECT_EQ(CountNotifications(control.GetConfigChangedEventProvider(), [&] { control.SetFineMode(true); }), 1);
    EXPECT_TRUE(control.IsFineMode());
    EXPECT_EQ(control.GetStepsCount(), 101);
    // 0.37 is a step of its own among 101, whereas 11 steps would round it to 0.4.
    control.SetPosition(0.37f);
    EXPECT_FLOAT_EQ(continuous.GetValue(), 0.37f);

    EXPECT_EQ(CountNotifications(control.GetConfigChangedEventProvider(), [&] { control.SetFineMode(false); }), 0)
        << "leaving keeps the fine position until the next change";
    EXPECT_EQ(control.GetStepsCount(), 11);
    EXPECT_FLOAT_EQ(control.GetPosition(), 0.37f);

    CStandaloneParam free(IConstParamInfo::Continuous, 0, 1);
    CParamControl freeControl(free);
    // Without steps the mode still turns on, but the count stays at -1, which means continuous.
    freeControl.SetFineMode(true);
    EXPECT_TRUE(freeControl.IsFineMode()) << "a continuous display has nothing to refine";
    EXPECT_EQ(freeControl.GetStepsCount(), -1);
}

TEST(ParamControlTests, FineRatioIsAtLeastOneAndAppliesAtOnce)
{
    CStandaloneParam param(IConstParamInfo::Continuous, 0, 1);
    CParamControl control(param);
    EXPECT_EQ(control.GetFineRatio(), 10);
    EXPECT_EQ(control.GetLargeStepRatio(), 5.0f);
    control.SetFineRatio(0);
    EXPECT_EQ(control.GetFineRatio(), 1);

    control.SetStepsCount(11);
    // The ratio was left at 1 above, so it is raised again before fine mode is entered.
    control.SetFineRatio(10);
    control.SetFineMode(true);
    // A new ratio takes effect while fine mode is on: (11 - 1) * 5 + 1 = 51.
    control.SetFineRatio(5);
    EXPECT_EQ(control.GetStepsCount(), 51);
    EXPECT_TRUE(control.IsFineMode());

    // Ten intervals times this ratio exceed what an int holds, so the control falls back to the
    // coarse 11 steps.
    control.SetFineRatio(1000000000);
    EXPECT_FALSE(control.IsFineMode()) << "a count beyond int is refused";
    EXPECT_EQ(control.GetStepsCount(), 11);
}
