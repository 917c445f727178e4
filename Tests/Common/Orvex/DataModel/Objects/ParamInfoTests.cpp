/*
 * Exercises a parameter description: its type, range, default, texts and the converter that turns
 * values into text. The checks centre on when a change notifies listeners and on who destroys the
 * converter, which a description either owns or borrows according to a flag. Tracked converters
 * keep a count of those alive, so a leak, an early deletion or a missing clone shows as a wrong
 * number. Copies clone the converter and leave the listeners behind.
 */
#include "Orvex/DataModel/Objects/ParamInfo.h"

#include "Common/Orvex/DataModel/Objects/TrackedConverter.h"
#include "Support/Core/CountingListener.h"
#include "Support/DataModel/NotificationCount.h"
#include "Support/OwnedText.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace Orvex::DataModel::Objects;
using Orvex::Tests::CCountingListener;
using Orvex::Tests::CountNotifications;
using Orvex::Tests::CTrackedConverter;
using Orvex::Tests::TextOf;

namespace {

/// A description with a listener that counts its notifications.
class WatchedParamInfoTests : public ::testing::Test
{
protected:
    WatchedParamInfoTests() { info.GetInfoChangedEventProvider().AddListener(&listener); }
    // The listener member is declared after info and so destroyed before it. Removing it here
    // keeps info from holding a pointer to a dead listener.
    ~WatchedParamInfoTests() override { info.GetInfoChangedEventProvider().RemoveListener(&listener); }

    // In order: type, minimum, maximum, default, name, unit, comment, converter and whether that
    // converter is owned. With a null converter the description makes one to suit its type.
    CParamInfo info{2, -24.0f, 24.0f, 0.0f, "Gain", "dB", "level", nullptr, false};
    CCountingListener listener;
};

// Differs from the fixture's description in each field, so a field missed by a copy shows. It owns
// its converter, and alive counts that one and its clones for as long as they exist.
CParamInfo MakeDifferentDescription(int& alive)
{
    return CParamInfo(1, 1.0f, 5.0f, 3.0f, "Mode", nullptr, "choice", new CTrackedConverter(alive, "tracked"), true);
}

} // namespace

TEST(ParamInfoTests, NullTextsStayNull)
{
    const CParamInfo info(2, 0.0f, 1.0f, 0.0f, nullptr, nullptr, nullptr, nullptr, false);
    EXPECT_EQ(info.GetName(), nullptr);
    EXPECT_EQ(info.GetUnit(), nullptr);
    EXPECT_EQ(info.GetComment(), nullptr);

    // A default description has empty texts instead of null ones, and a converter with two
    // decimals.
    const CParamInfo empty;
    EXPECT_STREQ(empty.GetName(), "");
    EXPECT_EQ(empty.GetType(), 2);
    EXPECT_EQ(TextOf(*empty.GetValueToText(), 1.5f), "1.50");
}

TEST(ParamInfoTests, DefaultConverterFollowsTheKind)
{
    const struct
    {
        int type;
        // The text expected for 3.6. Types 0, 1 and 3 round to a whole number, as "4" and not "3"
        // shows; type 2 and the values outside 0 to 3 give two decimals.
        const char* text;
    } cases[] = {{0, "4"}, {1, "4"}, {2, "3.60"}, {3, "4"}, {7, "3.60"}, {-1, "3.60"}};
    for (const auto& c : cases)
    {
        // The owned flag of the call is ignored for the converter it makes.
        const CParamInfo info(c.type, 0.0f, 10.0f, 0.0f, "p", nullptr, nullptr, nullptr, false);
        ASSERT_NE(info.GetValueToText(), nullptr);
        EXPECT_EQ(TextOf(*info.GetValueToText(), 3.6f), c.text) << "type " << c.type;
    }
}

TEST_F(WatchedParamInfoTests, NumberSettersNotifyOnlyOnChangeTextSettersAlways)
{
    const struct
    {
        const char* what;
        std::function<void(CParamInfo&)> set;
        int notifications;
    } cases[] = {
        {"same type", [](CParamInfo& p) { p.SetType(2); }, 0},
        {"other type", [](CParamInfo& p) { p.SetType(1); }, 1},
        {"same min", [](CParamInfo& p) { p.SetMin(-24.0f); }, 0},
        {"other min", [](CParamInfo& p) { p.SetMin(-12.0f); }, 1},
        {"same max", [](CParamInfo& p) { p.SetMax(24.0f); }, 0},
        {"other max", [](CParamInfo& p) { p.SetMax(12.0f); }, 1},
        {"same default", [](CParamInfo& p) { p.SetDefault(0.0f); }, 0},
        {"other default", [](CParamInfo& p) { p.SetDefault(1.0f); }, 1},
        {"same name", [](CParamInfo& p) { p.SetName("Gain"); }, 1},
        {"same unit", [](CParamInfo& p) { p.SetUnit("dB"); }, 1},
        {"same comment", [](CParamInfo& p) { p.SetComment("level"); }, 1},
        {"null unit", [](CParamInfo& p) { p.SetUnit(nullptr); }, 1},
        {"same converter", [](CParamInfo& p) { p.SetValueToText(p.GetValueToText(), true); }, 1},
    };
    for (const auto& c : cases)
    {
        // Each row changes its own copy, so "same" and "other" are always measured against the
        // fixture's values.
        CParamInfo fresh(info);
        EXPECT_EQ(CountNotifications(fresh.GetInfoChangedEventProvider(), [&] { c.set(fresh); }), c.notifications)
            << c.what;
    }
    EXPECT_EQ(listener.count, 0) << "copies take no listener";
}

