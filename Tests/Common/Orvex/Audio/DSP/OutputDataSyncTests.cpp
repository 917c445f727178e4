/*
 * Checks when COutputDataSync reports that a sync is due and how COutputDataSyncMux joins the
 * syncs of two filters. A sync derives a period in samples from the sample rate and the refresh
 * rate, counts the samples it is given and reports once the count reaches the period, until a
 * reset starts the count again. A rate change also leaves a report pending. The mux looks up the
 * filters' syncs when it is called, asks both, reports the larger refresh rate and forwards resets
 * and new rates.
 */
#include "Orvex/Audio/DSP/OutputDataSync.h"
#include "Orvex/Audio/DSP/OutputDataSyncMux.h"

#include "Common/Orvex/Audio/DSP/RampGainFilter.h"
#include "Support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <vector>

using namespace Orvex::Audio::DSP;
using Orvex::Tests::CNoAllocationScope;
using Orvex::Tests::CRampGainFilter;

namespace {

/// The samples that must be added after a reset before a sync is reported.
int MeasurePeriod(COutputDataSync& sync, int limit)
{
    // Without this reset, the report left pending by a rate change would end the loop at 0
    // whatever the period is.
    sync.ResetSync();
    int samples = 0;
    // The limit bounds the loop for long periods, and reaching it returns the limit itself.
    // Callers must therefore pass more than the period they expect, such as 20000 for 13714.
    while (!sync.IsSyncNeeded() && samples < limit)
    {
        sync.AddSamples(1);
        ++samples;
    }
    return samples;
}

/// A sync that answers as told and counts what it was asked.
class CCountingSync : public IOutputDataSync
{
public:
    explicit CCountingSync(bool needed, double rate = 0.0) : m_Needed(needed), m_Rate(rate) {}

    bool IsSyncNeeded() override
    {
        // Counting the calls reveals whether the mux asked this sync or stopped at an earlier true
        // answer.
        ++checks;
        return m_Needed;
    }
    // A reset is only counted; the answer of IsSyncNeeded stays the one given at construction.
    void ResetSync() override { ++resets; }
    void SetRefreshRate(double rate) override { m_Rate = rate; }
    double GetRefreshRate() const override { return m_Rate; }

    int checks = 0;
    int resets = 0;

private:
    bool m_Needed;
    double m_Rate;
};

} // namespace

TEST(OutputDataSyncTests, PeriodIsTheSampleRateOverTheRefreshRateTruncated)
{
    struct SCase
    {
        double sampleRate;
        double refreshRate;
        int period;
    };
    // Truncation shows in 96000 / 7 = 13714.28, which gives 13714, and in 44100 / 50000 = 0.88,
    // which gives 0. A refresh rate of 0 must also give 0 rather than a division by zero. Period 0
    // means a sync is due right after a reset.
    const SCase cases[] = {
        {44100.0, 50.0, 882}, {48000.0, 50.0, 960},  {96000.0, 7.0, 13714}, {44100.0, 30.0, 1470},
        {44100.0, 0.0, 0},    {44100.0, 50000.0, 0}, {0.0, 50.0, 0},
    };
    for (const SCase& c : cases)
    {
        COutputDataSync sync;
        sync.SetRefreshRate(c.refreshRate);
        sync.SetSampleRate(c.sampleRate);
        EXPECT_EQ(MeasurePeriod(sync, 20000), c.period) << c.sampleRate << " Hz at " << c.refreshRate;
        EXPECT_EQ(sync.GetRefreshRate(), c.refreshRate);
    }
}

TEST(OutputDataSyncTests, SyncsFallOnTheFirstBlockBoundaryAtOrAfterEachPeriod)
{
    COutputDataSync sync;
    EXPECT_TRUE(sync.IsSyncNeeded()) << "no rate yet: period 0";
    sync.SetRefreshRate(50.0);
    sync.SetSampleRate(44100.0);
    EXPECT_TRUE(sync.IsSyncNeeded()) << "a rate change reports a sync before any sample";

    // What the core does per block of 512: count, check, reset on a sync.
    std::vector<bool> syncs;
    // Room for the seven results is reserved before the scope opens, so push_back inside it has
    // nothing to allocate.
    syncs.reserve(8);
    {
        CNoAllocationScope scope("the per-block sync");
        for (int block = 0; block < 7; ++block)
        {
            sync.AddSamples(512);
            const bool needed = sync.IsSyncNeeded();
            if (needed)
                sync.ResetSync();
            syncs.push_back(needed);
        }
    }
    // The count restarts at 0: 512 < 882, then 1024 >= 882.
    EXPECT_EQ(syncs, (std::vector<bool>{true, false, true, false, true, false, true}));
}

TEST(OutputDataSyncTests, ARefreshRateChangeKeepsTheSamplesCounted)
{
    COutputDataSync sync;
    sync.SetRefreshRate(50.0);
    sync.SetSampleRate(44100.0);
    sync.ResetSync();
    sync.AddSamples(500);
    EXPECT_FALSE(sync.IsSyncNeeded());
    sync.SetRefreshRate(100.0);
    EXPECT_TRUE(sync.IsSyncNeeded()) << "the new period 441 is below the 500 counted";
    EXPECT_EQ(sync.GetRefreshRate(), 100.0);
    sync.ResetSync();
    EXPECT_EQ(MeasurePeriod(sync, 1000), 441);
}

