#include "Orvex/DataModel/CaptureText.h"
#include "Orvex/GUI/Core/DefaultButtonManager.h"
#include "Orvex/GUI/Core/NativeWindow.h"
#include "Orvex/GUI/Core/WidgetEventsTarget.h"
#include "Orvex/GUI/Core/Widgets/Button.h"
#include "Orvex/GUI/Core/Widgets/TextEditBoxBase.h"
#include "Platform/Controls/TextField.h"
#include "Platform/Events/Event.h"
#include "Platform/Windows/InputSource.h"
#include "Platform/Windows/Window.h"
#include "Support/GUI/ControlTesting.h"

#include <gtest/gtest.h>

#include <string>

namespace Orvex::GUI {
namespace {

using Testing::SCounter;
using NativeWindow = Platform::Windows::CWindow;

struct SCountedButton
{
    Widgets::CButton button;
    SCounter clicks;

    SCountedButton() { button.GetClickEventProvider().AddListener(clicks.command); }
};

// A document window that makes its two buttons, side by side, when it opens,
// as the dialogs make their content.
class CTwoButtonsWindow : public CWindow, public CWidgetEventsTarget
{
public:
    CTwoButtonsWindow() : CWidgetEventsTarget(CWindow::GetEventsTarget()) { SetSize(Core::C2DSize(240, 80)); }
    ~CTwoButtonsWindow() override { Close(); }

    bool OnOpen(const IWindowCreateEvent& event) override
    {
        CWidgetEventsTarget::OnOpen(event);
        IWidget* content = GetContentWidget();
        if (content == nullptr)
            return false;
        int x = 10;
        for (SCountedButton* each : {&m_A, &m_B})
        {
            each->button.SetPosition(Core::C2DPoint(x, 20));
            each->button.Create(*content);
            x += 100;
        }
        return true;
    }

    NativeWindow& Native() const { return *static_cast<NativeWindow*>(GetNativeHandle()); }
    // A key as the desktop delivers it to the window.
    void Type(const char* characters, unsigned int modifiers = 0)
    {
        Platform::Windows::CInputSource input(Native());
        input.KeyDown(characters, characters, modifiers);
        input.KeyUp(characters, characters, modifiers);
    }

    SCountedButton m_A;
    SCountedButton m_B;

protected:
    bool OnCreateNative(Platform::Objects::id parent) override { return CreateDocumentWindow(parent); }
    IWidgetEventsTarget& GetEventsTarget() override { return *this; }
};

TEST(WindowKeys, TabMovesTheFocusAndWithItTheDefaultButtonWhichReturnPresses)
{
    CTwoButtonsWindow window;
    CDefaultButtonManager& buttons = window.GetDefaultButtonManager();
    ASSERT_TRUE(window.Create(window));
    buttons.AddButton(&window.m_B.button);
    buttons.SetDefaultButton(&window.m_A.button);
    window.Type("\r");
    EXPECT_EQ(1, window.m_A.clicks.count);

    window.Type("\t"); // A
    window.Type("\t"); // B, which its focus makes the default button
    EXPECT_EQ(window.m_B.button.GetNativeHandle(), window.Native().GetFirstResponder());
    EXPECT_EQ(&window.m_B.button, buttons.GetDefaultButton());
    window.Type("\r");
    EXPECT_EQ(1, window.m_B.clicks.count);
    window.Type("\t", Platform::Events::ShiftKeyMask);
    EXPECT_EQ(window.m_A.button.GetNativeHandle(), window.Native().GetFirstResponder());
    window.Type(" ");
    EXPECT_EQ(2, window.m_A.clicks.count) << "Space presses the focused button";

    // Opened again, the window's buttons are new views: the default button is
    // the window's again.
    window.Close();
    ASSERT_TRUE(window.Create(window));
    EXPECT_EQ(window.m_A.button.GetNativeHandle(), window.Native().GetDefaultButtonCell());
    window.Type("\r");
    EXPECT_EQ(3, window.m_A.clicks.count);
}

// A panel that edits one value holds one box: Tab hands the text over there
// too, and leaves the box focused with its text selected for the next entry.
TEST(WindowKeys, TabEndsTheEditOfTheOnlyBoxOfAWindow)
{
    Testing::CTestWindow window;
    DataModel::CCaptureText text("7");
    Widgets::CTextEditBoxBase box(&text);
    box.SetChangeOnType(false);
    box.SetPosition(Core::C2DPoint(10, 10));
    box.SetSize(Core::C2DSize(120, 23));
    ASSERT_TRUE(box.Create(window.Content()));
    Testing::ClickAt(window, 60, 20);
    Testing::TypeKeys(window, {"5", "\t"});
    EXPECT_STREQ("75", text.GetValue());
    auto* field = Testing::ViewAs<Platform::Controls::CTextField>(box);
    EXPECT_EQ(field, window.Window().GetFirstResponder());
    Testing::TypeKeys(window, {"9", "\t"});
    EXPECT_STREQ("9", text.GetValue());
}

} // namespace
} // namespace Orvex::GUI
