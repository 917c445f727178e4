/*
 * Checks windows and the main screen through their public calls: frame arithmetic, key state,
 * parent and child windows, closing, and the hand-over of the first responder. Retain counts are
 * compared along the way, so each test has to balance its own references. The focus test builds a
 * view class at run time whose methods report to a vector through a global pointer, which must be
 * set before such a view is asked anything.
 */
#include "Platform/Objects/Message.h"
#include "Platform/Views/View.h"
#include "Platform/Windows/Screen.h"
#include "Platform/Windows/Window.h"
#include "Support/Platform/TestRects.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Platform::Windows {
namespace {

using namespace Objects;
using Views::CView;

TEST(Window, AFrameHoldsItsContentUnderATitleBar)
{
    CWindow* titled = CWindow::Create(Rect(100, 200, 300, 150), TitledWindowMask | ClosableWindowMask);
    // The title bar adds 22 to the height, 150 + 22 = 172, and the origin stays because y runs
    // upwards and the bar lies on top.
    ExpectRect(Rect(100, 200, 300, 172), titled->GetFrame());
    ExpectRect(Rect(100, 200, 300, 150), titled->ContentRectForFrameRect(titled->GetFrame()));
    ASSERT_NE(nullptr, titled->GetContentView());
    ExpectRect(Rect(0, 0, 300, 150), titled->GetContentView()->GetFrame());
    EXPECT_EQ(titled, titled->GetContentView()->GetWindow());

    // The frame includes the title bar, so 122 leaves 122 - 22 = 100 for the content.
    titled->SetFrame(Rect(0, 0, 200, 122), true);
    ExpectRect(Rect(0, 0, 200, 100), titled->GetContentView()->GetFrame());
    const SPoint screen = titled->ConvertBaseToScreen(SPoint{5, 6});
    // The frame's origin was (0, 0), so every base point must move on the screen by exactly (50,
    // 60).
    titled->SetFrameOrigin(SPoint{50, 60});
    const SPoint moved = titled->ConvertBaseToScreen(SPoint{5, 6});
    EXPECT_FLOAT_EQ(screen.x + 50, moved.x);
    EXPECT_FLOAT_EQ(screen.y + 60, moved.y);
    EXPECT_FLOAT_EQ(5.0f, titled->ConvertScreenToBase(moved).x);

    CWindow* borderless = CWindow::Create(Rect(0, 0, 80, 40), BorderlessWindowMask);
    ExpectRect(Rect(0, 0, 80, 40), borderless->GetFrame());
    CView* content = CView::Create(Rect(7, 7, 1, 1));
    CView* old = borderless->GetContentView();
    // Keeps the old view alive past its replacement so that it can still be questioned; the count
    // of 1 below is this reference, the window having dropped its own.
    Retain(old);
    borderless->SetContentView(content);
    EXPECT_EQ(nullptr, old->GetWindow());
    EXPECT_EQ(1, GetRetainCount(old));
    // The view's own frame of (7, 7, 1, 1) is overridden: a content view fills the window's
    // content area.
    ExpectRect(Rect(0, 0, 80, 40), content->GetFrame());
    // One reference is the test's from Create, the other the window's.
    EXPECT_EQ(2, GetRetainCount(content));
    Release(old);
    Release(content);
    Release(borderless);
    Release(titled);
}

TEST(Window, OneKeyWindowAtATimeAndChildrenFollowTheirParent)
{
    CWindow* first = CWindow::Create(Rect(0, 0, 10, 10), BorderlessWindowMask);
    CWindow* second = CWindow::Create(Rect(0, 0, 10, 10), BorderlessWindowMask);
    first->MakeKeyAndOrderFront();
    EXPECT_TRUE(first->IsVisible());
    EXPECT_TRUE(first->IsKeyWindow());
    second->MakeKeyWindow();
    EXPECT_FALSE(first->IsKeyWindow());
    EXPECT_TRUE(second->IsKeyWindow());
    second->OrderOut();
    EXPECT_FALSE(second->IsKeyWindow());

    first->AddChildWindow(second);
    EXPECT_EQ(first, second->GetParentWindow());
    // The second window is already a child of the first, so this call has to be refused and the
    // first stays without a parent.
    second->AddChildWindow(first);
    EXPECT_EQ(nullptr, first->GetParentWindow()) << "no loops";
    // The parent moves from (0, 0) by (30, 40), and the child, which was also at (0, 0), by the
    // same amount.
    first->SetFrameOrigin(SPoint{30, 40});
    ExpectRect(Rect(30, 40, 10, 10), second->GetFrame());
    // Growing downwards keeps the parent's top-left corner, and the child's
    // place from it.
    first->SetFrame(Rect(30, 20, 10, 30), true);
    // The parent's top edge was 40 + 10 = 50 and is still 20 + 30 = 50, so the child does not
    // move.
    ExpectRect(Rect(30, 40, 10, 10), second->GetFrame());
    first->RemoveChildWindow(second);
    EXPECT_EQ(nullptr, second->GetParentWindow());

    first->SetTitle(CString::Create("Settings"));
    EXPECT_STREQ("Settings", first->GetTitle()->GetUTF8String());
    Release(first->GetTitle()); // the reference Create handed over
    first->SetTitle(nullptr);
    EXPECT_STREQ("", first->GetTitle()->GetUTF8String());
    first->SetLevel(CWindow::GetLevelForKey(13));
    EXPECT_EQ(ScreenSaverWindowLevel, first->GetLevel());
    EXPECT_EQ(NormalWindowLevel, CWindow::GetLevelForKey(4));

    // Without this, Close would give up the only reference and the checks after it would read a
    // freed window.
    second->SetReleasedWhenClosed(false);
    second->MakeKeyWindow();
    second->Close();
    EXPECT_FALSE(second->IsKeyWindow());
    EXPECT_EQ(1, GetRetainCount(second));
    Release(second);
    // Close takes one reference from this window, so the extra one brings the count to 2
    // beforehand and leaves 1 to check.
    Retain(first);
    first->Close(); // released when closed
    EXPECT_EQ(1, GetRetainCount(first));
    Release(first);
}

// A view class that takes the focus and notes the first-responder messages.
std::vector<std::string>* g_Messages = nullptr;

BOOL AcceptFocus(id, SEL)
{
    g_Messages->push_back("accepts");
    return YES;
}

BOOL BecomeFocus(id, SEL)
{
    g_Messages->push_back("becomes");
    return YES;
}

BOOL ResignFocus(id, SEL)
{
    g_Messages->push_back("resigns");
    return YES;
}

// The class is made once, on the first call, because a class name can be registered only once. The
// caller owns the returned view and releases it.
CView* CreateFocusableView()
{
    static const Class cls = [] {
        Class made = AllocateClassPair(CView::GetClass(), "WindowTest_Focusable");
        AddTypedMethod(made, RegisterSelector("acceptsFirstResponder"), &AcceptFocus);
        AddTypedMethod(made, RegisterSelector("becomeFirstResponder"), &BecomeFocus);
        AddTypedMethod(made, RegisterSelector("resignFirstResponder"), &ResignFocus);
        RegisterClassPair(made);
        return made;
    }();
    CView* view = static_cast<CView*>(CreateInstance(cls));
    view->InitWithFrame(Rect(0, 0, 5, 5));
    return view;
}

TEST(Window, TheFirstResponderIsAskedToResignAndTheNextToAccept)
{
    std::vector<std::string> messages;
    // The view's methods write through this pointer, so it is set before the view exists and
    // cleared only after the releases, before the vector goes out of scope.
    g_Messages = &messages;
    CWindow* window = CWindow::Create(Rect(0, 0, 10, 10), BorderlessWindowMask);
    CView* focusable = CreateFocusableView();
    CView* plain = CView::Create(Rect(0, 0, 5, 5));
    window->GetContentView()->AddSubview(focusable);
    window->GetContentView()->AddSubview(plain);
    EXPECT_EQ(window, window->GetFirstResponder());

    EXPECT_TRUE(window->MakeFirstResponder(focusable));
    EXPECT_EQ(focusable, window->GetFirstResponder());
    EXPECT_TRUE(window->MakeFirstResponder(focusable)) << "already: nothing asked";
    // The focusable view resigns before the plain one is asked, so the refusal leaves the focus
    // with the window itself and not with the former view.
    EXPECT_FALSE(window->MakeFirstResponder(plain)) << "a plain view refuses";
    EXPECT_EQ(window, window->GetFirstResponder());
    // The first call gives "accepts" and "becomes", the repeated one nothing, and the refused one
    // "resigns".
    EXPECT_EQ((std::vector<std::string>{"accepts", "becomes", "resigns"}), messages);
    EXPECT_TRUE(window->MakeFirstResponder(focusable));
    // A null responder is no refusal: the call succeeds and the window becomes its own first
    // responder.
    EXPECT_TRUE(window->MakeFirstResponder(nullptr));
    EXPECT_EQ(window, window->GetFirstResponder());
    Release(focusable);
    Release(plain);
    Release(window);
    g_Messages = nullptr;
}

TEST(Screen, TheMainScreenHasTheConfiguredSize)
{
    ASSERT_EQ(1u, CScreen::GetScreens().size());
    CScreen* main = CScreen::GetScreens()[0];
    EXPECT_TRUE(IsKindOfClass(main, CScreen::GetClass()));
    // The size belongs to the one shared main screen, so it is put back at the end for the tests
    // that run later.
    const SRect original = main->GetFrame();
    CScreen::SetMainScreenSize(SSize{800, 600});
    ExpectRect(Rect(0, 0, 800, 600), main->GetFrame());
    CScreen::SetMainScreenSize(original.size);
}

} // namespace
} // namespace Platform::Windows
