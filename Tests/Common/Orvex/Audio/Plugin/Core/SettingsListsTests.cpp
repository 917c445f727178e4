/*
 * Checks that copying one list of records into another overwrites the indices both lists have and
 * leaves sizes and surplus records alone. Source and destination are filled from different bases
 * so that a copied record differs from an untouched one, and a second list filled like the
 * destination stands for its content before the copy.
 */
#include "Orvex/Audio/Plugin/Core/MIDICCSetting.h"
#include "Orvex/Audio/Plugin/Core/SettingsLists.h"

#include <gtest/gtest.h>

namespace Orvex::Tests {
namespace {

using Audio::Plugin::CMIDICCSettings;
using Audio::Plugin::IMIDICCSetting;

/// Gives record i values of its own, all of them apart from the defaults.
void Fill(CMIDICCSettings& list, int base)
{
    for (int i = 0; i < list.GetCount(); ++i)
    {
        IMIDICCSetting& setting = list.Get(i);
        setting.SetChannel(base + i);
        setting.SetEnabled(true);
        setting.SetNumber(base + 10 + i);
        // The curve repeats every three records, so the other values tell them apart: with base 1,
        // record 0 gets channel 1, number 11, maximum 21 and minimum -1.
        setting.SetCurve(i % 3);
        setting.SetMax(static_cast<float>(base + 20 + i));
        setting.SetMin(static_cast<float>(-base - i));
    }
}

bool SameRecord(const IMIDICCSetting& a, const IMIDICCSetting& b)
{
    return a.GetChannel() == b.GetChannel() && a.IsEnabled() == b.IsEnabled() && a.GetNumber() == b.GetNumber() &&
           a.GetCurve() == b.GetCurve() && a.GetMax() == b.GetMax() && a.GetMin() == b.GetMin();
}

TEST(CopyMIDICCSettings, CopiesTheCommonRecordsAndLeavesTheRestAsTheyWere)
{
    struct SCase
    {
        int sourceCount;
        int destinationCount;
    };
    for (const SCase& c : {SCase{3, 5}, SCase{5, 3}, SCase{0, 2}})
    {
        CMIDICCSettings source(c.sourceCount);
        CMIDICCSettings destination(c.destinationCount);
        Fill(source, 1);
        Fill(destination, 50);
        CMIDICCSettings before(c.destinationCount);
        Fill(before, 50);

        Audio::Plugin::CopyMIDICCSettings(source, destination);

        ASSERT_EQ(c.sourceCount, source.GetCount()) << "sizes never change";
        ASSERT_EQ(c.destinationCount, destination.GetCount());
        for (int i = 0; i < c.destinationCount; ++i)
        {
            // For 3 into 5, records 0 to 2 must match the source and 3 and 4 the earlier content;
            // for 0 into 2, both must be unchanged.
            const IMIDICCSetting& expected = i < c.sourceCount ? source.Get(i) : before.Get(i);
            EXPECT_TRUE(SameRecord(expected, destination.Get(i)))
                << c.sourceCount << " into " << c.destinationCount << ", record " << i;
        }
    }
}

} // namespace
} // namespace Orvex::Tests
