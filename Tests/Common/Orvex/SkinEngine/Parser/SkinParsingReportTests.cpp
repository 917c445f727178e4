#include "Orvex/SkinEngine/Parser/SkinParsingReport.h"

#include "Common/Orvex/SkinEngine/Parser/RecordingElementHandler.h"
#include "Platform/Alerts/Alert.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace Orvex::SkinEngine {
namespace {

/// An alert as "style|headline|text".
std::vector<std::string> TakeStyledAlerts()
{
    std::vector<std::string> alerts;
    for (const Platform::Alerts::SShownAlert& alert : Platform::Alerts::CAlert::TakeShownAlerts())
        alerts.push_back(std::to_string(alert.style) + "|" + alert.messageText + "|" + alert.informativeText);
    return alerts;
}

struct SReportCase
{
    const char* title;
    std::vector<std::pair<int, const char*>> messages;
    bool showWarnings;
    bool showInformation;
    std::vector<std::string> alerts;
    /// The log's lines after the report.
    std::vector<std::string> log;
};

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
    TakeStyledAlerts();
    ShowSkinParsingReport(log, nullptr, report.showWarnings, report.showInformation);
    EXPECT_EQ(report.alerts, TakeStyledAlerts());
    EXPECT_EQ(report.log, Testing::LogLines(log));
}

INSTANTIATE_TEST_SUITE_P(Cases, SkinParsingReport, testing::ValuesIn(ReportCases),
                         [](const testing::TestParamInfo<SReportCase>& tested) {
                             return std::string(tested.param.title);
                         });

TEST(SkinParsingReportTwice, AddsSuccessEachTime)
{
    CoreUtilities::CMemMessageLog log;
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

// A hundred thousand different warnings make no alert of a hundred thousand
// lines: a screenful of them and the count of the rest, every error listed,
// also those the log could only count.
TEST(SkinParsingReportOfAFlood, ListsEveryErrorAndAScreenfulOfWarnings)
{
    const int kept = CoreUtilities::CMemMessageLog::MaxMessagesPerLevel;
    struct SFlood
    {
        int errors;
        std::string box;
        std::string errorsTail;
    };
    const SFlood floods[] = {
        {0, "0|Skin Parsing Warning|There were warnings while parsing the skin:", ""},
        {3, "2|Skin Parsing Error|There were errors while parsing the skin:", ""},
        {kept + 7, "2|Skin Parsing Error|There were errors while parsing the skin:", "\n... and 7 more errors"},
    };
    for (const SFlood& flood : floods)
    {
        CoreUtilities::CMemMessageLog log;
        std::string errors;
        std::string warnings;
        for (int i = 0; i < 100000; ++i)
        {
            const std::string warning =
                "v" + std::to_string(i) + " variable already in use. New definition will overwrite previous one.";
            log.Log(Core::IMessageLog::Warning, warning.c_str(), 0);
            if (i < 20)
                warnings += "\n- warning: " + warning;
            if (i % 10 == 0 && i / 10 < flood.errors)
            {
                const std::string error = "e" + std::to_string(i);
                log.Log(Core::IMessageLog::Error, error.c_str(), 0);
                if (i / 10 < kept)
                    errors += "\n- error: " + error;
            }
        }
        TakeStyledAlerts();
        ShowSkinParsingReport(log, nullptr, true, false);
        EXPECT_EQ((std::vector<std::string>{flood.box + errors + flood.errorsTail + warnings +
                                            "\n... and 99,980 more warnings"}),
                  TakeStyledAlerts())
            << flood.errors;
    }
}

} // namespace
} // namespace Orvex::SkinEngine
