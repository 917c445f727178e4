/*
 * Drives the helpers for views, windows, cursors, colours and action targets against real platform
 * objects. Positions go in and come out measured from the top left, and some checks read the
 * native frame to see the flipped value behind them. A view class built at run time stands in for
 * framework views, so that its resizing, focus and enabling can be compared with those of a plain
 * CView. Objects are reference counted, and each test releases what it created. The screen size,
 * the current cursor and g_Enabled are shared state, which the tests put back or clear after use.
 */
#include "Orvex/GUI/Core/KeyEvent.h"
#include "Orvex/GUI/Core/Private/OSXActionTarget.h"
#include "Orvex/GUI/Core/Private/OSXCoordinates.h"
#include "Orvex/GUI/Core/Private/OSXCursors.h"
#include "Orvex/GUI/Core/Private/OSXFlippedClass.h"
#include "Orvex/GUI/Core/Private/OSXInput.h"
#include "Orvex/GUI/Core/Private/OSXNativeCasts.h"
#include "Orvex/GUI/Core/Private/OSXObjects.h"
#include "Orvex/GUI/Core/Private/OSXViews.h"
#include "Orvex/GUI/Core/Private/OSXWidgetObjects.h"
#include "Orvex/GUI/Core/Private/OSXWindows.h"
#include "Platform/Colors/Color.h"
#include "Platform/Cursors/Cursor.h"
#include "Platform/Events/Event.h"
#include "Platform/Objects/Message.h"
#include "Platform/Objects/String.h"
#include "Platform/Views/View.h"
#include "Platform/Windows/Screen.h"
#include "Platform/Windows/Window.h"
#include "Support/Platform/TestRects.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Orvex::GUI::OSXGUIUtils {
namespace {

using namespace Platform::Objects;
using Platform::Views::CView;
using Platform::Windows::CWindow;

// A view class that answers "vlmExtShouldNotMoveWhileResize" with NO, as
// framework views do by default.
BOOL AnswerNo(id, SEL)
{
    // With NO, SetViewSize moves the native origin so that the view's top-left corner stays in
    // place.
    return NO;
}

// Where NoteEnabled writes. A test has to point it at a live vector before a "setEnabled:" message
// can reach a framework-like view, and clear it before that vector goes away.
std::vector<std::string>* g_Enabled = nullptr;

// Runs as the view's "setEnabled:" method. A plain function has no room for test data, hence the
// global, which is used without a null check.
void NoteEnabled(id, SEL, bool enabled)
{
    g_Enabled->push_back(enabled ? "enabled" : "disabled");
}

// Lets the view take the focus; a plain CView in these tests refuses it.
BOOL AcceptFocus(id, SEL)
{
    return YES;
}

// Builds the class on the first call only. Later calls return the same class, so its name is
// registered just once however many views are made.
Class FrameworkLikeViewClass()
{
    static const Class cls = [] {
        Class made = AllocateClassPair(CView::GetClass(), "OSXViewsTest_FrameworkLike");
        AddTypedMethod(made, RegisterSelector("vlmExtShouldNotMoveWhileResize"), &AnswerNo);
        AddTypedMethod(made, RegisterSelector("setEnabled:"), &NoteEnabled);
        AddTypedMethod(made, RegisterSelector("acceptsFirstResponder"), &AcceptFocus);
        RegisterClassPair(made);
        return made;
    }();
    return cls;
}

// The caller owns the view and has to Release it, also after adding it to a superview, which holds
// a reference of its own.
CView* CreateFrameworkLikeView(const SRect& frame)
{
    CView* view = static_cast<CView*>(CreateInstance(FrameworkLikeViewClass()));
    view->InitWithFrame(frame);
    return view;
}

// Gives each test a fresh 300 x 200 window without a title bar, so that the frame and the content
// view have the same size and flips can be worked out against 200.
class OSXViewsTest : public ::testing::Test
{
protected:
    OSXViewsTest()
        : m_Window(CWindow::Create(Rect(0, 0, 300, 200), Platform::Windows::BorderlessWindowMask)),
          m_Content(m_Window->GetContentView())
    {
    }
    ~OSXViewsTest() override { Release(m_Window); }

