/*
 * Checks how a single automation setting is written, read, assigned and changed. Counters attached
 * to a setting record its notifications in order, so the tests can tell a real change, which gives
 * "enable" and then "setting", from a silent one.
 */
#include "Orvex/Audio/Plugin/Core/AutomationSetting.h"
#include "Orvex/Core/Serialization/XmlDataObject.h"

#include "Common/Orvex/Audio/Plugin/Core/SettingCounters.h"
#include "Common/Orvex/Audio/Plugin/Core/SettingRecords.h"
#include "Support/Plugin/PluginCoreFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Orvex::Tests {
namespace {

using Audio::Plugin::CAutomationSetting;
using Serialization::CXmlDataObject;

TEST(AutomationSetting, DefaultRecordWritesVersionThenEnabled)
{
    CXmlDataObject document("Setting", CXmlDataObject::ElementPerKey);
    ASSERT_TRUE(CAutomationSetting().Serialize(document));
    EXPECT_EQ(
        "<?xml version=\"1.0\" encoding=\"utf-8\" ?><Setting><version>1</version><enabled>1</enabled></Setting>",
        DocumentText(document));
}

TEST(AutomationSetting, ReadingNotifiesEnableThenSettingOnlyOnChange)
{
    struct Case
    {
        const char* body;
        bool read;
        bool enabled;
        std::vector<std::string> events;
    };
    // The result of the read and the flag are independent. Without a version the read reports
    // failure, yet the stored 0 is applied and notified; without the flag it fails and changes
    // nothing.
    const Case cases[] = {
        {"<version>1</version><enabled>0</enabled>", true, false, {"enable", "setting"}},
        {"<version>1</version><enabled>1</enabled>", true, true, {}},
        {"<version>1</version>", false, true, {}},
        // A flag whose text is damaged keeps its value.
        {"<version>1</version><enabled>off</enabled>", true, true, {}},
        {"<enabled>0</enabled>", false, false, {"enable", "setting"}},
    };
    for (const Case& c : cases)
    {
        CAutomationSetting setting;
        // Attached after construction and before the read, so only events caused by the read are
        // recorded.
        CSettingCounters counters(setting);
        EXPECT_EQ(c.read, ReadRecord(setting, c.body)) << c.body;
        EXPECT_EQ(c.enabled, setting.IsEnabled()) << c.body;
        EXPECT_EQ(c.events, counters.order) << c.body;
    }
}

TEST(AutomationSetting, AssignmentTakesTheStateSilently)
{
    CAutomationSetting disabled;
    disabled.SetEnabled(false);
    CAutomationSetting target;
    CSettingCounters counters(target);
    target = disabled;
    EXPECT_FALSE(target.IsEnabled());
    EXPECT_TRUE(counters.order.empty());

    // The assignment already left the flag false, so setting it again is no change. The next call
    // also proves that the counters stay attached after an assignment.
    target.SetEnabled(false);
    EXPECT_TRUE(counters.order.empty());
    target.SetEnabled(true);
    EXPECT_EQ((std::vector<std::string>{"enable", "setting"}), counters.order);
}

} // namespace
} // namespace Orvex::Tests
