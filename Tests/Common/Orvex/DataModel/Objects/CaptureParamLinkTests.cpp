/*
 * Tests the one-way link from a source parameter to a destination: how it maps a value, when it
 * writes and how it forwards captures. A value passes through an optional function, may be
 * normalized from the source's range to the destination's and may be reversed. Writes follow from
 * source changes, from enabling, connecting and resuming, and from the setters, unless the trigger
 * option restricts them to source changes. In difference mode the link moves the destination by
 * the mapped change rather than setting it. The link releases a destination it captured as soon as
 * it stops forwarding to it.
 */
#include "Orvex/DataModel/Objects/CaptureParamLink.h"

#include "Orvex/Math/ConstantFunction.h"

#include "Common/Orvex/DataModel/Objects/TestParams.h"
#include "Support/Core/EventLog.h"
#include "Support/DataModel/NotificationCount.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>

using namespace Orvex::DataModel::Objects;
using Orvex::Math::CConstantFunction;
using Orvex::Tests::CEventLog;
using Orvex::Tests::CountNotifications;
using Orvex::Tests::CRangedParam;
using Orvex::Tests::CRawParam;

TEST(CaptureParamLinkTests, MapsTheSourceValueAsTheOptionsSay)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The destination keeps what it receives: 100 to 200 is only the range the
    // link maps to.
    const struct
    {
        float sourceMax, value;
        bool normalized, reverse;
        float constant; // the transfer function's value, NaN for the identity
        // Normalized, 2.5 of 10 is 0.25 and gives 125, or 175 reversed; function results of 1.5
        // and -0.5 are limited to 1 and 0, giving 200 and 100. Without normalizing, reversing
        // mirrors the value in the destination's range, 100 + 200 - 130 = 170, and applies no
        // limit, so 500 gives -200.
        float expected;
    } cases[] = {
        {10.0f, 2.5f, true, false, nan, 125.0f},      {10.0f, 2.5f, true, true, nan, 175.0f},
        {10.0f, 2.5f, true, false, 1.5f, 200.0f},     {10.0f, 2.5f, true, false, -0.5f, 100.0f},
        {1000.0f, 130.0f, false, false, nan, 130.0f}, {1000.0f, 130.0f, false, true, nan, 170.0f},
        {1000.0f, 500.0f, false, true, nan, -200.0f},
    };
    for (const auto& c : cases)
    {
        CRangedParam source(0.0f, c.sourceMax, c.value);
        // A clamping parameter would hide the link's own limits: the -200 could not be told from a
        // value held at 100.
        CRawParam destination(100.0f, 200.0f, 150.0f);
        CCaptureParamLink link(&source, &destination);
        // NaN is unequal to itself, so this is false just for the rows that keep the identity.
        if (c.constant == c.constant)
            link.SetFunction(new CConstantFunction(c.constant), true);
        link.SetNormalized(c.normalized);
        link.SetReverse(c.reverse);
        link.SetEnabled(true);
        EXPECT_EQ(destination.GetValue(), c.expected)
            << c.value << (c.normalized ? " normalized" : "") << (c.reverse ? " reversed" : "");
    }
}

TEST(CaptureParamLinkTests, NormalizedMappingTurnsANaNIntoTheMinimum)
{
    CRangedParam source(0.0f, 10.0f, 5.0f);
    CRawParam destination(100.0f, 200.0f, 150.0f);
    CCaptureParamLink link(&source, &destination);
    // The source value is an ordinary 5; the NaN arises inside the mapping, after the function,
    // and must not reach the destination.
    link.SetFunction(new CConstantFunction(std::numeric_limits<float>::quiet_NaN()), true);
    link.SetNormalized(true);
    link.SetEnabled(true);
    EXPECT_EQ(destination.GetValue(), 100.0f);
}

TEST(CaptureParamLinkTests, ResponseCurveAndMissingFormula)
{
    CRangedParam source(0.0f, 1.0f, 0.5f);
    CRangedParam destination(0.0f, 1.0f, 0.0f);
    CCaptureParamLink link(&source, &destination);
    link.SetEnabled(true);
    link.SetResponseCurve(8);
    EXPECT_EQ(destination.GetValue(), 0.25f) << "code 8 maps forward through the square";

    // A formula that does not build reaches the link as null: it then copies.
    link.SetFunction(nullptr, true);
    // The null function also replaces the square set above, so the source's 0.5 arrives unchanged.
    EXPECT_EQ(destination.GetValue(), 0.5f);
    source.SetValue(0.75f);
    EXPECT_EQ(destination.GetValue(), 0.75f);
}

