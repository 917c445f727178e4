/*
 * Drives widgets inside a test window and checks three kinds of result: pixels read back from the
 * window, the state of the native views, and the callbacks the widgets record in m_Calls. Most
 * tests set position and size first, open the widget under a parent, then send input or change a
 * property and compare. Because the recorded names, positions and details accumulate, tests clear
 * m_Calls before the part they measure. Later tests wrap views that belong to no widget, walk
 * child views and host an isolated tree. Several of them depend on reference counts and on the
 * order in which views and widgets go away.
 */
#include "Orvex/GUI/Core/IsolationWidget.h"
#include "Orvex/GUI/Core/LightWidget.h"
#include "Orvex/GUI/Core/PlatformUtils.h"
#include "Orvex/GUI/Core/Private/OSXWidgetObjects.h"
#include "Orvex/GUI/Core/WidgetIterator.h"
#include "Platform/Events/Event.h"
#include "Platform/Objects/Message.h"
#include "Support/GUI/LightWidgetTesting.h"
#include "Support/GUI/WidgetTesting.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace Orvex::GUI {
namespace {

using namespace Platform::Objects;
using Platform::Views::CView;
using Platform::Windows::CInputSource;
using Testing::CTestWidget;
using Testing::CTestWindow;

// The bytes run alpha, red, green, blue from the top, so CColor{0, 0, 255} drawn opaque reads back
// as 0xFF0000FF.
constexpr std::uint32_t RedPixel = 0xFFFF0000u;
constexpr std::uint32_t BluePixel = 0xFF0000FFu;

std::vector<std::string> Names(const Testing::SCalls& calls)
{
    return calls.names;
}

// A widget at (20, 30), 60 × 40, open in the window's content.
struct SOpenWidget
{
    // Members are destroyed in reverse order, so the widget goes while its window still exists.
    // Keep the window first.
    CTestWindow window;
    CTestWidget widget;

