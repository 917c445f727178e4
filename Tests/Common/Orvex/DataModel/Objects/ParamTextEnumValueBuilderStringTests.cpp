/*
 * Exercises a builder that splits a text at its semicolons and installs the parts as value texts
 * on a target description. The entries count up from the target's rounded minimum, which is read
 * when a new text is set. What is installed belongs to the target, so it works after the builder
 * is gone and in copies of the target.
 */
#include "Orvex/DataModel/Objects/ParamTextEnumValueBuilderString.h"

#include "Common/Orvex/DataModel/Objects/TrackedConverter.h"
#include "Support/DataModel/NotificationCount.h"
#include "Support/OwnedText.h"

#include <gtest/gtest.h>

#include <memory>

using namespace Orvex::DataModel::Objects;
using Orvex::Tests::CountNotifications;
using Orvex::Tests::CTrackedConverter;
using Orvex::Tests::TextOf;

TEST(ParamTextEnumValueBuilderStringTests, TextBecomesTheTargetsValueTexts)
{
    CParamInfo target(1, 1.0f, 3.0f, 1.0f, "Band", nullptr, nullptr, nullptr, false);
    CParamTextEnumValueBuilderString builder(&target);
    EXPECT_EQ(TextOf(*target.GetValueToText(), 2.0f), "2") << "untouched until a new text";

    EXPECT_EQ(CountNotifications(target.GetInfoChangedEventProvider(),
                                 [&] {
                                     builder.SetValue("Low;Mid;High");
                                     builder.SetValue("Low;Mid;High");
                                 }),
              1)
        << "the same text installs the enumeration once";
    EXPECT_STREQ(builder.GetValue(), "Low;Mid;High");
    // With a minimum of 1 the entries are Low = 1, Mid = 2 and High = 3, so 0 falls before the
    // first.
    EXPECT_EQ(TextOf(*target.GetValueToText(), 1.0f), "Low");
    EXPECT_EQ(TextOf(*target.GetValueToText(), 3.0f), "High");
    EXPECT_EQ(TextOf(*target.GetValueToText(), 0.0f), "Out Of Bounds");

    target.SetMin(-0.4f); // rounds to a first entry of 0
    // Without a new text the old entries, starting at 1, would remain; this one starts at the new
    // minimum.
    builder.SetValue("Off;On");
    EXPECT_EQ(TextOf(*target.GetValueToText(), 0.0f), "Off");
}

TEST(ParamTextEnumValueBuilderStringTests, TargetOutlivesTheBuilderWithItsTexts)
{
    int alive = 0;
    CParamInfo target(1, 0.0f, 1.0f, 0.0f, "Mode", nullptr, nullptr, new CTrackedConverter(alive, "old"), true);
    {
        CParamTextEnumValueBuilderString builder(&target);
        builder.SetValue("Shelf;Cut");
        // The target owned the old converter, so installing the new one brings the count from 1 to
        // 0.
        EXPECT_EQ(alive, 0) << "the target's owned converter is replaced";
    }
    ASSERT_NE(target.GetValueToText(), nullptr);
    EXPECT_EQ(TextOf(*target.GetValueToText(), 1.0f), "Cut");

    // Copies of the target keep working too.
    const CParamInfo copy(target);
    EXPECT_EQ(TextOf(*copy.GetValueToText(), 0.0f), "Shelf");
}

TEST(ParamTextEnumValueBuilderStringTests, ExtremeMinimumKeepsAValidFirstEntry)
{
    // 1e30 is far beyond the range of an int, and converting such a float to one is undefined in
    // C++, so the minimum has to be limited before it can number the first entry.
    CParamInfo target(1, 1e30f, 2e30f, 1e30f, "Huge", nullptr, nullptr, nullptr, false);
    CParamTextEnumValueBuilderString builder(&target);
    builder.SetValue("a;b");
    EXPECT_EQ(TextOf(*target.GetValueToText(), 0.0f), "Out Of Bounds");

    // With no target there is nowhere to install the entries, but the builder still stores its
    // text.
    CParamTextEnumValueBuilderString detached(nullptr);
    detached.SetValue("x;y");
    EXPECT_STREQ(detached.GetValue(), "x;y");
}