    // Owned, and released by the destructor. It has to stay declared before m_Content, because
    // members are initialised in declaration order and m_Content is read from it.
    CWindow* m_Window;
    // Borrowed from the window and not released here.
    CView* m_Content;
};

TEST_F(OSXViewsTest, PositionsAndSizesAreTopLeftInTheSuperview)
{
    CView* view = CreateFrameworkLikeView(Rect(0, 0, 10, 10));
    m_Content->AddSubview(view);
    SetViewPosition(view, Core::C2DPoint(20, 30));
    // The native origin is the view's bottom edge: 200 - 30 - 10 = 160.
    EXPECT_FLOAT_EQ(200.0f - 30.0f - 10.0f, view->GetFrame().origin.y);
    EXPECT_EQ(Core::C2DPoint(20, 30), GetViewPosition(view));
    EXPECT_EQ(Core::C2DPoint(0, 0), GetViewPosition(m_Content));

    // Keeping the top-left corner while the height grows from 10 to 50 takes the native y from 160
    // to 200 - 30 - 50 = 120.
    SetViewSize(view, Core::C2DSize(40, 50));
    EXPECT_EQ(Core::C2DSize(40, 50), GetViewSize(view));
    EXPECT_EQ(Core::C2DPoint(20, 30), GetViewPosition(view)) << "a framework view keeps its top-left corner";
    // The client rectangle is in the view's own coordinates, so it starts at (0, 0) although the
    // view is at (20, 30).
    EXPECT_EQ(Core::C2DRectangle(0, 0, 40, 50), GetViewClientRect(view));

    // The argument is an offset, not a target: (20 + 5, 30 + 7) = (25, 37).
    MoveView(view, Core::C2DPoint(5, 7));
    EXPECT_EQ(Core::C2DPoint(25, 37), GetViewPosition(view));
    EXPECT_FALSE(view->GetRectsNeedingDisplay().empty());
    Release(view);
}

TEST_F(OSXViewsTest, AForeignViewResizesFromItsBottomAndItsSubviewsKeepTheirDistanceToTheTop)
{
    // A plain CView has no "vlmExtShouldNotMoveWhileResize" method, which is what makes it foreign
    // here.
    CView* foreign = CView::Create(Rect(0, 0, 100, 100));
    CView* child = CView::Create(Rect(0, 80, 10, 10)); // 10 below the top edge
    m_Content->AddSubview(foreign);
    foreign->AddSubview(child);
    SetViewSize(foreign, Core::C2DSize(100, 60));
    EXPECT_FLOAT_EQ(0.0f, foreign->GetFrame().origin.y) << "the bottom-left corner stays";
    EXPECT_FLOAT_EQ(60.0f, foreign->GetFrame().size.height);
    // The height shrinks by 40, so the child moves down by the same amount, 80 - 40 = 40. Its
    // distance to the top is still 60 - 40 - 10 = 10.
    EXPECT_FLOAT_EQ(40.0f, child->GetFrame().origin.y);
    EXPECT_EQ(Core::C2DPoint(0, 10), GetViewPosition(child));
    Release(child);
    Release(foreign);
}

TEST_F(OSXViewsTest, TheContentViewResizesItsWindowKeepingTheTopEdge)
{
    CWindow* titled = CWindow::Create(Rect(50, 100, 300, 200), Platform::Windows::TitledWindowMask);
    // The top edge is at 100 + 222 = 322, with 22 for the title bar. The new frame is 150 + 22 =
    // 172 high, so its origin has to rise to 150 to keep that edge.
    const float top = titled->GetFrame().origin.y + titled->GetFrame().size.height;
    SetViewSize(titled->GetContentView(), Core::C2DSize(250, 150));
    EXPECT_EQ(Core::C2DSize(250, 150), GetViewSize(titled->GetContentView()));
    EXPECT_EQ(Core::C2DSize(250, 172), GetWindowSize(titled));
    EXPECT_FLOAT_EQ(top, titled->GetFrame().origin.y + titled->GetFrame().size.height);
    EXPECT_EQ(Core::C2DSize(250, 150), GetWindowContentSize(titled));
    Release(titled);
}

TEST_F(OSXViewsTest, HierarchyVisibilityFocusAndEnabling)
{
    std::vector<std::string> enabled;
    // NoteEnabled writes through this pointer, so it is set before the SetViewEnabled calls below.
    g_Enabled = &enabled;
    CView* a = CreateFrameworkLikeView(Rect(0, 0, 10, 10));
    CView* b = CView::Create(Rect(0, 0, 10, 10));
    CView* other = CView::Create(Rect(0, 0, 100, 100));
    m_Content->AddSubview(a);
    m_Content->AddSubview(b);
    m_Content->AddSubview(other);
    EXPECT_EQ(m_Window, GetViewWindow(a));
    EXPECT_EQ(m_Content, GetParentView(a));
    EXPECT_EQ(nullptr, GetParentView(m_Content)) << "a content view has no parent view";

    // Subviews are listed from back to front, so the front view is the last one.
    BringViewToFront(a);
    EXPECT_EQ((std::vector<CView*>{b, other, a}), m_Content->GetSubviews());
    // The view goes directly after b, not to the front: "other" still covers it.
    PlaceViewAbove(a, b);
    EXPECT_EQ((std::vector<CView*>{b, a, other}), m_Content->GetSubviews());
    SetViewPosition(a, Core::C2DPoint(7, 8));
    // The same top-left position needs a new native y, as the parents differ in height: 200 - 8 -
    // 10 = 182 in the content view, but 100 - 8 - 10 = 82 in "other".
    SetViewParent(a, other);
    EXPECT_EQ(other, a->GetSuperview());
    EXPECT_EQ(Core::C2DPoint(7, 8), GetViewPosition(a)) << "the position is kept in the new parent";
    SetViewParent(a, nullptr);
    EXPECT_EQ(other, a->GetSuperview()) << "no parent view: nothing";

    SetViewVisible(other, false);
    // Only the parent was hidden: a view counts as shown only while its ancestors are visible too.
    EXPECT_FALSE(IsViewShown(a));
    SetViewVisible(other, true);
    EXPECT_TRUE(IsViewShown(a));
    EXPECT_FALSE(IsViewOpaque(a));
    EXPECT_TRUE(ViewHitTest(other, Core::C2DPoint(50, 50)));
    EXPECT_FALSE(ViewHitTest(other, Core::C2DPoint(150, 50)));
    // Points of the view's own coordinates, away from its superview's origin.
    EXPECT_TRUE(ViewHitTest(a, Core::C2DPoint(1, 1)));
    EXPECT_TRUE(ViewHitTest(a, Core::C2DPoint(9, 9)));
    // The view is 10 wide, so x runs from 0 to 9 and 10 is already outside.
    EXPECT_FALSE(ViewHitTest(a, Core::C2DPoint(10, 1)));

    SetViewEnabled(a, false);
    SetViewEnabled(b, false); // a plain view has no "setEnabled:"
    // A single entry shows that the call for b sent no message.
    EXPECT_EQ(std::vector<std::string>{"disabled"}, enabled);

    EXPECT_FALSE(ViewHasFocus(a));
    SetViewFocus(a);
    EXPECT_TRUE(ViewHasFocus(a));
    // Focusing a view also makes its window the key window.
    EXPECT_TRUE(IsKeyWindow(m_Window));
    SetViewFocus(b); // refuses
    // The refused request still takes the focus away from the view that had it, so neither view
    // has it afterwards.
    EXPECT_FALSE(ViewHasFocus(a));
    EXPECT_FALSE(ViewHasFocus(b));

    RemoveViewFromSuperview(b);
    EXPECT_EQ(nullptr, b->GetSuperview());
    // The one reference left is the test's own from Create, released below.
    EXPECT_EQ(1, GetRetainCount(b)) << "the superview let go";
    Release(a);
    Release(b);
    Release(other);
    // The vector is local to this test, so the pointer must not outlive it.
    g_Enabled = nullptr;
}

TEST_F(OSXViewsTest, WindowsMoveResizeAndCarryTheirTitle)
{
    Platform::Windows::CScreen::SetMainScreenSize(SSize{1000, 800});
    CWindow* child = CWindow::Create(Rect(0, 0, 50, 50), Platform::Windows::BorderlessWindowMask);
    m_Window->AddChildWindow(child);
    EXPECT_EQ(m_Window, GetParentWindow(child));

    // In desktop coordinates the frame's origin is at y 800 - 60 - 200 = 540.
    SetWindowPosition(m_Window, Core::C2DPoint(40, 60));
    EXPECT_EQ(Core::C2DPoint(40, 60), GetWindowScreenPosition(m_Window));
    // An offset again: (40 + 10, 60 + 20) = (50, 80), which puts the native y at 520.
    MoveWindow(m_Window, Core::C2DPoint(10, 20));
    EXPECT_EQ(Core::C2DPoint(50, 80), GetWindowScreenPosition(m_Window));
    // The height drops from 200 to 100, so the native y rises from 520 to 620 and the top edge
    // stays at 720.
    SetWindowSize(m_Window, Core::C2DSize(320, 100));
    EXPECT_EQ(Core::C2DPoint(50, 80), GetWindowScreenPosition(m_Window)) << "the top edge stays";
    EXPECT_EQ(Core::C2DSize(320, 100), GetWindowSize(m_Window));

    SetWindowTitle(m_Window, "Settings");
    Core::CCharString title;
    GetWindowTitle(m_Window, title);
    EXPECT_STREQ("Settings", title.GetString());
    // A null title clears the old one instead of leaving it.
    SetWindowTitle(m_Window, nullptr);
    GetWindowTitle(m_Window, title);
    EXPECT_STREQ("", title.GetString());

    EXPECT_TRUE(IsWindowOpaque(m_Window));
    // Any see-through alpha makes the window count as not opaque, whatever its content.
    SetWindowAlpha(m_Window, 0.5f);
    EXPECT_FALSE(IsWindowOpaque(m_Window));
    ShowWindow(m_Window, true);
    EXPECT_TRUE(IsWindowVisible(m_Window));
    ShowWindow(m_Window, false);
    EXPECT_FALSE(IsWindowVisible(m_Window));
    // The window was hidden just before, so this call also has to show it and make it key, besides
    // raising its level.
    SetWindowTopMost(m_Window);
    EXPECT_EQ(Platform::Windows::ScreenSaverWindowLevel, m_Window->GetLevel());
    EXPECT_TRUE(IsKeyWindow(m_Window));
    EXPECT_TRUE(IsWindowVisible(m_Window));

    // CloseWindow gives up the reference from Create. This extra one keeps the window alive for
    // the checks that follow.
    Retain(child);
    CloseWindow(child); // released when closed
    EXPECT_EQ(nullptr, GetParentWindow(child));
    EXPECT_FALSE(IsWindowVisible(child));
    EXPECT_EQ(1, GetRetainCount(child));
    Release(child);
    Platform::Windows::CScreen::SetMainScreenSize(SSize{1920, 1080});
}

TEST(OSXGUIUtils, ObjectsOfTheWrongClassOrNullGiveTheNeutralResult)
{
    id plain = CObject::Create();
    // Both cases have to take the same path: null, and a live object that is neither a view, a
    // window, an event, a colour nor a cursor.
    for (id object : {static_cast<id>(nullptr), plain})
    {
        EXPECT_EQ(nullptr, GetViewWindow(object));
        EXPECT_EQ(nullptr, GetParentView(object));
        EXPECT_FALSE(IsViewOpaque(object));
        EXPECT_FALSE(IsViewShown(object));
        EXPECT_FALSE(ViewHasFocus(object));
        EXPECT_FALSE(ViewHitTest(object, Core::C2DPoint(0, 0)));
        EXPECT_EQ(Core::C2DSize(0, 0), GetViewSize(object));
        EXPECT_EQ(Core::C2DRectangle(), GetViewClientRect(object));
        EXPECT_EQ(Core::C2DPoint(0, 0), GetViewPosition(object));
        // These calls return nothing to compare. They pass by coming back without sending the
        // object a message it can't answer.
        SetViewFocus(object);
        SetViewEnabled(object, true);
        SetViewVisible(object, false);
        InvalidateView(object);
        InvalidateViewRect(object, Core::C2DRectangle(0, 0, 1, 1));
        MoveView(object, Core::C2DPoint(1, 1));
        BringViewToFront(object);
        SetViewPosition(object, Core::C2DPoint(1, 1));
        SetViewSize(object, Core::C2DSize(1, 1));
        SetViewParent(object, plain);
        RemoveViewFromSuperview(object);

        EXPECT_FALSE(IsKeyWindow(object));
        EXPECT_EQ(nullptr, GetParentWindow(object));
        EXPECT_FALSE(IsWindowVisible(object));
        EXPECT_FALSE(IsWindowOpaque(object));
        EXPECT_EQ(Core::C2DSize(0, 0), GetWindowSize(object));
        EXPECT_EQ(Core::C2DRectangle(), GetWindowContentRect(object));
        // The title starts with text so that an untouched output can be told from one that was
        // emptied.
        Core::CCharString title("kept");
        GetWindowTitle(object, title);
        EXPECT_STREQ("kept", title.GetString());
        SetWindowTitle(object, "x");
        SetWindowSize(object, Core::C2DSize(1, 1));
        MoveWindow(object, Core::C2DPoint(1, 1));
        ShowWindow(object, true);
        CloseWindow(object);

        EXPECT_EQ(Graphics::CColor(), ColorFromNSColor(object));
        EXPECT_EQ(NoKeyCode, GetKeyCode(object));
        EXPECT_FALSE(IsModifierKeyDown(0, object));
        EXPECT_EQ(nullptr, GetWindowObject(object));
        EXPECT_EQ(nullptr, GetWidgetBaseFromView(object));
        SetCursor(object);
    }
    // An unbalanced Retain or Release in the calls above, CloseWindow included, would show up in
    // this count.
    EXPECT_EQ(1, GetRetainCount(plain));
    Release(plain);
}

TEST(OSXGUIUtils, CursorsColoursAndTheMouse)
{
    struct SCase
    {
        int kind;
        Platform::Cursors::CCursor::EShape shape;
    };
    using Shape = Platform::Cursors::CCursor;
    const SCase cases[] = {{0, Shape::Arrow},
                           {1, Shape::PointingHand},
                           {2, Shape::Crosshair},
                           {3, Shape::Arrow},
                           {4, Shape::ResizeUp},
                           {5, Shape::ResizeLeftRight},
                           {6, Shape::ResizeLeftRight},
                           {7, Shape::ResizeUpDown},
                           {8, Shape::Arrow},
                           {9, Shape::Arrow},
                           {10, Shape::OperationNotAllowed},
                           {11, Shape::Arrow},
                           {12, Shape::IBeam},
                           {13, Shape::OpenHand},
                           {42, Shape::Arrow}};
    // Kinds without a shape of their own fall back to the arrow, as does 42, which lies beyond the
    // other listed kinds.
    for (const SCase& item : cases)
        EXPECT_EQ(item.shape, GetCursorForKind(item.kind)->GetShape()) << "kind " << item.kind;

    // GetCursor returns a reference that the caller has to release, unlike GetCursorForKind, whose
    // result is used here without a Release.
    Platform::Cursors::CCursor* hand = GetCursor(1);
    EXPECT_EQ(2, GetRetainCount(hand)) << "the caller's reference besides the desktop's";
    // The count is shared by the whole program, so only its growth is compared.
    const int sets = Platform::Cursors::CCursor::GetSetCount();
    SetCursor(hand);
    SetCursor(hand); // shown already: not set again
    EXPECT_EQ(hand, GetCurrentCursor());
    EXPECT_EQ(sets + 1, Platform::Cursors::CCursor::GetSetCount());
    // Puts the arrow back before the test gives up its reference to the hand.
    SetCursor(GetCursorForKind(0));
    Release(hand);

    EXPECT_EQ((Graphics::CColor{0, 0, 0}), GetSystemColor(0));
    EXPECT_EQ((Graphics::CColor{255, 255, 255}), GetSystemColor(1));
    EXPECT_EQ((Graphics::CColor{255, 255, 255}), GetSystemColor(2));
    EXPECT_EQ((Graphics::CColor{0, 0, 0}), GetSystemColor(7));
    Platform::Colors::CColor* made = CreateNSColor(Graphics::CColor{10, 128, 255});
    EXPECT_EQ(1, GetRetainCount(made));
    EXPECT_EQ((Graphics::CColor{10, 128, 255}), ColorFromNSColor(made));
    Release(made);
    // A null text gives an empty string object, so callers needn't handle a null result.
    CString* text = CreateNSString(nullptr);
    EXPECT_STREQ("", text->GetUTF8String());
    Release(text);

    Platform::Windows::CScreen::SetMainScreenSize(SSize{1000, 800});
    Platform::Events::CEvent::SetMouseLocation(SPoint{30.5f, 700.0f});
    // The x of 30.5 is truncated to 30, and y flips against the screen's height less one: 800 - 1
    // - 700 = 99.
    EXPECT_EQ(Core::C2DPoint(30, 99), GetMouseScreenPosition());
    EXPECT_FLOAT_EQ(800.0f, GetMainScreenFrame().size.height);
    Platform::Windows::CScreen::SetMainScreenSize(SSize{1920, 1080});
}

// Counts the runs of the action target's command.
class CCounter : public Core::ICommand
{
public:
    // Raised by one on each Execute, so that the test can compare it with the number of messages
    // sent.
    int runs = 0;
    void Execute() override { ++runs; }
};

TEST(OSXGUIUtils, TheActionTargetRunsItsCommandAndFlippedViewsAreFlipped)
{
    // Lives on the stack and is declared before the target, so it outlives it. The target must not
    // delete its command.
    CCounter counter;
    id target = CreateActionTarget(&counter);
    ASSERT_NE(nullptr, target);
    Send<void(id)>(target, RegisterSelector("onAction:"), nullptr);
    // The argument makes no difference: the command runs with a null sender and with a real one.
    Send<void(id)>(target, RegisterSelector("onAction:"), target);
    EXPECT_EQ(2, counter.runs);
    EXPECT_EQ(GetActionTargetClass(), GetObjectClass(target));
    id empty = CreateActionTarget(nullptr);
    // A target without a command has to accept the message and do nothing.
    Send<void(id)>(empty, RegisterSelector("onAction:"), nullptr);
    Release(empty);
    Release(target);

    Class flipped = GetFlippedClass(CView::GetClass());
    // Asking twice gives the same class, so one base class never gets two flipped versions.
    EXPECT_EQ(flipped, GetFlippedClass(CView::GetClass()));
    EXPECT_EQ(CView::GetClass(), GetSuperclass(flipped));
    EXPECT_EQ(nullptr, GetFlippedClass(nullptr));
    CView* view = static_cast<CView*>(CreateInstance(flipped));
    // Flipping belongs to the class, so it holds even before InitWithFrame.
    EXPECT_TRUE(view->IsFlipped());
    Release(view);
}

} // namespace
} // namespace Orvex::GUI::OSXGUIUtils
