/*
 * Tests the basic parameter: a float limited by the range in its description, with separate events
 * for a changed value, a set value, a capture and a release. SetValue clamps first and compares
 * afterwards, so it is the stored value that decides whether a change is announced. The
 * description can be edited at any time, but a new range takes effect at the next SetValue.
 * Capture state and value do not influence each other.
 */
#include "Orvex/DataModel/Objects/CaptureParam.h"

#include "Support/Core/CountingListener.h"
#include "Support/Core/EventLog.h"

#include <gtest/gtest.h>

#include <limits>

using namespace Orvex::DataModel::Objects;
using Orvex::Tests::CCountingListener;
using Orvex::Tests::CEventLog;

namespace {

/// Sets its parameter again from inside a value-changed notification.
class CResetter : public Orvex::Core::ICommand
{
public:
    explicit CResetter(CCaptureParam& param) : m_Param(param) {}
    void Execute() override
    {
        ++calls;
        // Changes the value while the parameter is still notifying, which starts a second
        // notification inside the first.
        m_Param.SetValue(0.0f);
    }
    int calls = 0;

private:
    // Held by reference, so the parameter has to outlive this command.
    CCaptureParam& m_Param;
};

} // namespace

TEST(CaptureParamTests, StartsAtZeroWithAnEmptyContinuousDescription)
{
    CCaptureParam param;
    EXPECT_EQ(param.GetValue(), 0.0f);
    EXPECT_FALSE(param.IsCaptured());
    EXPECT_EQ(param.GetInfo().GetType(), IConstParamInfo::Continuous);
    EXPECT_STREQ(param.GetConstInfo().GetName(), "");
    EXPECT_STREQ(param.GetConstInfo().GetUnit(), "");
    EXPECT_EQ(&param.GetConstInfo(), &param.GetInfo());

    // A new parameter has the range 0 to 0, which is why the other tests set a maximum before they
    // store anything.
    param.SetValue(0.7f);
    EXPECT_EQ(param.GetValue(), 0.0f) << "the range 0 to 0 holds every value at 0";
}

TEST(CaptureParamTests, ClampsToTheRangeOfItsDescription)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const struct
    {
        // The upper limit wins in the odd cases: NaN is stored as the maximum, 1, and with the
        // limits swapped, 1 to 0, both 0.5 and -3 end at the maximum, 0.
        float min, max, value, stored;
    } cases[] = {
        {0.0f, 1.0f, 0.25f, 0.25f},      {0.0f, 1.0f, 2.0f, 1.0f}, {0.0f, 1.0f, -1.0f, 0.0f},
        {0.0f, 1.0f, nan, 1.0f},         {1.0f, 0.0f, 0.5f, 0.0f}, {1.0f, 0.0f, -3.0f, 0.0f},
        {-24.0f, 24.0f, -24.0f, -24.0f},
    };
    for (const auto& c : cases)
    {
        CCaptureParam param;
        param.GetInfo().SetMin(c.min);
        param.GetInfo().SetMax(c.max);
        param.SetValue(c.value);
        EXPECT_EQ(param.GetValue(), c.stored) << c.min << ".." << c.max << " set to " << c.value;
    }
}

TEST(CaptureParamTests, ValueChangedOnlyOnChangeValueSetOnEveryCall)
{
    CCaptureParam param;
    param.GetInfo().SetMax(10.0f);
    CEventLog log;
    log.Watch(param.GetValueChangedEventProvider(), 'V');
    log.Watch(param.GetValueSetEventProvider(), 'S');

    param.SetValue(3.0f);
    // The change is announced before the set event.
    EXPECT_EQ(log.Take(), "VS");
    param.SetValue(3.0f);
    EXPECT_EQ(log.Take(), "S");
    // Stored as 10, which logs V and S; setting 10 next finds the same value and adds a single S.
    param.SetValue(12.0f);
    param.SetValue(10.0f);
    EXPECT_EQ(log.Take(), "VSS") << "a value clamped to the stored one is no change";

    // The range moves; the value stays until the next SetValue.
    param.GetInfo().SetMax(5.0f);
    EXPECT_EQ(param.GetValue(), 10.0f);
    EXPECT_EQ(log.Take(), "");
}

TEST(CaptureParamTests, CaptureStateAndValueAreIndependent)
{
    CCaptureParam param;
    param.GetInfo().SetMax(1.0f);
    CEventLog log;
    log.Watch(param.GetValueChangedEventProvider(), 'V');
    log.Watch(param.GetCaptureEventProvider(), 'C');
    log.Watch(param.GetReleaseEventProvider(), 'R');

    param.SetValue(0.25f);
    param.Capture();
    param.SetValue(0.5f);
    param.Release();
    EXPECT_EQ(log.Take(), "VCVR");
    EXPECT_EQ(param.GetValue(), 0.5f);
}

TEST(CaptureParamTests, AListenerThatSetsTheValueAgainIsNotReentered)
{
    CCaptureParam param;
    param.GetInfo().SetMax(1.0f);
    CResetter resetter(param);
    // Registered ahead of the log, so the log is still to be served by the outer notification when
    // the nested one starts.
    param.GetValueChangedEventProvider().AddListener(resetter);
    CEventLog log;
    log.Watch(param.GetValueChangedEventProvider(), 'V');

    // Storing 1 calls the resetter, whose write of 0 notifies the log but not the resetter again;
    // the outer round then reaches the log too.
    param.SetValue(1.0f);
    EXPECT_EQ(resetter.calls, 1);
    EXPECT_EQ(param.GetValue(), 0.0f);
    EXPECT_EQ(log.Take(), "VV") << "the other listener hears both changes";
    // The resetter is destroyed before the parameter, so it leaves the list while both exist.
    param.GetValueChangedEventProvider().RemoveListener(&resetter);
}

TEST(CaptureParamTests, DestroyingACapturedParameterNotifiesNothing)
{
    // Declared outside the block so that it is still there while the parameter is destroyed.
    CCountingListener listener;
    {
        CCaptureParam param;
        param.Capture();
        // Added after the capture, so the count covers destruction alone: a parameter that dies
        // while captured sends no release.
        param.GetReleaseEventProvider().AddListener(listener);
        param.GetValueChangedEventProvider().AddListener(listener);
    }
    EXPECT_EQ(listener.count, 0);
}
