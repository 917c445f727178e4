/*
 * Exercises a link that combines the values of its source parameters with a chosen function,
 * optionally normalises, reverses or gates them, and writes the result to its targets. Two paths
 * lead to a write: a full update, run when the link is enabled, resumed or reconfigured, and the
 * answer to a change of one source, which leaves that source alone. Captures travel the same way
 * from sources to targets. The order of the set-up calls matters, because an enabled link reacts
 * to each of them at once unless a hold makes its update wait.
 */
#include "Orvex/DataModel/Objects/MultipleCaptureParamLink.h"
#include "Orvex/DataModel/PropagationStep.h"

#include "Common/Orvex/DataModel/Objects/TestParams.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>

using namespace Orvex::DataModel::Objects;
using Orvex::Tests::CRangedParam;
using Orvex::Tests::CRawParam;

namespace {

// A combine function that ignores its sources, so the link's result is NaN whatever values they
// have.
float NotANumber(IConstFloatValues&)
{
    return std::numeric_limits<float>::quiet_NaN();
}

/// Three on/off parameters that are all sources and targets of one link.
class CExclusiveSwitches
{
public:
    CExclusiveSwitches()
    {
        // The negated maximum turns a switch at 1 into -1 for the others, which their range limits
        // to 0. The trigger minimum of 1 lets only a switch that is on start this. The link is set
        // up before the switches join, and as they all start at 0, adding them triggers nothing.
        link.SetCombineFunction(GetCombineFunction("-max"));
        link.SetTriggerMin(1.0f);
        link.EnableTriggerMin(true);
        link.SetEnabled(true);
        for (CRangedParam& on : switches)
        {
            link.AddSource(&on);
            link.AddTarget(&on);
        }
    }

    CRangedParam switches[3] = {{0.0f, 1.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, {0.0f, 1.0f, 0.0f}};
    // Declared after the switches and so destroyed before them, while the parameters it refers to
    // still exist.
    CMultipleCaptureParamLink link;
};

/// Sources at 2 and 4 and a target at 0, all from 0 to 10, and an enabled
/// link of the sources' mean, the target not yet added.
struct CMeanOfTwo
{
    CMeanOfTwo()
    {
        link.SetCombineFunction(GetCombineFunction("mean"));
        link.SetEnabled(true);
        link.AddSource(&first);
        link.AddSource(&second);
    }

