#include "Platform/Windows/InputSource.h"
#include "Platform/Windows/Window.h"
#include "Support/Platform/TestRects.h"

#include <gtest/gtest.h>

// Which window is the key window as a person's clicks and the windows'
// comings and goings make it, without a display.
namespace Platform::Windows {
namespace {

using namespace Objects;

TEST(KeyWindow, AClickMakesTheWindowKeyAndTheFormerOneTakesItBackWhenItGoes)
{
    CWindow* document = CWindow::Create(Rect(0, 0, 100, 100), TitledWindowMask);
    CWindow* panel = CWindow::Create(Rect(200, 0, 100, 100), TitledWindowMask | UtilityWindowMask);
    CWindow* menu = CWindow::Create(Rect(0, 200, 100, 100), BorderlessWindowMask);
    menu->SetLevel(PopUpMenuWindowLevel);
    for (CWindow* window : {document, panel, menu})
    {
        window->SetReleasedWhenClosed(false);
        window->OrderFront();
    }

    CInputSource(*document).MouseDown(CInputSource::LeftButton, SPoint{10, 10});
    EXPECT_EQ(document, CWindow::GetKeyWindow());
    CInputSource(*panel).MouseDown(CInputSource::RightButton, SPoint{10, 10});
    EXPECT_EQ(panel, CWindow::GetKeyWindow());
    CInputSource(*menu).MouseDown(CInputSource::LeftButton, SPoint{10, 10});
    EXPECT_EQ(panel, CWindow::GetKeyWindow()) << "a menu above the normal level takes no keys";

    panel->Close();
    EXPECT_EQ(document, CWindow::GetKeyWindow());
    panel->MakeKeyAndOrderFront();
    document->OrderOut();
    panel->OrderOut();
    EXPECT_EQ(nullptr, CWindow::GetKeyWindow()) << "the former key window is hidden";

    for (CWindow* window : {document, panel, menu})
        Release(window);
}

// A host's plug-in view lies in a borderless child window inside the host's
// window; the window manager focuses the host's window, so the display tells
// that one alone when the keyboard leaves for another program.
TEST(KeyWindow, TheKeyboardLeavingAWindowTakesTheKeyFromTheWindowInsideIt)
{
    CWindow* host = CWindow::Create(Rect(0, 0, 200, 200), TitledWindowMask);
    CWindow* view = CWindow::Create(Rect(0, 0, 200, 200), BorderlessWindowMask);
    CWindow* other = CWindow::Create(Rect(300, 0, 100, 100), TitledWindowMask);
    for (CWindow* window : {host, view, other})
    {
        window->SetReleasedWhenClosed(false);
        window->OrderFront();
    }
    host->AddChildWindow(view);

    host->TakeDesktopFocus();
    ASSERT_EQ(view, CWindow::GetKeyWindow());
    other->LoseDesktopFocus();
    EXPECT_EQ(view, CWindow::GetKeyWindow()) << "another window's loss is not this one's";
    host->LoseDesktopFocus();
    EXPECT_EQ(nullptr, CWindow::GetKeyWindow());

    host->TakeDesktopFocus();
    ASSERT_EQ(view, CWindow::GetKeyWindow());
    view->LoseDesktopFocus();
    EXPECT_EQ(nullptr, CWindow::GetKeyWindow());

    host->RemoveChildWindow(view);
    for (CWindow* window : {view, host, other})
        Release(window);
}

} // namespace
} // namespace Platform::Windows