TEST(CaptureParamLinkTests, WritesOnlyOnceEnabledAndConnected)
{
    CRangedParam source(0.0f, 10.0f, 4.0f);
    CRangedParam destination(0.0f, 10.0f, 1.0f);
    CCaptureParamLink connected(&source, &destination);
    EXPECT_EQ(destination.GetValue(), 1.0f) << "a new link is disabled";
    connected.SetEnabled(true);
    EXPECT_EQ(destination.GetValue(), 4.0f);
    // Takes the first link out, as it would otherwise carry the source's next value to the
    // destination and hide what the second link does.
    connected.Disconnect();

    CCaptureParamLink later(nullptr, nullptr);
    CEventLog log;
    log.Watch(later.GetEnableChangedEventProvider(), 'E');
    later.SetEnabled(true);
    // Enabling is announced even though the link has neither end yet.
    EXPECT_EQ(log.Take(), "E");
    source.SetValue(6.0f);
    later.SetSource(&source);
    EXPECT_EQ(log.Take(), "EE") << "off, then on again around the new source";
    // Still the 4 left by the first link: the source's 6 has nowhere to go until a destination is
    // set.
    EXPECT_EQ(destination.GetValue(), 4.0f);
    later.SetDestination(&destination);
    EXPECT_EQ(destination.GetValue(), 6.0f) << "connecting the destination writes it";
    source.SetValue(7.0f);
    EXPECT_EQ(destination.GetValue(), 7.0f);
}

TEST(CaptureParamLinkTests, DiffModeMovesTheDestinationByTheMappedChange)
{
    CRangedParam source(0.0f, 10.0f, 2.0f);
    CRangedParam destination(0.0f, 100.0f, 50.0f);
    CCaptureParamLink link(&source, &destination);
    link.SetDiffMode(true);
    link.SetEnabled(true);
    EXPECT_EQ(destination.GetValue(), 50.0f) << "enabling does not jump";

    // A change of +1 moves the destination from 50 to 51; the source's value 3 itself is not
    // written.
    source.SetValue(3.0f);
    EXPECT_EQ(destination.GetValue(), 51.0f);

    link.Pause(true);
    // The change of +2 made during the pause is lost for good: after resuming, the step from 5 to
    // 4 counts as -1 and gives 50.
    source.SetValue(5.0f);
    link.Pause(false);
    EXPECT_EQ(destination.GetValue(), 51.0f) << "resuming does not jump either";
    source.SetValue(4.0f);
    EXPECT_EQ(destination.GetValue(), 50.0f);

    link.SetDiffMode(false);
    EXPECT_EQ(destination.GetValue(), 4.0f) << "leaving the mode writes the mapped value";
    // Moves the destination away from the mapped 4, so that a write on entering the mode would
    // show.
    destination.SetValue(20.0f);
    link.SetDiffMode(true);
    EXPECT_EQ(destination.GetValue(), 20.0f) << "entering it writes nothing";
}

TEST(CaptureParamLinkTests, SettersWriteEvenWhileDisabledOrPaused)
{
    CRangedParam source(0.0f, 10.0f, 2.5f);
    CRangedParam destination(100.0f, 200.0f, 100.0f);
    CCaptureParamLink link(&source, &destination);
    // The normalizing setter writes by itself: 2.5 of 10 is a quarter of the way from 100 to 200.
    link.SetNormalized(true);
    EXPECT_EQ(destination.GetValue(), 125.0f) << "disabled";
    link.SetEnabled(true);
    link.Pause(true);
    const int reverseNotifications =
        CountNotifications(link.GetReverseChangedEventProvider(), [&] { link.SetReverse(true); });
    EXPECT_EQ(destination.GetValue(), 175.0f) << "paused";
    EXPECT_EQ(reverseNotifications, 1);
    source.SetValue(5.0f);
    EXPECT_EQ(destination.GetValue(), 175.0f) << "a paused link ignores its source";
}