    // The tests unpack this struct by position as first, second, target and link, so reordering
    // the members would silently swap the names there. The link comes last to be destroyed first.
    CRangedParam first{0.0f, 10.0f, 2.0f};
    CRangedParam second{0.0f, 10.0f, 4.0f};
    CRangedParam target{0.0f, 10.0f, 0.0f};
    CMultipleCaptureParamLink link;
};

} // namespace

TEST(MultipleCaptureParamLinkTests, TheMeanReachesEveryTargetButTheSourceThatMoved)
{
    CMeanOfTwo mean;
    auto& [first, second, target, link] = mean;
    link.AddTarget(&target);
    link.AddTarget(&first);
    EXPECT_EQ(target.GetValue(), 3.0f);
    // The mean of 2 and 4 is 3. Were the link to answer its own write to first, the target would
    // move on to (3 + 4) / 2 = 3.5, so reading the target as 3 above needs that write to go
    // unanswered.
    EXPECT_EQ(first.GetValue(), 3.0f) << "a full update writes a source that is also a target";

    first.SetValue(8.0f);
    // (8 + 4) / 2 = 6, where the 4 is the untouched second source.
    EXPECT_EQ(target.GetValue(), 6.0f);
    EXPECT_EQ(first.GetValue(), 8.0f) << "not the source whose change is answered";
}

TEST(MultipleCaptureParamLinkTests, NormalizesEachSourceToItsOwnRange)
{
    for (const bool reverse : {false, true})
    {
        CRangedParam tenths(0.0f, 10.0f, 5.0f);
        CRangedParam unit(0.0f, 1.0f, 1.0f);
        CRangedParam target(0.0f, 100.0f, 0.0f);
        CMultipleCaptureParamLink link;
        link.SetCombineFunction(GetCombineFunction("mean"));
        link.SetNormalized(true);
        link.SetReverse(reverse);
        link.AddSource(&tenths);
        link.AddSource(&unit);
        link.AddTarget(&target);
        link.SetEnabled(true);
        // 5 of 10 is 0.5 and 1 of 1 is 1, so the mean is 0.75, or 0.25 reversed. Spread over the
        // target's range of 0 to 100, that is 75 or 25. Without normalising, the mean would be (5
        // + 1) / 2 = 3.
        EXPECT_EQ(target.GetValue(), reverse ? 25.0f : 75.0f);
    }
}

TEST(MultipleCaptureParamLinkTests, NaNValues)
{
    // Normalised, a NaN counts as the top of the range (reversed: the bottom).
    for (const bool reverse : {false, true})
    {
        CRangedParam source(0.0f, 1.0f, 0.5f);
        // A raw parameter keeps what it is given, so the value read is the link's own output and
        // not one the target has limited.
        CRawParam target(0.0f, 100.0f, 50.0f);
        CMultipleCaptureParamLink link;
        link.SetCombineFunction(NotANumber);
        link.SetNormalized(true);
        link.SetReverse(reverse);
        link.AddSource(&source);
        link.AddTarget(&target);
        link.SetEnabled(true);
        EXPECT_EQ(target.GetValue(), reverse ? 0.0f : 100.0f);
    }

    // Not normalised it passes as it is; the target limits it itself.
    CRangedParam source(0.0f, 1.0f, 0.5f);
    CRawParam target(0.0f, 100.0f, 50.0f);
    CMultipleCaptureParamLink link;
    link.SetCombineFunction(NotANumber);
    link.AddSource(&source);
    link.AddTarget(&target);
    link.SetEnabled(true);
    // NaN is the one float value that differs from itself, so this holds only if the NaN arrived.
    EXPECT_TRUE(target.GetValue() != target.GetValue());

    // A source at NaN lies below any trigger minimum.
    CRawParam nanSource(0.0f, 1.0f, 0.5f);
    CRangedParam gated(0.0f, 1.0f, 0.0f);
    CMultipleCaptureParamLink gate;
    gate.SetTriggerMin(0.0f);
    gate.EnableTriggerMin(true);
    gate.AddSource(&nanSource);
    gate.AddTarget(&gated);
    gate.SetEnabled(true);
    nanSource.SetValue(0.7f);
    EXPECT_EQ(gated.GetValue(), 0.7f);
    // Comparisons with NaN are false, so a check that merely blocks values less than the minimum
    // would let this one through. The target keeps the 0.7 of the change before.
    nanSource.SetValue(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(gated.GetValue(), 0.7f);
}

TEST(MultipleCaptureParamLinkTests, SwitchingOneOnSwitchesTheOthersOff)
{
    CExclusiveSwitches group;
    CRangedParam* switches = group.switches;
    switches[0].SetValue(1.0f);
    EXPECT_EQ(switches[1].GetValue(), 0.0f);
    switches[1].SetValue(1.0f);
    // Switch 0 was still on when switch 1 went on. The maximum is then 1, and -1 goes to every
    // switch except the one that moved.
    EXPECT_EQ(switches[0].GetValue(), 0.0f) << "-1 written, limited to 0 by the switch";
    EXPECT_EQ(switches[1].GetValue(), 1.0f);
    EXPECT_EQ(switches[2].GetValue(), 0.0f);

    switches[2].SetValue(1.0f);
    switches[2].SetValue(0.0f);
    EXPECT_EQ(switches[2].GetValue(), 0.0f) << "switching off lies below the trigger minimum";
    // Switch 1 went off when switch 2 went on; switching 2 off again does not bring it back.
    EXPECT_EQ(switches[1].GetValue(), 0.0f);
}

TEST(MultipleCaptureParamLinkTests, ATriggerMaximumGatesChangesAndFullUpdates)
{
    CRangedParam source(0.0f, 1.0f, 0.2f);
    CRangedParam low(0.0f, 1.0f, 0.3f);
    CRangedParam high(0.0f, 1.0f, 0.9f);
    CMultipleCaptureParamLink link;
    link.SetTriggerMax(0.5f);
    link.EnableTriggerMax(true);
    link.AddSource(&source);
    link.AddTarget(&low);
    link.AddTarget(&high);
    link.SetEnabled(true);
    // Enabling runs a full update, which with a trigger maximum also looks at the targets: 0.3 is
    // within 0.5 and stays, while 0.9 lies above it and takes the source's 0.2.
    EXPECT_EQ(low.GetValue(), 0.3f) << "a target within the bounds keeps its value";
    EXPECT_EQ(high.GetValue(), 0.2f);

    source.SetValue(0.7f);
    EXPECT_EQ(low.GetValue(), 0.3f);
    source.SetValue(0.4f);
    // A source change within the bound is written whatever the target holds, unlike in the full
    // update above. The 0.7 before it was over 0.5 and went nowhere.
    EXPECT_EQ(low.GetValue(), 0.4f);
    EXPECT_EQ(high.GetValue(), 0.4f);
}

TEST(MultipleCaptureParamLinkTests, TriggerOnModifyWritesOnlyOnASourceChange)
{
    CRangedParam source(0.0f, 10.0f, 2.0f);
    CRangedParam target(0.0f, 10.0f, 9.0f);
    CMultipleCaptureParamLink link;
    link.SetTriggerOnModify(true);
    // Enabled before anything is connected, so that each call up to the resume meets a live link
    // and would otherwise run a full update. The target's 9 differs from the source's 2, which
    // makes such a write visible.
    link.SetEnabled(true);
    link.AddTarget(&target);
    link.AddSource(&source);
    link.SetCombineFunction(GetCombineFunction("min"));
    link.SetReverse(true);
    link.Pause(true);
    link.Pause(false);
    EXPECT_EQ(target.GetValue(), 9.0f);

    // Switched back, which by itself writes nothing either, so that the source's 5 arrives as 5.
    link.SetReverse(false);
    source.SetValue(5.0f);
    EXPECT_EQ(target.GetValue(), 5.0f);
}

TEST(MultipleCaptureParamLinkTests, AddingATargetWithoutSourceWritesNothing)
{
    CRangedParam target(0.0f, 10.0f, 9.0f);
    CMultipleCaptureParamLink link;
    link.SetEnabled(true);
    link.AddTarget(&target);
    EXPECT_EQ(target.GetValue(), 9.0f);
}

TEST(MultipleCaptureParamLinkTests, AnUpdateThatWaitsWritesWhatTheChangesItAnswersAskedFor)
{
    // Placed where it may wait anywhere, the link's update waits while a hold
    // lives: it combines its sources once, when the hold ends.
    Orvex::DataModel::SPropagationOrder waitsAnywhere;
    waitsAnywhere.waitsWhenReachedAgain = true;
    waitsAnywhere.waitsAnywhere = true;
    {
        CMeanOfTwo mean;
        auto& [first, second, target, link] = mean;
        link.SetPropagationOrder(waitsAnywhere);
        {
            // The hold's destructor at the end of the block lets the waiting update run, so the
            // values are checked once inside the block and once after it.
            const Orvex::DataModel::CPropagationHold hold;
            link.AddTarget(&target);
            first.SetValue(6.0f);
            second.SetValue(8.0f);
            EXPECT_EQ(target.GetValue(), 0.0f) << "the link waits for the hold to end";
        }
        // (6 + 8) / 2 = 7, taken from the sources as they stand when the hold ends. Answering the
        // first change alone would have given (6 + 4) / 2 = 5.
        EXPECT_EQ(target.GetValue(), 7.0f);
    }
    // A link disabled or paused while its update waits first writes what the
    // changes made while it ran asked for, and nothing after.
    using CStop = std::function<void(CMultipleCaptureParamLink&)>;
    for (const CStop& stop : {CStop([](CMultipleCaptureParamLink& link) { link.SetEnabled(false); }),
                              CStop([](CMultipleCaptureParamLink& link) { link.Pause(true); })})
    {
        CMeanOfTwo mean;
        auto& [first, second, target, link] = mean;
        link.SetPropagationOrder(waitsAnywhere);
        // Added before the hold, so that the changes of first and second are the only ones made
        // while updates wait.
        link.AddTarget(&target);
        {
            const Orvex::DataModel::CPropagationHold hold;
            first.SetValue(0.0f);
            stop(link);
            second.SetValue(10.0f);
        }
        // The change before the stop asks for (0 + 4) / 2 = 2. Dropping the waiting update would
        // leave the earlier mean of 3, and reading the sources at the end of the hold would give
        // (0 + 10) / 2 = 5.
        EXPECT_EQ(target.GetValue(), 2.0f);
    }
    // Trigger bounds judge each change as it happens: what a waiting update
    // writes is what the link would have written at the last change within
    // them, whatever the sources did after it.
    const struct
    {
        const char* name;
        std::function<void(CRangedParam& first, CRangedParam& second)> moves;
        // The target's value after the hold. In the first two cases it is the result at the change
        // to 0.3, though a source stands above 0.5 by the time the hold ends. In the last no
        // change was within the bound, so the target keeps its 0.
        float written;
    } bounded[] = {
        {"the first within, the second above",
         [](CRangedParam& first, CRangedParam& second) { first.SetValue(0.3f), second.SetValue(0.8f); }, 0.3f},
        {"within, then above",
         [](CRangedParam& first, CRangedParam&) { first.SetValue(0.3f), first.SetValue(0.9f); }, 0.3f},
        {"above only", [](CRangedParam& first, CRangedParam&) { first.SetValue(0.9f); }, 0.0f},
    };
    for (const auto& each : bounded)
    {
        SCOPED_TRACE(each.name);
        CRangedParam first(0.0f, 1.0f, 0.0f);
        CRangedParam second(0.0f, 1.0f, 0.0f);
        CRangedParam target(0.0f, 1.0f, 0.0f);
        CMultipleCaptureParamLink link;
        link.EnableTriggerMax(true);
        link.SetTriggerMax(0.5f);
        link.SetEnabled(true);
        link.AddSource(&first);
        link.AddSource(&second);
        link.AddTarget(&target);
        // Waiting is switched on after the set-up, so the link is complete before the moves are
        // made.
        link.SetPropagationOrder(waitsAnywhere);
        {
            const Orvex::DataModel::CPropagationHold hold;
            each.moves(first, second);
        }
        EXPECT_EQ(target.GetValue(), each.written);
    }
}

TEST(MultipleCaptureParamLinkTests, WhilePausedNothingCrossesAndResumingUpdates)
{
    CRangedParam source(0.0f, 10.0f, 2.0f);
    CRangedParam target(0.0f, 10.0f, 0.0f);
    CMultipleCaptureParamLink link;
    link.AddSource(&source);
    link.AddTarget(&target);
    link.SetEnabled(true);
    link.Pause(true);
    source.Capture();
    source.SetValue(6.0f);
    // Still the 2 written on enabling. Both the capture and the change to 6 happen during the
    // pause, so resuming has to catch up on each of them.
    EXPECT_EQ(target.GetValue(), 2.0f);
    EXPECT_FALSE(target.IsCaptured());
    link.Pause(false);
    EXPECT_EQ(target.GetValue(), 6.0f);
    EXPECT_TRUE(target.IsCaptured()) << "resuming captures the targets of a captured source";
    // The capture was taken over on resuming, yet the link releases it with the source as if it
    // had seen it begin.
    source.Release();
    EXPECT_FALSE(target.IsCaptured());
}

TEST(MultipleCaptureParamLinkTests, ReleasesOnlyTheTargetsItCaptured)
{
    using CLink = std::unique_ptr<CMultipleCaptureParamLink>;
    const struct
    {
        const char* name;
        std::function<void(CLink&, CRangedParam& source)> stop;
    } cases[] = {
        {"source released", [](CLink&, CRangedParam& source) { source.Release(); }},
        {"disabled", [](CLink& link, CRangedParam&) { link->SetEnabled(false); }},
        {"paused", [](CLink& link, CRangedParam&) { link->Pause(true); }},
        {"disconnected", [](CLink& link, CRangedParam&) { link->Disconnect(); }},
        {"destroyed", [](CLink& link, CRangedParam&) { link.reset(); }},
    };
    for (const auto& c : cases)
    {
        CRangedParam source(0.0f, 1.0f, 0.0f);
        CRangedParam target(0.0f, 1.0f, 0.0f);
        CRangedParam held(0.0f, 1.0f, 0.0f);
        // Captured before the link exists, so when the source is captured the link finds this
        // target already held and must not count it among those it has to release.
        held.Capture();
        // On the heap, so that the last case can destroy the link while its source and targets
        // live on.
        auto link = std::make_unique<CMultipleCaptureParamLink>();
        link->AddSource(&source);
        link->AddTarget(&target);
        link->AddTarget(&held);
        link->SetEnabled(true);
        source.Capture();
        ASSERT_TRUE(target.IsCaptured()) << c.name;
        // In all cases but the first the source stays captured, so the release of the target must
        // come from the link itself. After the last case link is null and must not be used.
        c.stop(link, source);
        EXPECT_FALSE(target.IsCaptured()) << c.name;
        EXPECT_TRUE(held.IsCaptured()) << c.name << ": a target held by somebody else stays";
    }
}