TEST(OutputDataSyncTests, HostileRefreshRatesGiveAPeriodWithinRange)
{
    // A tiny rate from a settings file: the quotient is far beyond an int.
    COutputDataSync slow;
    // 44100 / 1e-12 is 4.41e16, and converting a double beyond the int range to int is undefined
    // in C++, so the period has to be bounded first.
    slow.SetRefreshRate(1e-12);
    slow.SetSampleRate(44100.0);
    EXPECT_TRUE(slow.IsSyncNeeded());
    slow.ResetSync();
    slow.AddSamples(INT_MAX);
    slow.AddSamples(INT_MAX);
    EXPECT_TRUE(slow.IsSyncNeeded()) << "the count saturates instead of wrapping";
    slow.ResetSync();
    // 1073741824 samples are still too few, which shows that the period stayed large and did not
    // collapse to 0.
    slow.AddSamples(1 << 30);
    EXPECT_FALSE(slow.IsSyncNeeded());

    // NaN fails every ordered comparison, so a check for rate <= 0 alone would let it through.
    // Dividing by -0.0 would give minus infinity, and -50 a period of -882.
    for (const double rate : {-50.0, std::numeric_limits<double>::quiet_NaN(), -0.0})
    {
        COutputDataSync sync;
        sync.SetRefreshRate(rate);
        sync.SetSampleRate(44100.0);
        EXPECT_EQ(MeasurePeriod(sync, 10), 0) << rate;
    }
}

TEST(OutputDataSyncMuxTests, WithoutSyncsInTheFiltersTheMuxIsAbsent)
{
    CRampGainFilter left;
    CRampGainFilter right;
    COutputDataSyncMux mux(&left, &right);
    EXPECT_EQ(mux.GetOutputDataSync(), nullptr);
    EXPECT_FALSE(mux.IsSyncNeeded());
    EXPECT_EQ(mux.GetRefreshRate(), 0.0);
    // With no sync to forward to, both calls do nothing, and the mux does not remember the 50
    // itself.
    mux.ResetSync();
    mux.SetRefreshRate(50.0);
    EXPECT_EQ(mux.GetRefreshRate(), 0.0);
}

TEST(OutputDataSyncMuxTests, AsksEverySyncOnEveryCallAndJoinsTheAnswers)
{
    struct SCase
    {
        bool leftHasSync;
        bool rightHasSync;
        bool leftNeeds;
        bool rightNeeds;
        bool needed;
    };
    const SCase cases[] = {
        {true, true, true, false, true},  {true, true, false, true, true},  {true, true, false, false, false},
        {true, false, true, false, true}, {false, true, false, true, true}, {false, true, false, false, false},
    };
    for (const SCase& c : cases)
    {
        CCountingSync leftSync(c.leftNeeds, 30.0);
        CCountingSync rightSync(c.rightNeeds, 60.0);
        CRampGainFilter left;
        CRampGainFilter right;
        left.sync = c.leftHasSync ? &leftSync : nullptr;
        right.sync = c.rightHasSync ? &rightSync : nullptr;
        COutputDataSyncMux mux(&left, &right);

        EXPECT_EQ(mux.GetOutputDataSync(), &mux);
        // Asked exactly once, because the counts below expect 1. A short-circuiting "or" would
        // leave the right count at 0 in the first case, where the left already answers true.
        EXPECT_EQ(mux.IsSyncNeeded(), c.needed);
        EXPECT_EQ(leftSync.checks, c.leftHasSync ? 1 : 0) << "a true answer does not spare the other sync";
        EXPECT_EQ(rightSync.checks, c.rightHasSync ? 1 : 0);
        EXPECT_EQ(mux.GetRefreshRate(), c.rightHasSync ? 60.0 : 30.0) << "the larger rate";
        mux.ResetSync();
        EXPECT_EQ(leftSync.resets + rightSync.resets, (c.leftHasSync ? 1 : 0) + (c.rightHasSync ? 1 : 0));
    }
}

TEST(OutputDataSyncMuxTests, FollowsTheSyncEachFilterOffersNow)
{
    COutputDataSync leftSync;
    COutputDataSync rightSync;
    CRampGainFilter left;
    CRampGainFilter right;
    COutputDataSyncMux mux(&left, &right);
    EXPECT_EQ(mux.GetOutputDataSync(), nullptr);

    // The syncs are attached after the mux was built, so a mux that looked them up only in its
    // constructor would still return null here.
    right.sync = &rightSync;
    EXPECT_EQ(mux.GetOutputDataSync(), &mux);
    left.sync = &leftSync;
    mux.SetRefreshRate(25.0);
    EXPECT_EQ(leftSync.GetRefreshRate(), 25.0);
    EXPECT_EQ(rightSync.GetRefreshRate(), 25.0);

    // Changed on the sync directly, past the mux, which must then report the larger of 75 and 25.
    leftSync.SetRefreshRate(75.0);
    EXPECT_EQ(mux.GetRefreshRate(), 75.0);
}
