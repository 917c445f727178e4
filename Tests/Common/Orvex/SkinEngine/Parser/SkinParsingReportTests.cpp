/*
 * Checks the one alert box that ShowSkinParsingReport makes out of a message log, and what the
 * call leaves in that log. The tests fill a CMemMessageLog, run the report with two flags
 * (warnings wanted, information wanted) and compare the alerts as flat strings. The worst level to
 * be shown picks the box: style 2 for errors, 0 for warnings, 1 for information. Shown alerts
 * collect in a list outside the tests, so a test has to take what earlier code left there before
 * it looks at its own.
 */
#include "Orvex/SkinEngine/Parser/SkinParsingReport.h"

#include "Common/Orvex/SkinEngine/Parser/RecordingElementHandler.h"
#include "Platform/Alerts/Alert.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace Orvex::SkinEngine {
namespace {

/// An alert as "style|headline|text".
std::vector<std::string> TakeStyledAlerts()
{
    // Taking the alerts also empties the shared list, so a call whose result is ignored serves to
    // clear it.
    std::vector<std::string> alerts;
    for (const Platform::Alerts::SShownAlert& alert : Platform::Alerts::CAlert::TakeShownAlerts())
        alerts.push_back(std::to_string(alert.style) + "|" + alert.messageText + "|" + alert.informativeText);
    return alerts;
}

// One row of the table: what is logged, the two flags of the report, and the boxes and log lines
// expected afterwards.
struct SReportCase
{
    // Used as the suffix of the test's name, so it must be unique in the table and hold only
    // characters that googletest accepts in a name.
    const char* title;
    // Level and text in the order of logging. Level 0 comes back from the log as "E", 1 as "W" and
    // 2 as "I".
    std::vector<std::pair<int, const char*>> messages;
    bool showWarnings;
    bool showInformation;
    // Empty when no box may appear.
    std::vector<std::string> alerts;
    /// The log's lines after the report.
    std::vector<std::string> log;
};

// Errors are listed whatever the flags say; the flags decide about the other two levels. "Skin
// parsing successful" joins the log when neither an error nor a warning box is due, even if a
// hidden warning was logged or no box is shown. In the row with repeats, w1 is logged three times
// and listed once with "2 more like it", while the log's lines put the repeats next to the first
// one. The texts "e1" and "E1" stay two messages.
const SReportCase ReportCases[] = {
    {"ErrorBoxListsErrorsFirstThenTheLevelsAsked",
     {{0, "e1"}, {1, "w1"}, {2, "i1"}, {0, "e2"}},
     false,
     true,
     {"2|Skin Parsing Error|There were errors while parsing the skin:\n- error: e1\n- error: e2\n- info: i1"},
     {"E e1", "W w1", "I i1", "E e2"}},
    {"ErrorBoxWithWarnings",
     {{1, "w1"}, {0, "e1"}, {2, "i1"}},
     true,
     false,
     {"2|Skin Parsing Error|There were errors while parsing the skin:\n- error: e1\n- warning: w1"},
     {"W w1", "E e1", "I i1"}},
    {"RepeatedMessagesAreListedOnceWithTheirCount",
     {{1, "w1"}, {1, "w2"}, {1, "w1"}, {0, "e1"}, {1, "w1"}, {0, "e1"}, {1, "E1"}},
     true,
     false,
     {"2|Skin Parsing Error|There were errors while parsing the skin:\n- error: e1\n  ... and 1 more like it"
      "\n- warning: w1\n  ... and 2 more like it\n- warning: w2\n- warning: E1"},
     {"W w1", "W w1", "W w1", "W w2", "E e1", "E e1", "W E1"}},
    {"WarningBoxWithoutInformation",
     {{1, "w1"}, {2, "i1"}, {1, "w2"}},
     true,
     false,
     {"0|Skin Parsing Warning|There were warnings while parsing the skin:\n- warning: w1\n- warning: w2"},
     {"W w1", "I i1", "W w2"}},
    {"WarningsNotShownLeaveTheInformationBox",
     {{1, "w1"}, {2, "i1"}},
     false,
     true,
     {"1|Skin Parsing Info|Information logged during skin parsing:\n- i1\n- Skin parsing successful"},
     {"W w1", "I i1", "I Skin parsing successful"}},
    {"EmptyLogShowsSuccess",
     {},
     true,
     true,
     {"1|Skin Parsing Info|Information logged during skin parsing:\n- Skin parsing successful"},
     {"I Skin parsing successful"}},
    {"NoBoxWithoutInformation", {}, true, false, {}, {"I Skin parsing successful"}},
};

class SkinParsingReport : public testing::TestWithParam<SReportCase>
{
};

TEST_P(SkinParsingReport, ShowsOneBoxForTheWorstLevelWanted)
{
    const SReportCase& report = GetParam();
    CoreUtilities::CMemMessageLog log;
    for (const auto& message : report.messages)
        log.Log(message.first, message.second, 0);
    // Drops alerts left by earlier tests, which would otherwise be compared below.
    TakeStyledAlerts();
    ShowSkinParsingReport(log, nullptr, report.showWarnings, report.showInformation);
    // Comparing the whole list also catches a second box, not just a wrong text.
    EXPECT_EQ(report.alerts, TakeStyledAlerts());
    // Read after the report, because the report itself may add the success line.
    EXPECT_EQ(report.log, Testing::LogLines(log));
}

INSTANTIATE_TEST_SUITE_P(Cases, SkinParsingReport, testing::ValuesIn(ReportCases),
                         [](const testing::TestParamInfo<SReportCase>& tested) {
                             return std::string(tested.param.title);
                         });

// The log is reused on purpose: both calls add the success message, so the second finds it twice
// and lists it once with a count of one more.
TEST(SkinParsingReportTwice, AddsSuccessEachTime)
{
    CoreUtilities::CMemMessageLog log;
    // With both flags off this call shows no box but still logs the success message.
    ShowSkinParsingReport(log, nullptr, false, false);
    ShowSkinParsingReport(log, nullptr, false, true);
    EXPECT_EQ((std::vector<std::string>{
                  "1|Skin Parsing Info|Information logged during skin parsing:\n- Skin parsing successful\n  ... "
                  "and 1 more like it"}),
              TakeStyledAlerts());
}

// A skin that repeats one warning in a loop buries its one error no more:
// the error comes first, the warning once with its count.
TEST(SkinParsingReportOfAFlood, ShowsTheErrorFirstAndTheWarningOnce)
{
    CoreUtilities::CMemMessageLog log;
    // One warning is listed and the other 124,966 are counted, which gives the number with its
    // thousands separator in the expected text.
    for (int i = 0; i < 124967; ++i)
        log.Log(Core::IMessageLog::Warning, "v variable already in use.", 0);
    log.Log(Core::IMessageLog::Error, "the skin is too large", 0);
    TakeStyledAlerts();
    ShowSkinParsingReport(log, nullptr, true, false);
    EXPECT_EQ(
        (std::vector<std::string>{"2|Skin Parsing Error|There were errors while parsing the skin:\n- error: the "
                                  "skin is too large\n- warning: v variable already in use.\n  ... and "
                                  "124,966 more like it"}),
        TakeStyledAlerts());
}

/// What a box lists of `count` different messages "<name>0", "<name>1", ...
/// of one level, each after `word`: the first 20.
std::string FirstListed(const std::string& word, const std::string& name, int count)
{
    // A count of 0 gives an empty string, so a level without messages adds nothing to the expected
    // box. For "warning: ", "w" and 2 the result is "\n- warning: w0\n- warning: w1".
    std::string lines;
    for (int i = 0; i < count && i < 20; ++i)
        lines += "\n- " + word + name + std::to_string(i);
    return lines;
}

// However many different messages a level holds, a box lists a screenful of
// them and counts the rest on a last line, in the singular for one: a loop
// that makes a hundred thousand warnings, or an error at each pass, makes no
// alert of as many lines. Errors past those the log kept are counted too.
TEST(SkinParsingReportOfAFlood, ListsAScreenfulOfEachLevel)
{
    // The row with kept + 7 errors expects 1,011 uncounted lines beyond the 20 listed, so it holds
    // only while this limit is 1024: 1024 + 7 - 20 = 1011. A new limit needs a new text there.
    const int kept = CoreUtilities::CMemMessageLog::MaxMessagesPerLevel;
    const std::string errorBox = "2|Skin Parsing Error|There were errors while parsing the skin:";
    const std::string warningBox = "0|Skin Parsing Warning|There were warnings while parsing the skin:";
    const std::string informationBox = "1|Skin Parsing Info|Information logged during skin parsing:";
    // 100,000 different warnings less the 20 listed.
    const std::string manyWarnings = "\n... and 99,980 more warnings";
    const std::string oneInformation = "\n... and 1 more information message";
    // How many messages to log per level, and the box they should give. A tail stays empty when
    // its level has 20 messages or fewer.
    struct SFlood
    {
        int errors;
        int warnings;
        int information;
        std::string box;
        std::string errorsTail;
        std::string warningsTail;
        std::string informationTail;
    };
    const SFlood floods[] = {
        {0, 100000, 0, warningBox, "", manyWarnings, ""},
        {3, 100000, 0, errorBox, "", manyWarnings, ""},
        {21, 21, 21, errorBox, "\n... and 1 more error", "\n... and 1 more warning", oneInformation},
        {kept + 7, 100000, 0, errorBox, "\n... and 1,011 more errors", manyWarnings, ""},
        // The information box's own last message, "Skin parsing successful",
        // is the 21st.
        {0, 0, 20, informationBox, "", "", oneInformation},
    };
    for (const SFlood& flood : floods)
    {
        CoreUtilities::CMemMessageLog log;
        // The levels are logged in turns, warning before error, so the grouping by level in the
        // box cannot come from the order of logging.
        for (int i = 0; i < std::max({flood.errors, flood.warnings, flood.information}); ++i)
        {
            if (i < flood.warnings)
                log.Log(Core::IMessageLog::Warning, ("w" + std::to_string(i)).c_str(), 0);
            if (i < flood.errors)
                log.Log(Core::IMessageLog::Error, ("e" + std::to_string(i)).c_str(), 0);
            if (i < flood.information)
                log.Log(Core::IMessageLog::Information, ("i" + std::to_string(i)).c_str(), 0);
        }
        // Taken before the report, to tell its own additions from the messages logged here.
        const int logged = log.GetCount();
        TakeStyledAlerts();
        ShowSkinParsingReport(log, nullptr, true, true);
        // The information box lists its messages bare; in an error or warning box they carry the
        // word "info: ".
        const std::string informationWord = flood.box == informationBox ? "" : "info: ";
        EXPECT_EQ(
            (std::vector<std::string>{flood.box + FirstListed("error: ", "e", flood.errors) + flood.errorsTail +
                                      FirstListed("warning: ", "w", flood.warnings) + flood.warningsTail +
                                      FirstListed(informationWord, "i", flood.information) + flood.informationTail}),
            TakeStyledAlerts())
            << flood.errors << " errors, " << flood.warnings << " warnings, " << flood.information
            << " information messages";
        // Only the information box adds a message, its success line; listing and counting leave
        // the log as it was.
        EXPECT_EQ(log.GetCount(), logged + (flood.box == informationBox ? 1 : 0)) << "the report changed the log";
    }
}

} // namespace
} // namespace Orvex::SkinEngine
