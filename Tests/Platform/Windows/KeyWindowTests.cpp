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

} // namespace
} // namespace Platform::Windows
