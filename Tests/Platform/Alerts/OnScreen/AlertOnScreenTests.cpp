/*
 * Shows real alert windows on an X display and answers them with pointer moves, clicks, keys and
 * close requests sent through CScreenUser. The fixture prepares one critical alert with both
 * texts; a test hands RunAnswering a callback that gets the alert's window during the modal run
 * and acts on it so that the run ends. The returned button code is then checked, in some tests
 * along with what was drawn or recorded. The last test answers from the response queue instead,
 * and no window appears.
 */
#include "Platform/Alerts/Alert.h"
#include "Platform/Objects/String.h"
#include "Platform/Windows/Application.h"
#include "Platform/Windows/Window.h"
#include "Support/Screen/ModalAnswer.h"
#include "Support/Screen/ScreenUser.h"
#include "Support/Views/ViewSearch.h"

#include <X11/keysym.h>

#include <gtest/gtest.h>

#include <functional>

// These tests run on a virtual X server of their own (scripts/xvfb-test).
namespace Platform::Alerts {
namespace {

using namespace Objects;
using Testing::CScreenUser;
using Windows::CApplication;
using Windows::CWindow;

class CAlertOnScreenFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The skip leaves SetUp before an alert exists and keeps the test body from running, so a
        // machine without a usable display reports a skip, not a failure.
        if (!m_User.IsReady())
            GTEST_SKIP() << "no X display with XTest opens here";
        m_Alert = CAlert::Create();
        CString* headline = CString::Create("Load Preset Error");
        m_Alert->SetMessageText(headline);
        Release(headline);
        CString* explanation = CString::Create("The file is no preset of this plug-in.");
        m_Alert->SetInformativeText(explanation);
        Release(explanation);
        m_Alert->SetAlertStyle(CriticalAlertStyle);
        // Drops records from earlier tests, so a test can count its own runs.
        CAlert::TakeShownAlerts();
    }
    void TearDown() override { Release(m_Alert); }

    int RunAnswering(const std::function<void(CWindow&)>& answer)
    {
        return Testing::RunAnswering([this] { return m_Alert->RunModal(); }, answer);
    }

    CScreenUser m_User;
    // Stays null when SetUp skips; googletest calls TearDown even then.
    CAlert* m_Alert = nullptr;
};

TEST_F(CAlertOnScreenFixture, ShowsItsWindowTitledAfterItsStyleWithWhatItDrew)
{
    EXPECT_EQ(AlertFirstButtonReturn, RunAnswering([this](CWindow& window) {
                  // The title comes from the critical style, not from the message text, which is
                  // "Load Preset Error".
                  EXPECT_EQ("Error", m_User.GetTitle(window));
                  const Testing::SShownDifference shown = m_User.CompareShown(window);
                  EXPECT_EQ(0, shown.wrongChannels) << "the display shows what the alert drew";
                  EXPECT_GT(shown.darkPixels, 200) << "text was drawn";
                  // Where no window manager sets the focus, X sends keys to the window under the
                  // pointer, so the pointer goes in before Return is typed.
                  m_User.MoveTo(window, SPoint{10.0f, 10.0f});
                  m_User.Type(XK_Return);
              }));
}

TEST_F(CAlertOnScreenFixture, AClickOnOKAndTheCloseBoxAnswerOK)
{
    const std::function<void(CWindow&)> answers[] = {
        [this](CWindow& window) {
            Controls::CButton* ok = Testing::FindButton(window.GetContentView(), "OK");
            // A failed ASSERT here returns from the lambda only; the modal run and the test around
            // it go on.
            ASSERT_NE(nullptr, ok);
            m_User.Click(window, *ok);
        },
        [this](CWindow& window) { m_User.RequestClose(window); },
    };
    for (const auto& answer : answers)
        EXPECT_EQ(AlertFirstButtonReturn, RunAnswering(answer));
    const std::vector<SShownAlert> shown = CAlert::TakeShownAlerts();
    ASSERT_EQ(2u, shown.size()) << "still recorded";
    EXPECT_EQ("Load Preset Error", shown[0].messageText);
    EXPECT_FALSE(CApplication::IsRunningModal());
}

// An alert with buttons of its own: the first is the default, which Return
// presses; Escape and the close box answer "Cancel" wherever it stands; a
// click answers its button.
TEST_F(CAlertOnScreenFixture, ItsOwnButtonsAnswerByTheirPlaceAndCancelTakesEscape)
{
    // "Cancel" is added first, so it is the default button as well as the one for Escape and the
    // close box. Those three ways therefore share the first button's code, and only the click on
    // "Replace" gives the second.
    m_Alert->AddButton("Cancel");
    m_Alert->AddButton("Replace");
    const struct
    {
        const char* way;
        std::function<void(CWindow&)> answer;
        int expected;
    } cases[] = {
        {"Return", [this](CWindow&) { m_User.Type(XK_Return); }, AlertFirstButtonReturn},
        {"Escape", [this](CWindow&) { m_User.Type(XK_Escape); }, AlertFirstButtonReturn},
        {"the close box", [this](CWindow& window) { m_User.RequestClose(window); }, AlertFirstButtonReturn},
        {"a click on Replace",
         [this](CWindow& window) {
             Controls::CButton* replace = Testing::FindButton(window.GetContentView(), "Replace");
             ASSERT_NE(nullptr, replace);
             m_User.Click(window, *replace);
         },
         AlertSecondButtonReturn},
    };
    for (const auto& each : cases)
        EXPECT_EQ(each.expected, RunAnswering([&](CWindow& window) {
                      // The same alert is run once per case, and each time the pointer is put
                      // inside before the answer acts, so typed keys reach the window.
                      m_User.MoveTo(window, SPoint{10.0f, 10.0f});
                      each.answer(window);
                  }))
            << each.way;
}

TEST_F(CAlertOnScreenFixture, AQueuedAnswerWinsOverTheDisplay)
{
    CAlert::QueueResponse(AlertSecondButtonReturn);
    // Cleared just before the run, so an empty list afterwards shows that this run put up no
    // window.
    CApplication::TakeModalWindows();
    EXPECT_EQ(AlertSecondButtonReturn, m_Alert->RunModal());
    EXPECT_TRUE(CApplication::TakeModalWindows().empty()) << "nothing showed";
}

} // namespace
} // namespace Platform::Alerts