TEST(ParamInfoTests, SetValueToTextOwnsOnlyWhenAsked)
{
    int alive = 0;
    auto borrowed = std::make_unique<CTrackedConverter>(alive, "borrowed");
    {
        CParamInfo info;
        info.SetValueToText(borrowed.get(), false);
        EXPECT_EQ(TextOf(*info.GetValueToText(), 0.0f), "borrowed");
    }
    EXPECT_EQ(alive, 1) << "a borrowed converter survives its description";

    CParamInfo info;
    info.SetValueToText(new CTrackedConverter(alive, "owned"), true);
    // The borrowed converter and the owned one.
    EXPECT_EQ(alive, 2);
    // Setting the converter it already owns must not destroy it.
    info.SetValueToText(info.GetValueToText(), true);
    EXPECT_EQ(TextOf(*info.GetValueToText(), 0.0f), "owned");
    info.SetValueToText(nullptr, false);
    EXPECT_EQ(alive, 1) << "replacing an owned converter destroys it";
    // Null given to the setter removes the converter, whereas null given to the constructor asks
    // for a default one.
    EXPECT_EQ(info.GetValueToText(), nullptr);
}

TEST_F(WatchedParamInfoTests, CopyTakesEveryFieldAndNotifiesOnce)
{
    int alive = 0;
    {
        auto source = std::make_unique<CParamInfo>(MakeDifferentDescription(alive));
        info.Copy(*source);
        EXPECT_EQ(listener.count, 1);
        EXPECT_EQ(info.GetType(), 1);
        EXPECT_EQ(info.GetMin(), 1.0f);
        EXPECT_EQ(info.GetMax(), 5.0f);
        EXPECT_EQ(info.GetDefault(), 3.0f);
        EXPECT_STREQ(info.GetName(), "Mode");
        EXPECT_EQ(info.GetUnit(), nullptr);
        EXPECT_STREQ(info.GetComment(), "choice");
        EXPECT_NE(info.GetValueToText(), source->GetValueToText()) << "a clone, not the source's";

        info.Copy(*source);
        EXPECT_EQ(listener.count, 2) << "an identical source notifies too";
        // One converter in the source and one in info. The clone from the first copy was destroyed
        // when the second replaced it; a leak would make this 3.
        EXPECT_EQ(alive, 2);
    }
    EXPECT_EQ(alive, 1);
    EXPECT_EQ(TextOf(*info.GetValueToText(), 2.0f), "tracked") << "the clone outlives the source";
}

TEST_F(WatchedParamInfoTests, CopyOntoItselfIsSafe)
{
    info.Copy(info);
    CParamInfo& alias = info;
    // Assignment takes the same path as Copy, so each of the two self-copies notifies once.
    // Releasing the old texts or converter before reading them would lose them, as source and
    // destination are one object.
    info = alias;
    EXPECT_EQ(listener.count, 2);
    EXPECT_STREQ(info.GetName(), "Gain");
    EXPECT_STREQ(info.GetUnit(), "dB");
    EXPECT_STREQ(info.GetComment(), "level");
    EXPECT_EQ(info.GetMin(), -24.0f);
    EXPECT_EQ(TextOf(*info.GetValueToText(), 1.0f), "1.00");
}

TEST(ParamInfoTests, ConstructedCopiesCloneTheConverter)
{
    int alive = 0;
    const CParamInfo source = MakeDifferentDescription(alive);
    const CParamInfo copy(source);
    // The cast picks the constructor that takes the interface, which has to clone as the copy
    // constructor does. Source, copy and this one own a converter each, hence 3.
    const CParamInfo fromInterface(static_cast<const IConstParamInfo&>(source));
    EXPECT_EQ(alive, 3);
    EXPECT_STREQ(fromInterface.GetComment(), "choice");
    EXPECT_EQ(fromInterface.GetDefault(), 3.0f);
    EXPECT_EQ(TextOf(*copy.GetValueToText(), 0.0f), "tracked");

    // A source without converter gives a copy without converter.
    CParamInfo bare;
    // A default description comes with a converter, so it has to be taken away first.
    bare.SetValueToText(nullptr, false);
    const CParamInfo bareCopy(bare);
    EXPECT_EQ(bareCopy.GetValueToText(), nullptr);
}
