/*
 * Exercises the adapters that tie a plugin parameter to a host control, in both directions. A
 * change on the plugin side has to reach the host as one touched, recorded and released edit, and
 * a host edit has to reach the plugin's listeners. Both paths drop a value that is already held,
 * which keeps the echo of an edit from starting another round. Outputs take a path of their own
 * that updates the control and records nothing.
 */
#include "OrvexExt/RTASPlugin/RTASParamAdapter.h"

#include "OrvexExt/RTASPlugin/ControlValue.h"

#include "OrvexExt/RTASPlugin/HostedProcess.h"
#include "OrvexExt/RTASPlugin/ProbeFilter.h"
#include "Support/Core/CountingListener.h"

#include <gtest/gtest.h>

#include <limits>

using Orvex::Tests::CCountingListener;
using OrvexExt::RTASPlugin::CRTASParamAdapter;
using OrvexExt::RTASPlugin::ToControl;
using OrvexExt::Tests::CHostedProcess;
using OrvexExt::Tests::CProbeFilter;
using Platform::HostSDK::EHostEventKind;
using Platform::HostSDK::EHostEventOrigin;

namespace {

/// The adapters of an effect process over the probe filter: input adapter 1
/// is "Level" (0 to 1) on control 2, output adapter 0 "Peak" (-60 to 0 dB) on
/// control 4.
class CParamAdapterTest : public ::testing::Test
{
protected:
    static constexpr int LevelControl = 2;
    static constexpr int PeakControl = 4;

    CParamAdapterTest()
    {
        level.GetValueChangedEventProvider().AddListener(&changes);
        level.GetCaptureEventProvider().AddListener(&captures);
        level.GetReleaseEventProvider().AddListener(&releases);
    }
    // The listeners are declared after the hosted instance and so are destroyed before it.
    // Removing them here keeps the adapters from holding pointers to dead objects.
    ~CParamAdapterTest() override
    {
        level.GetValueChangedEventProvider().RemoveListener(&changes);
        level.GetCaptureEventProvider().RemoveListener(&captures);
        level.GetReleaseEventProvider().RemoveListener(&releases);
    }

    size_t Events(EHostEventKind kind, int control)
    {
        return hosted.Host().GetEventLog().GetEvents(kind, control).size();
    }

    // Has to stay ahead of the two references below, which are bound from it in the order of
    // declaration.
    CHostedProcess hosted{new CProbeFilter()};
    CRTASParamAdapter& level = hosted.Process().GetInputAdapters().GetAdapter(1);
    CRTASParamAdapter& peak = hosted.Process().GetOutputAdapters().GetAdapter(0);
    CCountingListener changes;
    CCountingListener captures;
    CCountingListener releases;
};

} // namespace

TEST_F(CParamAdapterTest, AdaptersAreBoundToTheirDescriptionsAndControls)
{
    auto& inputs = hosted.Process().GetInputAdapters();
    ASSERT_EQ(inputs.GetCount(), 3);
    for (int i = 0; i < inputs.GetCount(); ++i)
        EXPECT_EQ(inputs.GetAdapter(i).GetControlIndex(), i + 1);
    EXPECT_STREQ(inputs.Get(0).GetConstInfo().GetName(), "Bypass");
    EXPECT_STREQ(level.GetConstInfo().GetName(), "Level");
    EXPECT_EQ(&level.GetInfo(), &level.GetConstInfo());
    EXPECT_EQ(peak.GetControlIndex(), PeakControl);
    EXPECT_FLOAT_EQ(peak.GetValue(), -60.0f) << "the default";
    // The fixture has already subscribed its listeners by now, so neither creating the adapters
    // nor listening to them leaves an event.
    EXPECT_TRUE(hosted.Host().GetEventLog().GetEvents().empty()) << "binding calls no host";
}

