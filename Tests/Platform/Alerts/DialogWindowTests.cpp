/*
 * Drives a dialog's modal run with queued steps of mouse and key input and checks the code that
 * each run returns. The fixture's buttons call Finish with their own codes, while the close code
 * stands for a run that ended without a button. A step is queued first and the run started
 * afterwards, so the step acts on the dialog while RunModal is still waiting for an answer.
 */
#include "Platform/Alerts/DialogWindow.h"

#include "Platform/Controls/Button.h"
#include "Platform/Controls/TextField.h"
#include "Platform/Windows/Application.h"
#include "Platform/Windows/InputSource.h"
#include "Support/Platform/TestRects.h"

#include <gtest/gtest.h>

#include <functional>

namespace Platform::Alerts {
namespace {

using namespace Objects;
using Windows::CApplication;
using Windows::CInputSource;

// The three codes differ, so a returned value tells which way the run ended.
constexpr int CloseCode = 5;
constexpr int OkCode = 1;
constexpr int CancelCode = 2;

// A dialog with a field, "Cancel" (Escape) and "OK" (Return), as the panels
// are built.
class CDialogWindowFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_Dialog = CDialogWindow::Create("Choose", SSize{300.0f, 120.0f});
        m_Dialog->SetCloseCode(CloseCode);
        m_Field = m_Dialog->AddTextField(Rect(20, 80, 260, 24));
        Controls::CButton* cancel =
            m_Dialog->AddButton("Cancel", Rect(100, 20, 80, 28), [this] { m_Dialog->Finish(CancelCode); });
        m_Ok = m_Dialog->AddButton("OK", Rect(200, 20, 80, 28), [this] {
            ++m_OkPresses;
            m_Dialog->Finish(OkCode);
        });
        m_Dialog->SetCancelButton(cancel);
        m_Dialog->SetDefaultButton(m_Ok);
        // Empties the shared list of modally run windows, so the titles counted later come from
        // this test's runs alone.
        CApplication::TakeModalWindows();
    }
    void TearDown() override { Release(m_Dialog); }

    // Runs the dialog with the field editing, taking `step` in the run.
    int RunWith(std::function<void(CInputSource&)> step)
    {
        // One dialog serves several runs, so the focus is put back in the field before each of
        // them.
        m_Dialog->MakeFirstResponder(m_Field);
        // This must come before RunModal, which returns only when the run is over. The step is
        // captured by value, so the queued call holds its own copy.
        CApplication::QueueModalStep([this, step] {
            CInputSource input(*m_Dialog);
            step(input);
        });
        return m_Dialog->RunModal();
    }

    CDialogWindow* m_Dialog = nullptr;
    Controls::CTextField* m_Field = nullptr;
    Controls::CButton* m_Ok = nullptr;
    int m_OkPresses = 0;
};

TEST_F(CDialogWindowFixture, ButtonsReturnEscapeAndTheCloseBoxEndTheRunWithTheirCodes)
{
    struct SCase
    {
        const char* what;
        std::function<void(CInputSource&)> step;
        int code;
    };
    const SCase cases[] = {
        {"a click on OK",
         [](CInputSource& input) {
             // This is the centre of OK: 200 + 80 / 2 = 240 and 20 + 28 / 2 = 34.
             input.MouseDown(CInputSource::LeftButton, SPoint{240, 34});
             input.MouseUp(CInputSource::LeftButton, SPoint{240, 34});
         },
         OkCode},
        {"Return in the field", [](CInputSource& input) { input.KeyDown("\r", "\r"); }, OkCode},
        {"Escape in the field", [](CInputSource& input) { input.KeyDown("\x1b", "\x1b"); }, CancelCode},
        {"the close box", [this](CInputSource&) { m_Dialog->Close(); }, CloseCode},
        {"a step that ends nothing", [](CInputSource& input) { input.KeyDown("x", "x"); }, CloseCode},
    };
    for (const SCase& each : cases)
    {
        EXPECT_EQ(each.code, RunWith(each.step)) << each.what;
        EXPECT_FALSE(m_Dialog->IsVisible()) << each.what;
    }
    // The click and Return each press OK once; Escape, the close box and the typed x do not.
    EXPECT_EQ(2, m_OkPresses);
    m_Ok->PerformClick();
    EXPECT_EQ(2, m_OkPresses) << "a click after the answer calls nothing";
    // One title is listed for each of the five runs, however it ended.
    EXPECT_EQ(std::vector<std::string>(5, "Choose"), CApplication::TakeModalWindows());
    EXPECT_FALSE(CApplication::IsRunningModal());
}

TEST_F(CDialogWindowFixture, EscapeWithTheWindowAsFirstResponderPressesCancelAndTypingStaysInTheField)
{
    CApplication::QueueModalStep([this] {
        CInputSource input(*m_Dialog);
        input.KeyDown("a", "a");
        // With the focus taken from the field, Escape has to find Cancel through the window
        // itself.
        m_Dialog->MakeFirstResponder(nullptr);
        input.KeyDown("\x1b", "\x1b");
    });
    m_Dialog->MakeFirstResponder(m_Field);
    EXPECT_EQ(CancelCode, m_Dialog->RunModal());
    EXPECT_STREQ("a", m_Field->GetStringValue());
    m_Dialog->Finish(OkCode); // outside a run: nothing
    EXPECT_FALSE(CApplication::IsRunningModal());
    CApplication::TakeModalWindows();
}

} // namespace
} // namespace Platform::Alerts
