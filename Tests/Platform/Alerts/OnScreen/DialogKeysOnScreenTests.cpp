#include "Platform/Alerts/Alert.h"
#include "Platform/Alerts/DialogWindow.h"
#include "Platform/Controls/Button.h"
#include "Platform/Controls/TextField.h"
#include "Platform/Objects/String.h"
#include "Platform/Windows/Application.h"
#include "Platform/Windows/Window.h"
#include "Support/Platform/TestRects.h"
#include "Support/Screen/ModalAnswer.h"
#include "Support/Screen/ScreenUser.h"

#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <functional>
#include <string>

// A person's keys in the layer's dialogs, typed on a virtual X server of its
// own (scripts/xvfb-test) through XTest.
namespace Platform::Alerts {
namespace {

using namespace Objects;
using Testing::CScreenUser;
using Windows::CWindow;

constexpr int CloseCode = 5;
constexpr int OkCode = 1;
constexpr int CancelCode = 2;

// Presses `keysym` while the modifier key `held` is down.
void TypeHolding(CScreenUser& user, unsigned long held, unsigned long keysym)
{
    Display* display = user.GetDisplay();
    const KeyCode modifier = XKeysymToKeycode(display, held);
    const KeyCode key = XKeysymToKeycode(display, keysym);
    XTestFakeKeyEvent(display, modifier, True, CurrentTime);
    XTestFakeKeyEvent(display, key, True, CurrentTime);
    XTestFakeKeyEvent(display, key, False, CurrentTime);
    XTestFakeKeyEvent(display, modifier, False, CurrentTime);
    XSync(display, False);
}

// A dialog of two fields, one above the other, over a row of "Cancel"
// (Escape) and "OK" (Return).
class CDialogKeysOnScreen : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!m_User.IsReady())
            GTEST_SKIP() << "no X display with XTest opens here";
        m_Dialog = CDialogWindow::Create("Keys", SSize{300.0f, 140.0f});
        m_Dialog->SetCloseCode(CloseCode);
        m_First = m_Dialog->AddTextField(Rect(20, 100, 200, 24));
        m_Second = m_Dialog->AddTextField(Rect(20, 64, 200, 24));
        Controls::CButton* cancel =
            m_Dialog->AddButton("Cancel", Rect(110, 16, 80, 28), [this] { m_Dialog->Finish(CancelCode); });
        Controls::CButton* ok =
            m_Dialog->AddButton("OK", Rect(200, 16, 80, 28), [this] { m_Dialog->Finish(OkCode); });
        m_Dialog->SetCancelButton(cancel);
        m_Dialog->SetDefaultButton(ok);
    }
    void TearDown() override
    {
        Windows::CApplication::TakeModalWindows();
        Release(m_Dialog);
    }

    // Runs the dialog; once it shows, the pointer goes into it and `answer`
    // acts.
    int RunAnswering(const std::function<void(CWindow&)>& answer)
    {
        return Testing::RunAnswering([this] { return m_Dialog->RunModal(); },
                                     [this, answer](CWindow& window) {
                                         m_User.MoveTo(window, SPoint{5.0f, 5.0f});
                                         answer(window);
                                     });
    }

    void TypeBackwardsTab() { TypeHolding(m_User, XK_Shift_L, XK_Tab); }

    // The first field's text after "200" is edited with keys `home`, `end`
    // and `del` that do as Home, End and Delete do: "7200", "72", "2".
    std::string EditTwoHundred(unsigned long home, unsigned long end, unsigned long del)
    {
        m_First->SetStringValue("200");
        EXPECT_EQ(OkCode, RunAnswering([&](CWindow&) {
                      m_User.Type(XK_Tab); // the first field, its text selected
                      m_User.Type(home);
                      m_User.Type(XK_7);
                      m_User.Type(end);
                      TypeHolding(m_User, XK_Shift_L, XK_Left);
                      TypeHolding(m_User, XK_Shift_L, XK_Left);
                      m_User.Type(del);
                      m_User.Type(home);
                      m_User.Type(del);
                      m_User.Type(XK_Return);
                  }));
        return m_First->GetStringValue();
    }

    CScreenUser m_User;
    CDialogWindow* m_Dialog = nullptr;
    Controls::CTextField* m_First = nullptr;
    Controls::CTextField* m_Second = nullptr;
};