TEST_F(CParamAdapterTest, APluginSideChangeReachesTheHostAsAnEditAndItsEchoChangesNothing)
{
    // No gesture is open, so the adapter wraps this single change in a touch and a release of its
    // own.
    level.SetValue(0.5f);
    EXPECT_FLOAT_EQ(level.GetValue(), 0.5f);
    EXPECT_EQ(changes.count, 1);
    const auto edits = hosted.Host().GetEventLog().GetEvents(EHostEventKind::Automation, LevelControl);
    ASSERT_EQ(edits.size(), 1u);
    EXPECT_EQ(edits[0].origin, EHostEventOrigin::Plugin);
    // The range 0 to 1 is spread over the whole signed 32-bit range, so 0.5 lands in the centre,
    // at 0.
    EXPECT_EQ(edits[0].value, 0) << "the middle of the range";
    EXPECT_EQ(Events(EHostEventKind::Touch, LevelControl), 1u);
    EXPECT_EQ(Events(EHostEventKind::Release, LevelControl), 1u);

    level.SetValue(0.5f);
    // A NaN differs from every value, itself included, so a plain test for inequality would let it
    // through as a change.
    level.SetValue(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(changes.count, 1) << "the held value and a NaN are no change";
    EXPECT_EQ(Events(EHostEventKind::Automation, LevelControl), 1u);

    // The echo arrives with the next render, not during SetValue. Control value 0 maps back to a
    // hair above 0.5, which rounds to the same float and so counts as the held value.
    hosted.Render(16);
    EXPECT_EQ(Events(EHostEventKind::Echo, LevelControl), 1u) << "the host hands the edit back";
    EXPECT_EQ(changes.count, 1) << "the echo of the held value notifies nobody";
    EXPECT_FLOAT_EQ(level.GetValue(), 0.5f);
    EXPECT_EQ(hosted.Host().GetControlValue(LevelControl), 0);
}

TEST_F(CParamAdapterTest, AHostChangeReachesThePluginSideUnlessItIsTheHeldValue)
{
    hosted.Host().EditControl(LevelControl, INT32_MAX);
    EXPECT_FLOAT_EQ(level.GetValue(), 1.0f);
    EXPECT_EQ(changes.count, 1);
    // The host records this repeated edit as well, but the adapter already holds 1.0 and tells
    // nobody.
    hosted.Host().EditControl(LevelControl, INT32_MAX);
    EXPECT_EQ(changes.count, 1);

    hosted.Host().EditControl(LevelControl, 0);
    // Control value 0 lies 2147483648 steps above the minimum, out of 4294967295 in all.
    EXPECT_FLOAT_EQ(level.GetValue(), static_cast<float>(2147483648.0 / 4294967295.0));
    EXPECT_EQ(changes.count, 2);
    // Three calls of EditControl make three events. A fourth would mean that the adapter had
    // answered a host edit with one of its own.
    EXPECT_EQ(Events(EHostEventKind::Automation, LevelControl), 3u) << "only the host's own edits";
}

TEST_F(CParamAdapterTest, AGestureTouchesAndReleasesTheControlOnce)
{
    // Each call is made twice, and the repeat must reach neither the host nor the listeners. A
    // gesture by itself changes no value.
    level.Capture();
    level.Capture();
    EXPECT_TRUE(level.IsCaptured());
    level.Release();
    level.Release();
    EXPECT_FALSE(level.IsCaptured());
    EXPECT_EQ(Events(EHostEventKind::Touch, LevelControl), 1u);
    EXPECT_EQ(Events(EHostEventKind::Release, LevelControl), 1u);
    EXPECT_EQ(captures.count, 1);
    EXPECT_EQ(releases.count, 1);
    EXPECT_EQ(changes.count, 0);
}

TEST_F(CParamAdapterTest, AnOutputValueShowsOnItsControlWithoutAutomation)
{
    CCountingListener peakChanges;
    peak.GetValueChangedEventProvider().AddListener(&peakChanges);
    // The second call brings the held value, so the listener counts one change for the two.
    peak.SetOutputValue(-30.0f);
    peak.SetOutputValue(-30.0f);
    peak.GetValueChangedEventProvider().RemoveListener(&peakChanges);

    EXPECT_FLOAT_EQ(peak.GetValue(), -30.0f);
    EXPECT_EQ(peakChanges.count, 1);
    // -30 is the middle of the range from -60 to 0 dB. The control shows it although no event was
    // recorded, so the two are independent.
    EXPECT_EQ(hosted.Host().GetControlValue(PeakControl), ToControl(-30.0f, -60.0f, 0.0f));
    EXPECT_TRUE(hosted.Host().GetEventLog().GetEvents().empty()) << "nothing recorded, nothing touched";
}
