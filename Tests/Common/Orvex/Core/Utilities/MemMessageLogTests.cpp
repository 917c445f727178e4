/*
 * Tests a message log kept in memory. A text logged again at the same level raises the count of
 * the entry it already has, so entries and totals differ: GetMessages gives the entries in order
 * of first appearance, while GetCount and GetMessagesCount also include repeats and messages
 * dropped because their level was full. Logging, removal of one level, clearing, repeats and the
 * limits on length and number are followed through both views.
 */
#include "Orvex/Core/Utilities/MemMessageLog.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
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

// GoogleTest picks this up by argument-dependent lookup and prints readable entries when a
// comparison of vectors fails.
std::ostream& operator<<(std::ostream& out, const CEntry& entry)
{
    return out << entry.level << ":\"" << entry.text << "\"";
}

// Copies out level and text alone; tests that care about the count or the threshold read them from
// GetMessages.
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
    // A level without a name is kept and counted like the named ones.
    log.Log(7, "odd level", 0);
    log.Log(IMessageLog::Information, "d", 0);

    struct Count
    {
        int level;
        int expected;
    };
    // Error is 0, Warning 1 and Information 2 here. Levels at which nothing was logged, -1 and 3,
    // give 0.
    const Count counts[] = {{0, 2}, {1, 1}, {2, 2}, {7, 1}, {-1, 0}, {3, 0}};
    for (const Count& count : counts)
        EXPECT_EQ(log.GetMessagesCount(count.level), count.expected) << "level " << count.level;
    EXPECT_EQ(log.GetCount(), 6);

    log.RemoveMessages(IMessageLog::Error);
    // The entries at positions 0 and 3 go, and the rest close up in their old order.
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
    // A null text is kept as an empty one, so it still makes an entry.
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
    // Clearing a log that is already empty is allowed.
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

// A skin that loops logs the same message thousands of times, or a new one
// each pass: the log keeps each message once with its count, cuts long texts,
// and past its bound only counts; the counts by level stay those logged.
TEST(MemMessageLogTests, RepeatsAreCountedInPlaceOfBeingKept)
{
    CMemMessageLog log;
    for (int i = 0; i < 20000; ++i)
    {
        log.Log(IMessageLog::Warning, "v variable already in use.", 0);
        // The same text at another level gets an entry of its own, since a repeat has to match in
        // both level and text.
        log.Log(IMessageLog::Error, "v variable already in use.", 0);
        // True for i = 0, 1000, ... 19000, so 20 times. The first comes in the first pass, which
        // makes this the third entry.
        if (i % 1000 == 0)
            log.Log(IMessageLog::Information, "Parsing the skin...", 0);
    }
    log.Log(IMessageLog::Warning, "last", 0);

    EXPECT_EQ(Entries(log), (std::vector<CEntry>{{1, "v variable already in use."},
                                                 {0, "v variable already in use."},
                                                 {2, "Parsing the skin..."},
                                                 {1, "last"}}));
    const CMemMessageLog::CMessages& messages = log.GetMessages();
    EXPECT_EQ(messages[0].count, 20000);
    EXPECT_EQ(messages[2].count, 20);
    EXPECT_EQ(messages[3].count, 1);
    EXPECT_EQ(log.GetMessagesCount(IMessageLog::Warning), 20001);
    EXPECT_EQ(log.GetMessagesCount(IMessageLog::Error), 20000);
    // 20001 warnings, 20000 errors and 20 information messages, held in four entries.
    EXPECT_EQ(log.GetCount(), 40021);
}

