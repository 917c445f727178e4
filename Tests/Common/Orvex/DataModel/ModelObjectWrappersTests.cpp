// The settings of model objects shown as parameters of a skin model.
#include "Orvex/DataModel/ModelObjectWrappers.h"

#include "Orvex/DataModel/CaptureObjectKinds.h"

#include "Orvex/DataModel/Objects/CaptureParam.h"

#include "Support/Core/EventLog.h"
#include "Support/Core/FakeTimerProvider.h"

#include <gtest/gtest.h>

#include <functional>

namespace Orvex::DataModel {
namespace {

using Objects::CCaptureParam;
using Tests::CEventLog;

/// A count or a refresh time that keeps what it is given, negative too.
class CSetting : public virtual Containers::ICount, public virtual Core::IRefreshTime
{
public:
    int GetCount() const override { return value; }
    void SetCount(int count) override { value = count; }
    int GetRefreshTime() const override { return value; }
    void SetRefreshTime(int ms) override { value = ms; }

    // One number stands behind both interfaces, so a write through the count wrapper also changes
    // what the refresh time wrapper reads. It is public so that a test can see what really
    // arrived, apart from what a wrapper reports.
    int value = 7;
};

/// Sets `param` to 1 and then to 0, checking after each set that the object
/// reads back the same through `read`, and returns what the param's
/// value-changed listeners heard ("V" per notification).
std::string SetOnAndOff(ParamObject& param, const std::function<bool()>& read)
{
    // The log lives for this one call, so the returned text covers the two sets below and nothing
    // that happened to the param earlier.
    CEventLog log;
    log.Watch(param.GetValueChangedEventProvider(), 'V');
    param.SetValue(1.0f);
    // The object is asked directly and the param separately: a wrapper that only remembered the
    // number would pass the second check but not this one.
    EXPECT_TRUE(read());
    EXPECT_EQ(param.GetValue(), 1.0f);
    param.SetValue(0.0f);
    EXPECT_FALSE(read());
    EXPECT_EQ(param.GetValue(), 0.0f);
    return log.Take();
}

TEST(ModelObjectWrappers, SwitchesReachTheirObjectAndReportAsTheirSourceSays)
{
    CCaptureParam first;
    CCaptureParam second;
    // The link needs neither end here, because the test only switches its settings and passes no
    // value through it.
    Objects::CCaptureParamLink link(nullptr, nullptr);
    Objects::CCaptureParamConnection connection(&second, &first);
    Tests::CFakeTimerProvider timer;
    Objects::CCurveFromParamOverTime curveRecorder(first, &timer);
    Objects::CCaptureSurfaceFromCurveOverTime surfaceRecorder(curveRecorder, &timer);

    // The link's own event is handed over as the source of changes. The result must be "VV" and
    // not "VVVV": the wrapper passes the link's notification on and adds none of its own to it.
    CEnableParam enabled(&link, &Core::IConstEnable::IsEnabled, &Core::IEnable::SetEnabled, nullptr, nullptr,
                         &link.GetEnableChangedEventProvider(), nullptr, nullptr);
    EXPECT_EQ(SetOnAndOff(enabled, [&] { return link.IsEnabled(); }), "VV");
    CReverseParam reverse(&link, &IReverse::IsReverse, &IReverse::SetReverse, nullptr, nullptr,
                          &link.GetReverseChangedEventProvider(), nullptr, nullptr);
    EXPECT_EQ(SetOnAndOff(reverse, [&] { return link.IsReverse(); }), "VV");

    // Without a source the wrapper reports each set itself.
    CLinkModeParam linkMode(&link, &Objects::CCaptureParamLink::GetDiffMode,
                            &Objects::CCaptureParamLink::SetDiffMode, nullptr, nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(SetOnAndOff(linkMode, [&] { return link.GetDiffMode(); }), "VV");
    CConnectionModeParam connectionMode(&connection, &Objects::CCaptureParamConnection::GetDiffMode,
                                        &Objects::CCaptureParamConnection::SetDiffMode, nullptr, nullptr, nullptr,
                                        nullptr, nullptr);
    EXPECT_EQ(SetOnAndOff(connectionMode, [&] { return connection.GetDiffMode(); }), "VV");
    CCurveRecorderPausedParam curvePaused(&curveRecorder, &Objects::CCurveFromParamOverTime::IsPaused,
                                          &Objects::CCurveFromParamOverTime::SetPaused, nullptr, nullptr, nullptr,
                                          nullptr, nullptr);
    EXPECT_EQ(SetOnAndOff(curvePaused, [&] { return curveRecorder.IsPaused(); }), "VV");
    CSurfaceRecorderPausedParam surfacePaused(&surfaceRecorder, &Objects::CCaptureSurfaceFromCurveOverTime::IsPaused,
                                              &Objects::CCaptureSurfaceFromCurveOverTime::SetPaused, nullptr,
                                              nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(SetOnAndOff(surfacePaused, [&] { return surfaceRecorder.IsPaused(); }), "VV");
}

TEST(ModelObjectWrappers, ReadOnlyFormsFollowTheirObject)
{
    Core::CEnable alive;
    // This form takes a getter and an event but no setter, so the object can be changed only
    // behind the param's back, as the test does below.
    CConstEnableParam aliveParam(&alive, &Core::IConstEnable::IsEnabled, &alive.GetEnableChangedEventProvider(),
                                 nullptr, nullptr);
    CSetting items;
    CConstCountParam count(&items, &Containers::IConstCount::GetCount, nullptr, nullptr, nullptr);
    CEventLog log;
    log.Watch(aliveParam.GetValueChangedEventProvider(), 'A');

    EXPECT_EQ(aliveParam.GetValue(), 1.0f);
    // The change is made on the object itself. The param must then read 0 and tell its listeners
    // once, without any call to the param in between.
    alive.SetEnabled(false);
    EXPECT_EQ(aliveParam.GetValue(), 0.0f);
    EXPECT_EQ(log.Take(), "A");
    EXPECT_EQ(count.GetValue(), 7.0f);
}

TEST(ModelObjectWrappers, CountsAndRefreshTimesTakeANegativeValueAs0)
{
    CSetting setting;
    // Both wrappers share one setting, and neither is given an event, so the checks below look at
    // values alone.
    CCountParam count(&setting, &Containers::IConstCount::GetCount, &Containers::ICount::SetCount, nullptr, nullptr,
                      nullptr, nullptr, nullptr);
    CRefreshTimeParam refreshTime(&setting, &Core::IRefreshTime::GetRefreshTime, &Core::IRefreshTime::SetRefreshTime,
                                  nullptr, nullptr, nullptr, nullptr, nullptr);

    // The fraction is dropped, not rounded: 3.9 arrives as 3, where rounding would give 4.
    count.SetValue(3.9f);
    EXPECT_EQ(setting.value, 3);
    // CSetting would keep -5 as it is, so the 0 found in it shows that the wrapper limits the
    // value before calling the setter.
    count.SetValue(-5.0f);
    EXPECT_EQ(setting.value, 0);
    // The setting holds 0 from the count test, so 12 can only come from this write; rounding 12.7
    // would have given 13.
    refreshTime.SetValue(12.7f);
    EXPECT_EQ(setting.value, 12);
    // The object goes from 12 to 0, which shows that a negative time is written as 0 and not
    // simply ignored.
    refreshTime.SetValue(-1.0f);
    EXPECT_EQ(setting.value, 0);
    EXPECT_EQ(refreshTime.GetValue(), 0.0f);
}

} // namespace
} // namespace Orvex::DataModel