    SOpenWidget()
    {
        // Position and size are given before there is a view, so each test using this struct also
        // relies on Create applying the stored values.
        widget.SetPosition(Core::C2DPoint(20, 30));
        widget.SetSize(Core::C2DSize(60, 40));
        EXPECT_TRUE(widget.Create(window.Content()));
        // Drops what opening recorded, so that the expected lists in the tests start with the
        // test's own actions.
        widget.m_Calls = {};
    }
};

TEST(NativeWidget, DrawsItsGraphicsAndRedrawsOnlyTheInvalidPart)
{
    // Both draw modes must give the same result. Each pass builds a new window and widget, so the
    // draw count starts from zero again.
    for (const int drawMode : {1, 2})
    {
        SCOPED_TRACE(drawMode);
        SOpenWidget open;
        CTestWidget& widget = open.widget;
        widget.SetDrawMode(drawMode);
        open.window.Window().Display();
        EXPECT_EQ(1, widget.m_Drawer.m_Draws);
        // The drawer gets its region in the widget's own coordinates, hence the origin (0, 0) and
        // not (20, 30).
        EXPECT_EQ(Core::C2DRectangle(0, 0, 60, 40), widget.m_Drawer.m_Regions.back());
        EXPECT_EQ(RedPixel, open.window.Pixel(20, 30));
        // The last pixel inside is 20 + 60 - 1 = 79 across and 30 + 40 - 1 = 69 down; 80 and 70
        // are the first ones outside.
        EXPECT_EQ(RedPixel, open.window.Pixel(79, 69));
        EXPECT_EQ(0xFFFFFFFFu, open.window.Pixel(80, 69)) << "outside the widget";
        EXPECT_EQ(0xFFFFFFFFu, open.window.Pixel(20, 70));

        // The new colour is set without a full redraw, so any pixel that turns blue was redrawn
        // and any that stays red was left alone.
        widget.m_Drawer.SetColor(Graphics::CColor{0, 0, 255});
        widget.Invalidate(Core::C2DRectangle(10, 5, 4, 3));
        open.window.Window().DisplayIfNeeded();
        EXPECT_EQ(2, widget.m_Drawer.m_Draws);
        EXPECT_EQ(Core::C2DRectangle(10, 5, 4, 3), widget.m_Drawer.m_Regions.back());
        // The invalid part starts at 20 + 10 = 30 and 30 + 5 = 35 in the window. Being 4 wide and
        // 3 high, it ends at (33, 37).
        EXPECT_EQ(BluePixel, open.window.Pixel(30, 35));
        EXPECT_EQ(BluePixel, open.window.Pixel(33, 37));
        EXPECT_EQ(RedPixel, open.window.Pixel(34, 37)) << "right of the invalid part";
        EXPECT_EQ(RedPixel, open.window.Pixel(30, 38)) << "below it";
        EXPECT_EQ(RedPixel, open.window.Pixel(29, 35));
    }
}

TEST(NativeWidget, ABurstOfInvalidationsPostsOneRedisplay)
{
    SOpenWidget open;
    CTestWidget& widget = open.widget;
    // This is draw number one; the counts below go on from it.
    open.window.Window().Display();
    // From here on the test makes no display call of its own: the redraw has to come from what
    // Invalidate posts, once RunUntilIdle lets it run.
    widget.SetDisplayAfterInvalidate(true);
    widget.Invalidate(Core::C2DRectangle(0, 0, 5, 5));
    widget.Invalidate(Core::C2DRectangle(50, 30, 5, 5));
    CTestWindow::RunUntilIdle();
    EXPECT_EQ(2, widget.m_Drawer.m_Draws) << "one display pass for both";
    // The two parts are joined into their bounding rectangle: (0, 0) to (5, 5) and (50, 30) to
    // (55, 35) give 55 × 35.
    EXPECT_EQ(Core::C2DRectangle(0, 0, 55, 35), widget.m_Drawer.m_Regions.back());
    widget.InvalidateAll();
    CTestWindow::RunUntilIdle();
    EXPECT_EQ(3, widget.m_Drawer.m_Draws) << "posted again after the first ran";

    // The widget closes while this redisplay is still waiting, so running the queue afterwards
    // must neither draw nor reach the closed view.
    widget.InvalidateAll();
    widget.Close();
    CTestWindow::RunUntilIdle();
    EXPECT_EQ(3, widget.m_Drawer.m_Draws) << "closing drops the posted redisplay";
}

TEST(NativeWidget, WithoutGraphicsOrSizeTheViewsOwnClassDraws)
{
    SOpenWidget open;
    // With its graphics switched off the widget must not call the drawer at all, and the pixel
    // keeps the window's white.
    open.widget.m_Drawn = false;
    open.window.Window().Display();
    EXPECT_EQ(0, open.widget.m_Drawer.m_Draws);
    EXPECT_EQ(0xFFFFFFFFu, open.window.Pixel(20, 30));

    CTestWidget empty;
    // One zero side is enough to make the size empty, even though the height is 5.
    empty.SetSize(Core::C2DSize(0, 5));
    empty.SetDrawMode(2);
    ASSERT_TRUE(empty.Create(open.window.Content()));
    open.window.Window().Display();
    EXPECT_EQ(0, empty.m_Drawer.m_Draws) << "no cached bitmap for an empty size";
}

TEST(NativeWidget, MouseInputReachesItsTargetInItsOwnCoordinates)
{
    SOpenWidget open;
    CInputSource& input = open.window.Input();
    input.MouseDown(CInputSource::LeftButton, CTestWindow::At(25, 33), Platform::Events::ShiftKeyMask);
    // The drag and the release lie outside the widget but still go to it, because the press began
    // there. The next press starts outside and has no such target.
    input.MouseDrag(CInputSource::LeftButton, CTestWindow::At(100, 100));
    input.MouseUp(CInputSource::LeftButton, CTestWindow::At(100, 100));
    input.MouseDown(CInputSource::LeftButton, CTestWindow::At(100, 100));
    input.MouseUp(CInputSource::LeftButton, CTestWindow::At(100, 100));
    EXPECT_EQ((std::vector<std::string>{"FocusGained", "LeftDown", "Drag", "LeftUp", "LeftClick"}),
              Names(open.widget.m_Calls))
        << "a press makes the widget first responder; the press outside the widget reaches it not";
    // Five calls but four positions: gaining the focus records neither a position nor a detail.
    ASSERT_EQ(4u, open.widget.m_Calls.positions.size());
    // Window (25, 33) less the widget's origin (20, 30) is (5, 3). The drag to (100, 100) likewise
    // becomes (80, 70), beyond the widget's 60 × 40.
    EXPECT_EQ(Core::C2DPoint(5, 3), open.widget.m_Calls.positions[0]);
    EXPECT_EQ(Core::C2DPoint(80, 70), open.widget.m_Calls.positions[1]);
    // In a detail the first place shows the left button, the third Shift and the fourth Option.
    // The release already reports the button as up.
    EXPECT_EQ((std::vector<std::string>{"L-S-", "L---", "----", "----"}), open.widget.m_Calls.details);

    open.widget.m_Calls = {};
    input.MouseDown(CInputSource::LeftButton, CTestWindow::At(30, 40));
    input.MouseUp(CInputSource::LeftButton, CTestWindow::At(30, 40));
    // The second press of a double click adds no LeftDown to the list: its release gives LeftUp
    // and then LeftDoubleClick. The widget still has the focus, so FocusGained does not come again
    // either.
    input.MouseDown(CInputSource::LeftButton, CTestWindow::At(30, 40));
    input.MouseUp(CInputSource::LeftButton, CTestWindow::At(30, 40));
    input.MouseDown(CInputSource::RightButton, CTestWindow::At(30, 40), Platform::Events::AlternateKeyMask);
    input.MouseUp(CInputSource::RightButton, CTestWindow::At(30, 40));
    input.ScrollWheel(CTestWindow::At(30, 40), -2.0f, Platform::Events::ShiftKeyMask);
    EXPECT_EQ((std::vector<std::string>{"LeftDown", "LeftUp", "LeftClick", "LeftUp", "LeftDoubleClick", "RightDown",
                                        "RightUp", "RightClick", "Wheel"}),
              Names(open.widget.m_Calls));
    // No FocusGained is in this list, so details and names share their indexes, and index 5 is
    // RightDown.
    EXPECT_EQ("---O", open.widget.m_Calls.details[5]) << "a right press reports its button up";
    EXPECT_EQ("-2S", open.widget.m_Calls.details.back());
}

TEST(NativeWidget, EnteringAndLeavingAreReportedOnceEach)
{
    SOpenWidget open;
    CInputSource& input = open.window.Input();
    int mouseOverChanges = 0;
    struct SChangeCounter
    {
        // The counter sees that the mouse-over state changed, not to which value; IsMouseOver is
        // asked for that separately.
        int* count;
        void Add() { ++*count; }
    } counter{&mouseOverChanges};
    Core::TCommand<SChangeCounter> listener(&counter, &SChangeCounter::Add);
    open.widget.GetMouseOverEventProvider().AddListener(&listener);

    // This move is outside the widget and must record nothing; the next one is the first inside.
    input.MouseMove(CTestWindow::At(5, 5));
    input.MouseMove(CTestWindow::At(21, 31));
    input.MouseMove(CTestWindow::At(22, 32));
    EXPECT_TRUE(open.widget.IsMouseOver());
    input.MouseMove(CTestWindow::At(150, 5));
    input.MouseMove(CTestWindow::At(151, 5));
    EXPECT_EQ((std::vector<std::string>{"Enter", "Move", "Move", "Leave"}), Names(open.widget.m_Calls));
    // The Enter call carries the position too: (21, 31) less (20, 30) is (1, 1).
    EXPECT_EQ(Core::C2DPoint(1, 1), open.widget.m_Calls.positions[0]);
    // One change on entering and one on leaving; the moves within the widget and beyond it add
    // none.
    EXPECT_EQ(2, mouseOverChanges);
    EXPECT_FALSE(open.widget.IsMouseOver());
    // The listener is declared after `open` and is destroyed before it, so it is taken off while
    // both still exist.
    open.widget.GetMouseOverEventProvider().RemoveListener(&listener);
}

TEST(NativeWidget, KeysGoToAnAcceptingKeyboardTargetAndModifiersBecomeKeys)
{
    SOpenWidget open;
    CInputSource& input = open.window.Input();
    open.widget.SetFocus(true);
    EXPECT_TRUE(open.widget.HasFocus());
    input.KeyDown("a", "a");
    input.KeyUp("\r", "\r");
    // A change of modifier flags has no key of its own, so presses and releases come from
    // comparing the new flags with the previous ones. Shift goes down, then Option joins it, then
    // both are let go by the single change to 0.
    input.FlagsChanged(Platform::Events::ShiftKeyMask);
    input.FlagsChanged(Platform::Events::ShiftKeyMask | Platform::Events::AlternateKeyMask);
    input.FlagsChanged(0);
    EXPECT_EQ((std::vector<std::string>{"FocusGained", "KeyDown", "KeyUp", "KeyDown", "KeyDown", "KeyUp", "KeyUp"}),
              Names(open.widget.m_Calls));
    // Each detail is the key, a colon and the character code or letter: Return gives 1:13. Shift
    // is 5 and Option 6, and as they produce no character they show -1.
    EXPECT_EQ((std::vector<std::string>{"0:a", "1:13", "5:-1", "6:-1", "6:-1", "5:-1"}), open.widget.m_Calls.details)
        << "Option before Shift when both change";

    open.widget.m_Calls = {};
    // Refusal covers modifier changes as well as ordinary keys, so neither of the two inputs below
    // may be recorded.
    open.widget.m_Keyboard.m_Accepts = false;
    input.KeyDown("b", "b");
    input.FlagsChanged(Platform::Events::ShiftKeyMask);
    EXPECT_TRUE(open.widget.m_Calls.names.empty()) << "refused keys go to the view's own class";
}

TEST(NativeWidget, WidgetStateMapsOntoTheViewAndSurvivesReparenting)
{
    SOpenWidget open;
    CTestWidget& widget = open.widget;
    CView* view = widget.View();
    widget.SetVisible(false);
    EXPECT_TRUE(view->IsHidden());
    // Here the change starts at the view and not at the widget, so the widget's visibility has to
    // follow its view and not a value of its own.
    view->SetHidden(false);
    EXPECT_TRUE(widget.IsVisible()) << "the view's own showing reaches the widget";
    // Opacity is limited to 1 at the top, so 1.7 is read back as 1.
    widget.SetOpacity(1.7f);
    EXPECT_FLOAT_EQ(1.0f, widget.GetOpacity());
    widget.SetOpacity(0.25f);
    EXPECT_FLOAT_EQ(0.25f, view->GetAlphaValue());
    EXPECT_TRUE(widget.IsTransparent());

    CTestWidget sibling;
    ASSERT_TRUE(sibling.Create(open.window.Content()));
    // This is a reference to the live list, so the comparisons below see each reordering without
    // fetching it again. Views later in the list are in front.
    const std::vector<CView*>& order = static_cast<CView*>(open.window.Content().GetNativeHandle())->GetSubviews();
    EXPECT_EQ((std::vector<CView*>{view, sibling.View()}), order);
    widget.BringToFront();
    EXPECT_EQ((std::vector<CView*>{sibling.View(), view}), order);
    sibling.PlaceAbove(widget);
    EXPECT_EQ((std::vector<CView*>{view, sibling.View()}), order);

    CTestWidget other;
    // The new parent is itself at (5, 5). Since the widget keeps (20, 30) relative to its parent,
    // it moves to (25, 35) within the window.
    other.SetPosition(Core::C2DPoint(5, 5));
    other.SetSize(Core::C2DSize(100, 100));
    ASSERT_TRUE(other.Create(open.window.Content()));
    // The focus is taken before the move to another parent and given up after it; then the window
    // itself must be first responder again.
    widget.SetFocus(true);
    widget.SetParentWidget(other);
    EXPECT_EQ(other.View(), view->GetSuperview());
    EXPECT_EQ(Core::C2DPoint(20, 30), widget.GetPosition()) << "the position is kept in the new parent";
    EXPECT_EQ(&other, widget.GetParentWidget());
    EXPECT_FLOAT_EQ(0.25f, view->GetAlphaValue());
    EXPECT_TRUE(widget.IsOpen());
    widget.SetEnabled(false);
    EXPECT_FALSE(widget.IsEnabled());
    widget.SetFocus(false);
    EXPECT_FALSE(widget.HasFocus());
    EXPECT_EQ(&open.window.Window(), open.window.Window().GetFirstResponder());
}

// Positions count from the parent's top, so a change of height could shift the widget and, through
// it, the child. Both must keep their distance to the top unless the view's flag below is set.
TEST(NativeWidget, ResizingKeepsTheTopLeftCornerAndTheChildrenInPlace)
{
    SOpenWidget open;
    CTestWidget& widget = open.widget;
    CTestWidget child;
    child.SetPosition(Core::C2DPoint(3, 4));
    child.SetSize(Core::C2DSize(10, 10));
    ASSERT_TRUE(child.Create(widget));
    widget.SetSize(Core::C2DSize(60, 90));
    EXPECT_EQ(Core::C2DPoint(20, 30), widget.GetPosition());
    EXPECT_EQ(Core::C2DPoint(3, 4), child.GetPosition()) << "the child keeps its distance to the top";

    // The flag is reached by messages to the view, found by selector name, and not through a
    // method of the widget.
    const SEL setFlag = RegisterSelector("vlmExtSetShouldNotMoveWhileResize:");
    const SEL flag = RegisterSelector("vlmExtShouldNotMoveWhileResize");
    EXPECT_EQ(NO, Send<BOOL()>(widget.View(), flag));
    Send<void(BOOL)>(widget.View(), setFlag, YES);
    EXPECT_EQ(YES, Send<BOOL()>(widget.View(), flag));
    // At height 90 the widget reached from 30 to 120. With the bottom edge held at 120, height 80
    // puts the top at 120 - 80 = 40.
    widget.SetSize(Core::C2DSize(60, 80));
    EXPECT_EQ(Core::C2DPoint(20, 40), widget.GetPosition()) << "the bottom edge stays where it was";
    Send<void(BOOL)>(widget.View(), setFlag, NO);
    EXPECT_EQ(NO, Send<BOOL()>(widget.View(), flag)) << "the message stores its argument";
}

TEST(NativeWidget, OpensInsideTheHostOfALightWidget)
{
    CTestWindow window;
    CTestWidget host;
    host.SetSize(Core::C2DSize(100, 100));
    ASSERT_TRUE(host.Create(window.Content()));
    Testing::CBoxWidget light(Core::C2DRectangle(10, 20, 30, 30));
    CTestWidget widget;
    widget.SetPosition(Core::C2DPoint(1, 2));
    // The cast picks the Create overload that takes a light widget. A failed attempt must leave
    // the widget able to open, since the same one is opened two lines further down.
    EXPECT_FALSE(widget.Create(static_cast<ILightWidget&>(light))) << "a light widget without host";
    light.SetHost(&host, nullptr);
    ASSERT_TRUE(widget.Create(static_cast<ILightWidget&>(light)));
    EXPECT_EQ(host.View(), widget.View()->GetSuperview());
    // A light widget has no view here, so the new view goes into the host's. The light widget's
    // origin is added to the position: (10, 20) plus (1, 2) is (11, 22).
    EXPECT_EQ(Core::C2DPoint(11, 22), widget.GetPosition());
}

TEST(PlatformUtils, ViewsOfWidgetsMoveAndPlaceThroughTheirWidgets)
{
    CTestWindow window;
    CTestWidget first;
    first.SetPosition(Core::C2DPoint(10, 10));
    first.SetSize(Core::C2DSize(50, 50));
    CTestWidget second;
    second.SetPosition(Core::C2DPoint(70, 10));
    second.SetSize(Core::C2DSize(50, 50));
    CTestWidget child;
    child.SetPosition(Core::C2DPoint(5, 6));
    ASSERT_TRUE(first.Create(window.Content()));
    ASSERT_TRUE(second.Create(window.Content()));
    ASSERT_TRUE(child.Create(first));
    const Core::C2DPoint origin = window.Content().GetScreenPosition();
    const Core::C2DPoint screen = GetNativeViewScreenPosition(child.GetNativeHandle());
    // The content's own screen position is subtracted, so the result does not depend on where the
    // window lies: 10 + 5 = 15 and 10 + 6 = 16.
    EXPECT_EQ(Core::C2DPoint(15, 16), Core::C2DPoint(screen.x - origin.x, screen.y - origin.y));
    // Both arguments are plain view handles, yet the widgets behind them have to be found, so that
    // GetParentWidget and the kept position agree with the new view tree.
    SetNativeViewParent(child.GetNativeHandle(), second.GetNativeHandle());
    EXPECT_EQ(&second, child.GetParentWidget());
    EXPECT_EQ(Core::C2DPoint(5, 6), child.GetPosition());

    CView* foreign = CView::Create(SRect{{0, 0}, {5, 5}});
    SetNativeViewParent(foreign, second.GetNativeHandle());
    EXPECT_EQ(second.View(), foreign->GetSuperview()) << "a view of no widget moves directly";
    // Gives up the reference from Create; the new superview holds its own.
    Release(foreign);
}

// A view class with its own enabled state, as the desktop's controls have.
struct SEnabledView
{
    // The view stores a pointer to a BOOL that lives elsewhere, so a test can read the state
    // directly. The result is null for a widget that was given no record, as m_State starts out
    // null.
    static BOOL* State(id self)
    {
        void* state = nullptr;
        GetInstanceVariable(self, "enabledState", &state);
        return static_cast<BOOL*>(state);
    }
    // The selector is not used, which lets CEnabledViewWidget call this as a plain function with a
    // null one. Without a record the call does nothing.
    static void SetEnabled(id self, SEL, bool enabled)
    {
        if (BOOL* state = State(self))
            *state = enabled ? YES : NO;
    }
    static Class GetClass()
    {
        // The static makes the class once, however many widgets use it. Variables and methods are
        // added between allocating and registering the pair, as the layout is fixed from then on.
        static const Class cls = [] {
            Class made = AllocateClassPair(CView::GetClass(), "NativeWidgetTest_EnabledView");
            AddIvar(made, "enabledState", sizeof(void*), 3, "^c");
            AddTypedMethod(made, RegisterSelector("setEnabled:"), &SetEnabled);
            RegisterClassPair(made);
            return made;
        }();
        return cls;
    }
};

class CEnabledViewWidget : public CTestWidget
{
public:
    bool Open(IWidget& parent) override
    {
        return CreateNativeView(ToParent(parent), SEnabledView::GetClass(), "EnabledViewWidget");
    }
    // Call this before Create, because OnOpen copies the pointer into the view. The BOOL stays the
    // caller's and has to outlive the view.
    void SetStateRecord(BOOL* state) { m_State = state; }

protected:
    // The order matters: the record is stored first, as SetEnabled finds it through the view, and
    // the base class runs last, so that OnOpen is recorded once the state is in place.
    bool OnOpen(const IWindowCreateEvent& event) override
    {
        SetInstanceVariable(static_cast<id>(GetNativeHandle()), "enabledState", m_State);
        SEnabledView::SetEnabled(static_cast<id>(GetNativeHandle()), nullptr, IsEnabled());
        return CTestWidget::OnOpen(event);
    }

private:
    static id ToParent(IWidget& parent) { return static_cast<id>(parent.GetNativeHandle()); }
    BOOL* m_State = nullptr;
};

TEST(NativeWidget, AControlDisabledBeforeItOpensOpensDisabled)
{
    CTestWindow window;
    // Starts as YES, so that a NO after Create can only have been written during the opening.
    BOOL viewState = YES;
    CTestWidget recorder;
    CEnabledViewWidget widget;
    widget.SetStateRecord(&viewState);
    widget.SetEnabled(false);
    ASSERT_TRUE(widget.Create(window.Content()));
    EXPECT_EQ(NO, viewState);
    EXPECT_FALSE(widget.IsEnabled());
    EXPECT_EQ((std::vector<std::string>{"OnEnable(0)", "OnOpen"}), Names(widget.m_Calls))
        << "the view's enabling is reported before the opening";
    widget.SetEnabled(true);
    EXPECT_EQ(YES, viewState);
}

// Covers three ways for a view to end: Close with the superview holding the last reference, Close
// while someone else holds one, and destroying the widget while it is open.
TEST(NativeWidget, ClosingReleasesTheViewOnceAndInOrder)
{
    CTestWindow window;
    struct SOrder
    {
        std::vector<std::string>* names;
        void Closed() { names->push_back("CloseProvider"); }
        void Destroyed() { names->push_back("DestroyProvider"); }
    };
    {
        // The superview holds the last reference: the view's "dealloc" closes.
        auto widget = std::make_unique<CTestWidget>();
        // The listener writes into the widget's own call list, which shows the provider's call and
        // OnClose in their true order.
        SOrder order{&widget->m_Calls.names};
        Core::TCommand<SOrder> closed(&order, &SOrder::Closed);
        widget->GetCloseEventProvider().AddListener(&closed);
        ASSERT_TRUE(widget->Create(window.Content()));
        EXPECT_EQ(1, GetRetainCount(widget->View()));
        // Assigning an empty record leaves the names vector at the same address, so the pointer
        // kept in `order` stays valid.
        widget->m_Calls = {};
        widget->Close();
        // A second Close has to be silent; the list below would otherwise hold the pair twice.
        widget->Close();
        EXPECT_FALSE(widget->IsOpen());
        EXPECT_EQ((std::vector<std::string>{"CloseProvider", "OnClose"}), widget->m_Calls.names);
        EXPECT_TRUE(static_cast<CView*>(window.Content().GetNativeHandle())->GetSubviews().empty());
        widget->GetCloseEventProvider().RemoveListener(&closed);
    }
    {
        // Someone else holds the view: Close lets go of it all the same.
        CTestWidget widget;
        SOrder order{&widget.m_Calls.names};
        Core::TCommand<SOrder> closed(&order, &SOrder::Closed);
        widget.GetCloseEventProvider().AddListener(&closed);
        ASSERT_TRUE(widget.Create(window.Content()));
        CView* view = widget.View();
        // A second reference, so that closing does not destroy the view. The count goes from 2 to
        // 1, and widget and view must part without a dealloc.
        Retain(view);
        widget.m_Calls = {};
        widget.Close();
        EXPECT_EQ((std::vector<std::string>{"CloseProvider", "OnClose"}), widget.m_Calls.names);
        EXPECT_EQ(1, GetRetainCount(view)) << "only our reference is left";
        EXPECT_EQ(nullptr, GetWidgetFromNativeView(view));
        Release(view);
        EXPECT_EQ(2u, widget.m_Calls.names.size()) << "the view's dealloc no longer reaches the widget";
        widget.GetCloseEventProvider().RemoveListener(&closed);
        ASSERT_TRUE(widget.Create(window.Content())) << "a closed widget opens again";
    }
    {
        // Destroying an open widget removes its view and tells only the
        // destroy provider.
        auto widget = std::make_unique<CTestWidget>();
        // This list stands outside the widget, because m_Calls is gone once the widget is
        // destroyed and could not be compared.
        std::vector<std::string> names;
        SOrder order{&names};
        Core::TCommand<SOrder> closed(&order, &SOrder::Closed);
        Core::TCommand<SOrder> destroyed(&order, &SOrder::Destroyed);
        // Registered to show that it stays silent: destroying the widget must not pass for closing
        // it.
        widget->GetCloseEventProvider().AddListener(&closed);
        widget->GetDestroyEventProvider().AddListener(&destroyed);
        ASSERT_TRUE(widget->Create(window.Content()));
        widget.reset();
        EXPECT_EQ((std::vector<std::string>{"DestroyProvider"}), names);
        EXPECT_TRUE(static_cast<CView*>(window.Content().GetNativeHandle())->GetSubviews().empty());
    }
}

TEST(NativeWidget, OpeningFailsUnderAParentWithoutViewOrWhenRefused)
{
    CTestWindow window;
    // This parent is never opened, so it has no view to put the child into.
    CTestWidget closedParent;
    CTestWidget widget;
    EXPECT_FALSE(widget.Create(closedParent));
    EXPECT_FALSE(widget.IsOpen());

    // The parent is fine this time but the widget's own events refuse. No view may then be left
    // behind in the window.
    widget.m_Events.m_AcceptOpen = false;
    EXPECT_FALSE(widget.Create(window.Content()));
    EXPECT_FALSE(widget.IsOpen());
    EXPECT_TRUE(static_cast<CView*>(window.Content().GetNativeHandle())->GetSubviews().empty());
}

// A foreign view class whose "dealloc" notes the class the view has then
// and whether a framework widget still finds it.
struct SForeignView
{
    // The dealloc is a plain function without access to a test's variables, so its notes go to
    // this shared list. Whoever reads them clears it first.
    static std::vector<std::string>& Notes()
    {
        static std::vector<std::string> notes;
        return notes;
    }
    // The notes are taken before the call to the superclass, which ends the view. CView is named
    // outright as the place to go on from, because wrapping changes the class the view reports.
    static void Dealloc(id self, SEL selector)
    {
        Notes().push_back(GetObjectClass(self) == GetClass() ? "own class" : "other class");
        Notes().push_back(OSXGUIUtils::GetWidgetBaseFromView(self) == nullptr ? "unknown" : "known");
        SendSuper<void()>(self, CView::GetClass(), selector);
    }
    static Class GetClass()
    {
        static const Class cls = [] {
            Class made = AllocateClassPair(CView::GetClass(), "NativeWidgetTest_ForeignView");
            AddTypedMethod(made, RegisterSelector("dealloc"), &Dealloc);
            RegisterClassPair(made);
            return made;
        }();
        return cls;
    }
};

TEST(WidgetAdapter, WrapsAForeignViewAndGivesItsClassBack)
{
    CTestWindow window;
    CView* foreign = static_cast<CView*>(CreateInstance(SForeignView::GetClass()));
    foreign->InitWithFrame(SRect{{0, 0}, {10, 10}});
    static_cast<CView*>(window.Content().GetNativeHandle())->AddSubview(foreign);
    {
        // Wrapping exchanges the class of the existing view; its object, place and size stay. The
        // new class name contains the name of the foreign class.
        CWidgetAdapter adapter(foreign);
        EXPECT_NE(SForeignView::GetClass(), GetObjectClass(foreign));
        EXPECT_NE(nullptr, std::strstr(GetClassName(GetObjectClass(foreign)),
                                       "GUIWidgetAdapter_NativeWidgetTest_ForeignView"));
        EXPECT_EQ(&adapter, WrapNativeView(foreign)) << "wrapped once";
        EXPECT_EQ(Core::C2DSize(10, 10), adapter.GetSize());
        // Undoes the wrapping while the adapter object lives on: the view has its class back and
        // is no longer linked to a widget, and the adapter counts as closed.
        adapter.Detach();
        EXPECT_EQ(SForeignView::GetClass(), GetObjectClass(foreign));
        EXPECT_EQ(nullptr, GetWidgetFromNativeView(foreign));
        EXPECT_FALSE(adapter.IsOpen());
    }
    {
        // Deleting an adapter leaves the view where it was, with its own class.
        auto adapter = std::make_unique<CWidgetAdapter>(foreign);
        adapter.reset();
        EXPECT_EQ(SForeignView::GetClass(), GetObjectClass(foreign));
        // One reference is from CreateInstance and one from the superview, so wrapping twice has
        // left none over.
        EXPECT_EQ(2, GetRetainCount(foreign));
        EXPECT_EQ(foreign, static_cast<CView*>(window.Content().GetNativeHandle())->GetSubviews().front());
    }
    // A wrapped view that goes gets its own class back before its own
    // "dealloc" runs, and takes its adapter with it.
    IWidget* wrapped = WrapNativeView(foreign);
    ASSERT_NE(nullptr, wrapped);
    std::vector<std::string> events;
    struct SListener : Core::TIArgCommand<const IEvent&>
    {
        std::vector<std::string>* events;
        void Execute(const IEvent&) override { events->push_back("event"); }
    } listener;
    listener.events = &events;
    wrapped->GetEventsProvider().AddListener(&listener);
    SForeignView::Notes().clear();
    // Leaves the superview's reference as the last one, so that Close ends the view. After Close
    // neither `foreign` nor `wrapped` may be used.
    Release(foreign);
    wrapped->Close();
    // "own class" shows that the adapter's class was taken off before this dealloc ran, "unknown"
    // that the link to the adapter was cut by then.
    EXPECT_EQ((std::vector<std::string>{"own class", "unknown"}), SForeignView::Notes());
    EXPECT_EQ(std::vector<std::string>{"event"}, events) << "the destruction event";
}

TEST(WidgetIterator, WalksTheChildViewsAsWidgets)
{
    CTestWindow window;
    CTestWidget parent;
    parent.SetSize(Core::C2DSize(100, 100));
    ASSERT_TRUE(parent.Create(window.Content()));
    std::unique_ptr<Containers::IIterator<IWidget>> empty(parent.NewChildrenIterator());
    // The cast is for Last and Previous, which are called on the concrete iterator type.
    auto* twoWays = dynamic_cast<CWidgetIterator*>(empty.get());
    // With no children, going to the last one must end up at the end and not on an element.
    twoWays->Last();
    EXPECT_TRUE(empty->IsEnd());

    CTestWidget first;
    ASSERT_TRUE(first.Create(parent));
    CView* foreign = CView::Create(SRect{{0, 0}, {5, 5}});
    parent.View()->AddSubview(foreign);
    // The parent view's reference keeps the view alive, so `foreign` can still be compared below.
    Release(foreign);
    std::unique_ptr<Containers::IIterator<IWidget>> children(parent.NewChildrenIterator());
    // Handles are collected and not widgets, since the second view was made without one and is
    // known here by its handle alone.
    std::vector<void*> seen;
    for (children->First(); !children->IsEnd(); children->Next())
        seen.push_back(children->Get().GetNativeHandle());
    EXPECT_EQ((std::vector<void*>{first.View(), foreign}), seen);
    // The comma expression rewinds first and then reads. A view opened by a widget has to yield
    // that very widget, not a wrapper around its view.
    EXPECT_EQ(&first, &(children->First(), children->Get()));
    children->Next();
    children->Next();
    EXPECT_TRUE(children->IsEnd());
    auto* backwards = dynamic_cast<CWidgetIterator*>(children.get());
    backwards->Last();
    EXPECT_EQ(foreign, backwards->Get().GetNativeHandle());
    // The first step back goes from the foreign view to `first`, the second leaves the range.
    // IsEnd holds before the first child just as it does after the last.
    backwards->Previous();
    backwards->Previous();
    EXPECT_TRUE(backwards->IsEnd());
}

TEST(IsolationWidget, HostsATreeThatDoesNotSeeItsParentsEvents)
{
    CTestWindow window;
    CTestWidget host;
    host.SetSize(Core::C2DSize(200, 150));
    ASSERT_TRUE(host.Create(window.Content()));
    CIsolationWidget isolation;
    isolation.SetPosition(Core::C2DPoint(50, 50));
    isolation.SetSize(Core::C2DSize(100, 80));
    // Opens on a bare view handle and not on the host widget, while widgets created inside it
    // still see the isolation widget as their parent.
    ASSERT_TRUE(isolation.Open(host.GetNativeHandle()));
    CTestWidget inner;
    inner.SetSize(Core::C2DSize(100, 80));
    ASSERT_TRUE(inner.Create(isolation));
    EXPECT_EQ(&isolation, inner.GetParentWidget());
    const Core::C2DPoint screen = inner.GetScreenPosition();
    const Core::C2DPoint origin = window.Content().GetScreenPosition();
    // The inner widget sits at the isolation widget's origin, so its offset within the window is
    // the (50, 50) given above.
    EXPECT_EQ(Core::C2DPoint(50, 50), Core::C2DPoint(screen.x - origin.x, screen.y - origin.y));

    host.m_Calls = {};
    inner.m_Calls = {};
    CInputSource& input = window.Input();
    // The point (10, 10) is in the host but outside the isolated area, which covers 50 to 150
    // across and 50 to 130 down.
    input.MouseDown(CInputSource::LeftButton, CTestWindow::At(10, 10));
    input.MouseUp(CInputSource::LeftButton, CTestWindow::At(10, 10));
    input.KeyDown("x", "x");
    input.MouseMove(CTestWindow::At(11, 11));
    EXPECT_TRUE(inner.m_Calls.names.empty()) << "the host's input stays the host's";
    EXPECT_EQ(
        (std::vector<std::string>{"FocusGained", "LeftDown", "LeftUp", "LeftClick", "KeyDown", "Enter", "Move"}),
        Names(host.m_Calls));

    // Now the press lands in the isolated area, so the inner widget takes the focus and gets the
    // whole click. Its position is (60, 60) less (50, 50), that is (10, 10).
    input.MouseDown(CInputSource::LeftButton, CTestWindow::At(60, 60));
    input.MouseUp(CInputSource::LeftButton, CTestWindow::At(60, 60));
    EXPECT_EQ((std::vector<std::string>{"FocusGained", "LeftDown", "LeftUp", "LeftClick"}), Names(inner.m_Calls));
    EXPECT_EQ(Core::C2DPoint(10, 10), inner.m_Calls.positions.front());
}

} // namespace
} // namespace Orvex::GUI