TEST(CaptureParamLinkTests, TriggerOnModifyWritesOnlyWhenTheSourceValueChanges)
{
    CRangedParam source(0.0f, 10.0f, 2.0f);
    CRangedParam destination(0.0f, 10.0f, 9.0f);
    CCaptureParamLink link(nullptr, nullptr);
    // Set before the ends are connected, because connecting an enabled link would otherwise write.
    link.SetTriggerOnModify(true);
    link.SetEnabled(true);
    link.SetSource(&source);
    link.SetDestination(&destination);
    link.SetReverse(true);
    link.SetNormalized(true);
    link.SetResponseCurve(8);
    link.Pause(true);
    link.Pause(false);
    // Even an explicit update writes nothing under this option.
    link.Update();
    EXPECT_EQ(destination.GetValue(), 9.0f) << "nothing but a change of the source writes";

    // Replaces the square so that the last value shows normalizing and reversing alone: 4 of 10
    // reversed is 0.6, which gives 6.
    link.SetResponseCurve(6);
    source.SetValue(4.0f);
    EXPECT_EQ(destination.GetValue(), 6.0f);
}

TEST(CaptureParamLinkTests, ForwardsTheSourcesGesture)
{
    CRangedParam source(0.0f, 10.0f, 2.0f);
    CRangedParam destination(0.0f, 10.0f, 2.0f);
    CCaptureParamLink link(&source, &destination);
    link.SetEnabled(true);
    CEventLog log;
    log.Watch(destination.GetCaptureEventProvider(), 'C');
    log.Watch(destination.GetValueChangedEventProvider(), 'V');
    log.Watch(destination.GetReleaseEventProvider(), 'R');

    source.Capture();
    source.SetValue(3.0f);
    source.Release();
    EXPECT_EQ(log.Take(), "CVR");

    // The gesture is over by now, so pausing has nothing to release and logs no R.
    link.Pause(true);
    source.Capture();
    source.SetValue(4.0f);
    EXPECT_EQ(log.Take(), "") << "a paused link ignores captures and changes";
    // The source is still captured, so the link catches up with the capture first and then writes
    // the 4 it missed.
    link.Pause(false);
    EXPECT_EQ(log.Take(), "CV") << "resuming captures again and writes the current mapping";
    source.Release();
    EXPECT_EQ(log.Take(), "R");
}

TEST(CaptureParamLinkTests, ReleasesTheDestinationWhenItStopsAnsweringForIt)
{
    // Shared by all cases and captured by reference in one of them; it has to stay uncaptured
    // throughout.
    CRangedParam other(0.0f, 10.0f, 0.0f);
    const struct
    {
        const char* name;
        // The pointer comes by reference so that a case can destroy the link and leave it null.
        std::function<void(std::unique_ptr<CCaptureParamLink>&)> stop;
    } cases[] = {
        {"disabled", [](auto& link) { link->SetEnabled(false); }},
        {"paused", [](auto& link) { link->Pause(true); }},
        {"disabled while paused", [](auto& link) { link->Pause(true), link->SetEnabled(false); }},
        {"disconnected", [](auto& link) { link->Disconnect(); }},
        {"given another destination", [&](auto& link) { link->SetDestination(&other); }},
        {"given no source", [](auto& link) { link->SetSource(nullptr); }},
        {"destroyed", [](auto& link) { link.reset(); }},
        {"destroyed while paused", [](auto& link) { link->Pause(true), link.reset(); }},
    };
    for (const auto& c : cases)
    {
        CRangedParam source(0.0f, 10.0f, 2.0f);
        CRangedParam destination(0.0f, 10.0f, 2.0f);
        // Created after both parameters, so at the end of the round the link goes before the
        // objects it points to.
        auto link = std::make_unique<CCaptureParamLink>(&source, &destination);
        link->SetEnabled(true);
        // The source is not released in this test, so a release of the destination can only be the
        // link's own doing.
        source.Capture();
        ASSERT_TRUE(destination.IsCaptured()) << c.name;
        c.stop(link);
        EXPECT_FALSE(destination.IsCaptured()) << c.name;
        // The new destination does not inherit the capture, although the source is still captured
        // when it is connected.
        EXPECT_FALSE(other.IsCaptured()) << c.name;
    }
}
