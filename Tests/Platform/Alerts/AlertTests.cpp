/*
 * Runs one alert twice with no user: the first run takes the queued response, the second finds the
 * queue empty and answers with the first button. Each run leaves a record of the style and texts
 * the alert had at that moment.
 */
#include "Platform/Alerts/Alert.h"

#include <gtest/gtest.h>

namespace Platform::Alerts {
namespace {

using namespace Objects;

TEST(Alert, RunsAreRecordedAndAnsweredFromTheScript)
{
    // The records are shared by all alerts, so leftovers would upset the count of two below.
    CAlert::TakeShownAlerts();
    CAlert* alert = CAlert::Create();
    CString* headline = CString::Create("Load Preset Error");
    alert->SetMessageText(headline);
    Release(headline);
    alert->SetAlertStyle(CriticalAlertStyle);
    CAlert::QueueResponse(AlertSecondButtonReturn);
    EXPECT_EQ(AlertSecondButtonReturn, alert->RunModal());
    // A null text is recorded as an empty string, which shown[1] confirms.
    alert->SetMessageText(nullptr);
    CString* text = CString::Create("Invalid preset file.");
    alert->SetInformativeText(text);
    Release(text);
    EXPECT_EQ(AlertFirstButtonReturn, alert->RunModal()) << "nothing queued";
    Release(alert);

    const std::vector<SShownAlert> shown = CAlert::TakeShownAlerts();
    ASSERT_EQ(2u, shown.size());
    EXPECT_EQ(CriticalAlertStyle, shown[0].style);
    EXPECT_EQ("Load Preset Error", shown[0].messageText);
    EXPECT_EQ("", shown[0].informativeText);
    EXPECT_EQ("", shown[1].messageText);
    EXPECT_EQ("Invalid preset file.", shown[1].informativeText);
    EXPECT_TRUE(CAlert::TakeShownAlerts().empty());
}

} // namespace
} // namespace Platform::Alerts