TEST(MemMessageLogTests, KeepsABoundedNumberOfMessagesOfBoundedLength)
{
    const std::size_t longest = CMemMessageLog::MaxTextLength;
    // The mark counts towards the limit: the part kept and the mark together make exactly
    // MaxTextLength.
    const std::size_t keptOfACut = longest - std::strlen(CMemMessageLog::CutMark);
    const std::string mark = CMemMessageLog::CutMark;
    struct SLongText
    {
        std::string text;
        std::string kept;
    };
    // A text of exactly the limit stays whole, and one byte more is enough to cut it. In the last
    // case the two-byte character starts on the last byte that would be kept, so a cut by bytes
    // alone would leave half of it; the result is one byte shorter instead.
    const SLongText texts[] = {
        {std::string(61440, 'n') + " variable already in use.", std::string(keptOfACut, 'n') + mark},
        {std::string(longest, 'x'), std::string(longest, 'x')},
        {std::string(longest + 1, 'x'), std::string(keptOfACut, 'x') + mark},
        // An e with an accent across the cut goes whole.
        {std::string(keptOfACut - 1, 'a') + "\xC3\xA9" + std::string(100, 'c'),
         std::string(keptOfACut - 1, 'a') + mark},
    };
    for (const SLongText& text : texts)
    {
        CMemMessageLog log;
        log.Log(IMessageLog::Warning, text.text.c_str(), 0);
        // The repeat must find its entry although that entry holds the cut text, not the one
        // passed in.
        log.Log(IMessageLog::Warning, text.text.c_str(), 0);
        ASSERT_EQ(log.GetMessages().GetCount(), 1);
        EXPECT_EQ(log.GetMessages()[0].text.GetString(), text.kept) << text.text.size();
        EXPECT_EQ(log.GetMessages()[0].count, 2);
    }

    CMemMessageLog log;
    const int past = CMemMessageLog::MaxMessagesPerLevel + 500;
    std::size_t bytesKept = 0;
    // The number comes first, so the messages still differ after their tails are cut and none
    // counts as a repeat.
    for (int i = 0; i < past; ++i)
        log.Log(IMessageLog::Warning, (std::to_string(i) + std::string(longest, 'v')).c_str(), 0);
    // The bound holds per level: an error still finds room when the warnings are full.
    log.Log(IMessageLog::Error, "the skin is too large", 0);
    // A new text, not a repeat of the long one that starts with 0, so it is dropped as well. That
    // makes 500 + 1 = 501 dropped warnings.
    log.Log(IMessageLog::Warning, "0", 0);
    const CMemMessageLog::CMessages& messages = log.GetMessages();
    for (int i = 0; i < messages.GetCount(); ++i)
        bytesKept += static_cast<std::size_t>(messages[i].text.GetLength());
    EXPECT_EQ(messages.GetCount(), CMemMessageLog::MaxMessagesPerLevel + 1);
    EXPECT_LE(bytesKept, static_cast<std::size_t>(CMemMessageLog::MaxMessagesPerLevel + 1) *
                             static_cast<std::size_t>(CMemMessageLog::MaxTextLength));
    EXPECT_EQ(messages[messages.GetCount() - 1].text.GetString(), std::string("the skin is too large"));
    EXPECT_EQ(log.GetDroppedCount(IMessageLog::Warning), past + 1 - CMemMessageLog::MaxMessagesPerLevel);
    EXPECT_EQ(log.GetMessagesCount(IMessageLog::Warning), past + 1);
    EXPECT_EQ(log.GetMessagesCount(IMessageLog::Error), 1);
    EXPECT_EQ(log.GetCount(), past + 2);

    // Removing a level frees its room and forgets its dropped count; the
    // other levels still collapse.
    log.RemoveMessages(IMessageLog::Warning);
    log.Log(IMessageLog::Error, "the skin is too large", 0);
    log.Log(IMessageLog::Warning, "again", 0);
    EXPECT_EQ(Entries(log), (std::vector<CEntry>{{0, "the skin is too large"}, {1, "again"}}));
    EXPECT_EQ(log.GetMessages()[0].count, 2);
    EXPECT_EQ(log.GetDroppedCount(IMessageLog::Warning), 0);
    // The error logged twice and the one new warning; the removed warnings no longer count.
    EXPECT_EQ(log.GetCount(), 3);
}

} // namespace