TEST_F(CDialogKeysOnScreen, TabAndShiftTabRunThroughFieldsAndButtonsInReadingOrderAndReturnPressesTheDefault)
{
    EXPECT_EQ(OkCode, RunAnswering([this](CWindow&) {
                  m_User.Type(XK_Tab); // the first field
                  m_User.Type(XK_a);
                  m_User.Type(XK_Tab); // the second field
                  m_User.Type(XK_b);
                  for (int tab = 0; tab < 3; ++tab) // "Cancel", "OK", the first field with its text selected
                      m_User.Type(XK_Tab);
                  m_User.Type(XK_c);
                  for (int tab = 0; tab < 3; ++tab) // "OK", "Cancel", the second field
                      TypeBackwardsTab();
                  m_User.Type(XK_d);
                  m_User.Type(XK_Return);
              }));
    EXPECT_STREQ("c", m_First->GetStringValue());
    EXPECT_STREQ("d", m_Second->GetStringValue());
}

TEST_F(CDialogKeysOnScreen, EscapePressesCancelWhereverTheFocusIs)
{
    const struct
    {
        const char* focus;
        int tabs;
    } cases[] = {{"the window", 0}, {"a field", 1}, {"a button", 3}};
    for (const auto& test : cases)
    {
        EXPECT_EQ(CancelCode, RunAnswering([this, &test](CWindow& window) {
                      window.MakeFirstResponder(nullptr);
                      for (int tab = 0; tab < test.tabs; ++tab)
                          m_User.Type(XK_Tab);
                      m_User.Type(XK_Escape);
                  }))
            << test.focus;
    }
}

TEST_F(CDialogKeysOnScreen, ControlWithAXCAndVSelectCutCopyAndPasteBetweenTwoFields)
{
    m_First->SetStringValue("low");
    m_Second->SetStringValue("high");
    const SPoint first{120.0f, 112.0f};
    const SPoint second{120.0f, 76.0f};
    EXPECT_EQ(OkCode, RunAnswering([&](CWindow& window) {
                  m_User.ClickAt(window, first);
                  TypeHolding(m_User, XK_Control_L, XK_a);
                  TypeHolding(m_User, XK_Control_L, XK_x);
                  m_User.ClickAt(window, second);
                  TypeHolding(m_User, XK_Control_L, XK_v);
                  TypeHolding(m_User, XK_Control_L, XK_a);
                  TypeHolding(m_User, XK_Control_L, XK_c);
                  m_User.ClickAt(window, first);
                  TypeHolding(m_User, XK_Control_L, XK_v);
                  m_User.Type(XK_Return);
              }));
    EXPECT_STREQ("highlow", m_First->GetStringValue());
    EXPECT_STREQ("highlow", m_Second->GetStringValue());
}

// Home, End, Delete and Shift with an arrow reach a field from the keyboard
// and edit where the caret is.
TEST_F(CDialogKeysOnScreen, HomeEndDeleteAndShiftWithAnArrowEditWhereTheCaretIs)
{
    EXPECT_STREQ("2", EditTwoHundred(XK_Home, XK_End, XK_Delete).c_str());
}

// So do the keypad's Home, End and Delete, with Num Lock off (Shift turns
// the keypad's arrows into digits, as it should).
TEST_F(CDialogKeysOnScreen, TheKeypadsHomeEndAndDeleteEditAsTheMainKeysDo)
{
    EXPECT_STREQ("2", EditTwoHundred(XK_KP_Home, XK_KP_End, XK_KP_Delete).c_str());
}

TEST(AlertKeysOnScreen, EscapeAnswersAnAlertAsItsOnlyButtonDoes)
{
    CScreenUser user;
    if (!user.IsReady())
        GTEST_SKIP() << "no X display with XTest opens here";
    CAlert* alert = CAlert::Create();
    CString* headline = CString::Create("About This Plug-in");
    alert->SetMessageText(headline);
    Release(headline);
    alert->SetAlertStyle(InformationalAlertStyle);
    EXPECT_EQ(AlertFirstButtonReturn, Testing::RunAnswering([alert] { return alert->RunModal(); },
                                                            [&user](CWindow& window) {
                                                                user.MoveTo(window, SPoint{10.0f, 10.0f});
                                                                user.Type(XK_Escape);
                                                            }));
    EXPECT_FALSE(Windows::CApplication::IsRunningModal());
    CAlert::TakeShownAlerts();
    Windows::CApplication::TakeModalWindows();
    Release(alert);
}

} // namespace
} // namespace Platform::Alerts
