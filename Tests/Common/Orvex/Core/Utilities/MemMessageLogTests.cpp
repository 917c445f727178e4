#include "Orvex/Core/Utilities/MemMessageLog.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using Orvex::Core::IMessageLog;
using Orvex::CoreUtilities::CMemMessageLog;

struct CEntry
{
    int level;
    std::string text;
    bool operator==(const CEntry& other) const { return level == other.level && text == other.text; }
};

std::ostream& operator<<(std::ostream& out, const CEntry& entry)
{
    return out << entry.level << ":\"" << entry.text << "\"";
}

std::vector<CEntry> Entries(const CMemMessageLog& log)
{
    std::vector<CEntry> entries;
    const CMemMessageLog::CMessages& messages = log.GetMessages();
    for (int i = 0; i < messages.GetCount(); ++i)
        entries.push_back({messages[i].level, messages[i].text.GetString()});
    return entries;
}

TEST(MemMessageLogTests, CountsByLevelAndRemovesOneLevelKeepingTheOrder)
{
    CMemMessageLog memLog;
    IMessageLog& log = memLog;
    log.Log(IMessageLog::Error, "a", 0);
    log.Log(IMessageLog::Information, "b", 0);
    log.Log(IMessageLog::Warning, "w", 0);
    log.Log(IMessageLog::Error, "c", 0);
    log.Log(7, "odd level", 0);
    log.Log(IMessageLog::Information, "d", 0);

    struct Count
    {
        int level;
        int expected;
    };
    const Count counts[] = {{0, 2}, {1, 1}, {2, 2}, {7, 1}, {-1, 0}, {3, 0}};
    for (const Count& count : counts)
        EXPECT_EQ(log.GetMessagesCount(count.level), count.expected) << "level " << count.level;
    EXPECT_EQ(log.GetCount(), 6);

    log.RemoveMessages(IMessageLog::Error);
    EXPECT_EQ(Entries(memLog), (std::vector<CEntry>{{2, "b"}, {1, "w"}, {7, "odd level"}, {2, "d"}}));
    EXPECT_EQ(log.GetCount(), 4);
    EXPECT_EQ(log.GetMessagesCount(IMessageLog::Error), 0);

    log.RemoveMessages(IMessageLog::Information);
    EXPECT_EQ(Entries(memLog), (std::vector<CEntry>{{1, "w"}, {7, "odd level"}}));
}

TEST(MemMessageLogTests, KeepsItsOwnCopyOfEveryText)
{
    CMemMessageLog log;
    char buffer[] = "Parsing the skin...";
    log.Log(IMessageLog::Information, buffer, 0);
    buffer[0] = 'X';
    log.Log(IMessageLog::Error, nullptr, 0);
    log.Log(IMessageLog::Warning, "", 0);
    log.Log(IMessageLog::Error, "Fatal error: skin parsing failed", UINT32_MAX);

    EXPECT_EQ(Entries(log),
              (std::vector<CEntry>{
                  {2, "Parsing the skin..."}, {0, ""}, {1, ""}, {0, "Fatal error: skin parsing failed"}}));
    EXPECT_EQ(log.GetCount(), 4);
    EXPECT_EQ(log.GetMessages()[3].threshold, UINT32_MAX);
}

TEST(MemMessageLogTests, ClearEmptiesTheLogWhichThenFillsAgain)
{
    CMemMessageLog log;
    log.Clear();
    EXPECT_EQ(log.GetCount(), 0);

    log.Log(IMessageLog::Error, "a", 0);
    log.Log(IMessageLog::Warning, "b", 0);
    log.Clear();
    EXPECT_EQ(log.GetCount(), 0);
    EXPECT_EQ(log.GetMessagesCount(IMessageLog::Error), 0);
    EXPECT_TRUE(Entries(log).empty());

    log.Log(IMessageLog::Warning, "again", 0);
    EXPECT_EQ(Entries(log), (std::vector<CEntry>{{1, "again"}}));
}

} // namespace
