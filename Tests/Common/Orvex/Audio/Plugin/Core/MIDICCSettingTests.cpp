/*
 * Checks one controller mapping as a stored record: the items it writes, what a read accepts,
 * which events reads and setters raise, and how it is copied, kept in lists, created by identifier
 * and shared between threads. Most tests load FullRecord through ReadRecord, change something and
 * then compare fields, event counts or the text from WriteRecord. A read that fails may still have
 * changed the record: readable items are taken and the others leave their fields alone, except the
 * curve, which goes back to linear.
 */
#include "Orvex/Audio/Plugin/Core/MIDICCSetting.h"
#include "Orvex/Audio/Plugin/Core/SettingsLists.h"
#include "Orvex/Core/Runtime/ObjectsFactory.h"
#include "Orvex/Core/Serialization/VectorSerializer.h"
#include "Orvex/Core/Serialization/XmlDataObject.h"

#include "Common/Orvex/Audio/Plugin/Core/SettingCounters.h"
#include "Common/Orvex/Audio/Plugin/Core/SettingRecords.h"
#include "Support/Plugin/PluginCoreFixture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>

namespace Orvex::Tests {
namespace {

using Audio::Plugin::CMIDICCSetting;
using Audio::Plugin::CMIDICCSettings;
using Serialization::CXmlDataObject;

/// The record's items as compact XML text.
std::string WriteRecord(const CMIDICCSetting& setting, bool expectWritten = true)
{
    CXmlDataObject document("Setting", CXmlDataObject::ElementPerKey);
    // The text is returned after a failed write too, so a caller can see which item was left out.
    EXPECT_EQ(expectWritten, setting.Serialize(document));
    return DocumentText(document);
}

// Apart from the version, each item differs from that of a new setting, so a field that a read or
// a copy skips shows up in a comparison.
const char* const FullRecord = "<channel>3</channel><version>1</version><number>7</number><enabled>1</enabled>"
                               "<curve>Exp2</curve><min>-1</min><max>2</max>";

TEST(MIDICCSetting, DefaultRecordWritesItsItemsInOrder)
{
    EXPECT_EQ("<?xml version=\"1.0\" encoding=\"utf-8\" ?><Setting><channel>0</channel><version>1</version>"
              "<number>0</number><enabled>0</enabled><curve>Linear</curve><min>0</min><max>0</max></Setting>",
              WriteRecord(CMIDICCSetting()));
}

TEST(MIDICCSetting, ACurveWithoutNameIsLeftOutAndFailsTheWrite)
{
    CMIDICCSetting setting;
    // The setter accepts a number that has no name; only the write notices it, leaves the item out
    // and returns false.
    setting.SetCurve(13);
    EXPECT_EQ(std::string::npos, WriteRecord(setting, false).find("curve"));
}

TEST(MIDICCSetting, ReadsBackWhatItWrote)
{
    CMIDICCSetting written;
    ASSERT_TRUE(ReadRecord(written, FullRecord));
    CMIDICCSetting read;
    CXmlDataObject document("Setting", CXmlDataObject::ElementPerKey);
    ASSERT_TRUE(written.Serialize(document));
    ASSERT_TRUE(read.DeSerialize(document));
    EXPECT_EQ(3, read.GetChannel());
    EXPECT_EQ(7, read.GetNumber());
    EXPECT_TRUE(read.IsEnabled());
    // "Exp2" is entry 11 of the curve table; the record stores the name, not this number.
    EXPECT_EQ(11, read.GetCurve());
    EXPECT_EQ(-1.0f, read.GetMin());
    EXPECT_EQ(2.0f, read.GetMax());
}

// Only the exact names of the table select a curve; anything else falls back
// to "Linear" and fails the read.
TEST(MIDICCSetting, CurveNamesAreMatchedExactly)
{
    struct Case
    {
        const char* curveItem;
        int curve;
        bool read;
    };
    // "Log3" is entry 0, so a curve number of 0 is a valid find and must not be taken for a failed
    // one. The linear curve that failed reads fall back to is entry 6.
    const Case cases[] = {
        {"<curve>Exp2</curve>", 11, true}, {"<curve>Square Root</curve>", 4, true}, {"<curve>Log3</curve>", 0, true},
        {"<curve>exp2</curve>", 6, false}, {"<curve>Cubic</curve>", 6, false},      {"", 6, false},
    };
    for (const Case& c : cases)
    {
        CMIDICCSetting setting;
        // No row expects curve 2, so a read that left the curve untouched would be noticed.
        setting.SetCurve(2);
        const std::string body = std::string("<channel>1</channel><version>1</version><number>1</number>"
                                             "<enabled>0</enabled>") +
                                 c.curveItem + "<min>0</min><max>1</max>";
        EXPECT_EQ(c.read, ReadRecord(setting, body)) << c.curveItem;
        EXPECT_EQ(c.curve, setting.GetCurve()) << c.curveItem;
    }
    // Each number must come back from its own name, which also shows that no two curves share a
    // name.
    for (int curve = 0; curve < CMIDICCSetting::CurveCount; ++curve)
        EXPECT_EQ(curve, CMIDICCSetting::FindCurve(CMIDICCSetting::GetCurveName(curve)));
    EXPECT_EQ(nullptr, CMIDICCSetting::GetCurveName(-1));
}

TEST(MIDICCSetting, ReadingRaisesEventsOnlyForWhatChanged)
{
    struct Case
    {
        const char* body;
        int enableEvents;
        int settingEvents;
    };
    // The second row changes only the minimum, and the third only the enabled flag, which raises
    // both events. The last row changes four fields but raises a single setting event, as a read
    // gathers its changes; its missing flag keeps its value and raises nothing.
    const Case cases[] = {
        {FullRecord, 0, 0},
        {"<channel>3</channel><version>1</version><number>7</number><enabled>1</enabled>"
         "<curve>Exp2</curve><min>-0.5</min><max>2</max>",
         0, 1},
        {"<channel>3</channel><version>1</version><number>7</number><enabled>0</enabled>"
         "<curve>Exp2</curve><min>-1</min><max>2</max>",
         1, 1},
        {"<channel>4</channel><number>8</number><curve>Exp1</curve><max>9</max>", 0, 1},
    };
    for (const Case& c : cases)
    {
        CMIDICCSetting setting;
        // The first read comes before the counters are attached, so only the events of the second
        // one are counted.
        ReadRecord(setting, FullRecord);
        CSettingCounters counters(setting);
        ReadRecord(setting, c.body);
        EXPECT_EQ(c.enableEvents, counters.enableChanged) << c.body;
        EXPECT_EQ(c.settingEvents, counters.settingChanged) << c.body;
    }
}

// Items that are missing, of the wrong type or not finite keep the field.
TEST(MIDICCSetting, UnreadableItemsKeepTheirFields)
{
    CMIDICCSetting setting;
    ASSERT_TRUE(ReadRecord(setting, FullRecord));
    // Only the version and the curve can be read here. The rest are a word or a fraction where a
    // whole number belongs, a word for the flag, and two values that are not finite.
    EXPECT_FALSE(ReadRecord(setting, "<channel>two</channel><version>1</version><number>7.5</number>"
                                     "<enabled>yes</enabled><curve>Exp2</curve><min>nan</min><max>inf</max>"));
    EXPECT_EQ(3, setting.GetChannel());
    EXPECT_EQ(7, setting.GetNumber());
    EXPECT_TRUE(setting.IsEnabled());
    EXPECT_EQ(-1.0f, setting.GetMin());
    EXPECT_EQ(2.0f, setting.GetMax());
}

TEST(MIDICCSetting, SettersNotifyOnlyOnChange)
{
    CMIDICCSetting setting;
    CSettingCounters counters(setting);
    // These are the values a new setting already has, so none of the three calls is a change.
    setting.SetEnabled(false);
    setting.SetChannel(0);
    setting.SetMin(0.0f);
    EXPECT_EQ(0, counters.enableChanged);
    EXPECT_EQ(0, counters.settingChanged);

    setting.SetEnabled(true);
    EXPECT_EQ(1, counters.enableChanged);
    EXPECT_EQ(1, counters.settingChanged);
    setting.SetChannel(5);
    setting.SetNumber(9);
    setting.SetCurve(1);
    setting.SetMin(-3.0f);
    setting.SetMax(3.0f);
    EXPECT_EQ(1, counters.enableChanged);
    // One event from enabling and one from each of the five setters after it. Unlike a read,
    // separate setter calls are not gathered into one event.
    EXPECT_EQ(6, counters.settingChanged);
}

TEST(MIDICCSetting, CopiesTakeTheValuesWithoutEvents)
{
    CMIDICCSetting source;
    ReadRecord(source, FullRecord);
    CMIDICCSetting target;
    CSettingCounters counters(target);
    // The counters stay attached to the target but hear nothing, so code that relies on the events
    // has to use the setters or a read instead.
    target = source;
    EXPECT_EQ(0, counters.settingChanged);
    EXPECT_EQ(0, counters.enableChanged);
    // The cast picks the constructor that takes the interface, not the copy constructor of the
    // class.
    const CMIDICCSetting copy(static_cast<const Audio::Plugin::IMIDICCSetting&>(target));
    EXPECT_EQ(WriteRecord(source), WriteRecord(target));
    EXPECT_EQ(WriteRecord(source), WriteRecord(copy));
}

// Stored lists are read entry by entry over a list of fixed size: extra entries
// are ignored, missing ones keep their values and fail the read.
TEST(MIDICCSetting, ListsKeepTheirSizeWhenRead)
{
    struct Case
    {
        int stored;
        bool read;
    };
    for (const Case& c : {Case{5, true}, Case{2, false}})
    {
        CMIDICCSettings stored(c.stored);
        for (int i = 0; i < c.stored; ++i)
            stored.Get(i).SetNumber(10 + i);
        CXmlDataObject document("List", CXmlDataObject::ElementPerKey);
        ASSERT_TRUE(Serialization::TVectorSerializer<Audio::Plugin::CMIDICCSettingVector>(stored.GetVector(), "item")
                        .Serialize(document));

        CMIDICCSettings list(3);
        // The stored numbers start at 10 and end at 14 at most, so 99 can only be a value that was
        // kept.
        list.Get(2).SetNumber(99);
        Serialization::TVectorDeSerializer<Audio::Plugin::CMIDICCSettingVector> reader(list.GetVector(), "item");
        EXPECT_EQ(c.read, reader.DeSerialize(document));
        ASSERT_EQ(3, list.GetCount());
        EXPECT_EQ(10, list.Get(0).GetNumber());
        EXPECT_EQ(11, list.Get(1).GetNumber());
        // With five stored entries the third one is read as 12 and the last two are dropped. With
        // two stored entries there is nothing for it, so 99 stays and the read returns false.
        EXPECT_EQ(c.stored > 2 ? 12 : 99, list.Get(2).GetNumber());
    }
}

TEST(MIDICCSetting, IsCreatedFromItsTypeIdentifierOnly)
{
    EXPECT_STREQ("{F6541269-6409-4db8-B203-22D1BA7AD106}", CMIDICCSetting().GetTypeId());
    // The caller owns the new object, so it goes straight into a unique_ptr.
    std::unique_ptr<CMIDICCSetting> created(
        static_cast<CMIDICCSetting*>(Runtime::CreateObject(CMIDICCSetting::TypeId, CMIDICCSetting::TypeId)));
    ASSERT_NE(nullptr, created);
    EXPECT_EQ(WriteRecord(CMIDICCSetting()), WriteRecord(*created));
    EXPECT_EQ(nullptr, Runtime::CreateObject(CMIDICCSetting::TypeId, "{EC7456EE-AA8C-421c-B49E-3E5CA6519665}"));
    // Both arguments agree with each other and differ from the real identifier only in letter
    // case, yet nothing is created: the comparison is exact, so the mixed case of the identifier
    // must be kept.
    EXPECT_EQ(nullptr, Runtime::CreateObject("{f6541269-6409-4db8-b203-22d1ba7ad106}",
                                             "{f6541269-6409-4db8-b203-22d1ba7ad106}"));
}

// The audio thread reads records while the editor's thread rewrites them: every
// value read is one that was written, never a torn one.
TEST(MIDICCSetting, ReadersOnAnotherThreadSeeWholeValues)
{
    CMIDICCSetting setting;
    std::atomic<bool> done{false};
    std::atomic<int> torn{0};
    std::thread reader([&] {
        while (!done.load())
        {
            const float min = setting.GetMin();
            const int number = setting.GetNumber();
            // Each byte of -1e30f and of 0x7F7F7F7F differs from the zero byte, so a mix of old
            // and new bytes gives a third value and is counted. The two fields are read one after
            // the other and may come from different rounds, so they are not compared with each
            // other.
            if ((min != 0.0f && min != -1e30f) || (number != 0 && number != 0x7F7F7F7F))
                ++torn;
        }
    });
    for (int i = 0; i < 20000; ++i)
    {
        setting.SetMin(i % 2 == 0 ? -1e30f : 0.0f);
        setting.SetNumber(i % 2 == 0 ? 0x7F7F7F7F : 0);
    }
    // The reader loops until it sees the flag, so this has to come before the join.
    done = true;
    reader.join();
    EXPECT_EQ(0, torn.load());
}

} // namespace
} // namespace Orvex::Tests
