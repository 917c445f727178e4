/*
 * Exercises a tree of light widgets against a test host and a test input manager, with no real
 * window. Most checks work by recording: the host collects the invalidated areas that reach it, in
 * its own coordinates, and the drawers count their paints. A test typically builds its tree,
 * clears the host's list, makes one change and compares the whole list, so both the number and the
 * order of notifications count. The drawing tests paint the root onto a canvas and read single
 * pixels instead. Widgets are either owned by their parent or borrowed from the test, and much of
 * the code depends on which of the two applies when something is destroyed.
 */
#include "Orvex/GUI/Core/LightWidget.h"
#include "Orvex/GUI/Core/LightWidgetSearch.h"
#include "Orvex/Graphics/Core/Simple2DRegion.h"

#include "Support/Core/GeometryPrinting.h"
#include "Support/GUI/LightWidgetTesting.h"
#include "Support/Graphics/Canvas.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace Orvex::GUI {
namespace {

using Core::C2DPoint;
using Core::C2DRectangle;
using Core::C2DSize;
using Graphics::CColor;
using Graphics::Testing::Black;
using Graphics::Testing::Blue;
using Graphics::Testing::CCanvas;
using Graphics::Testing::Green;
using Graphics::Testing::Red;
using Testing::CBoxWidget;
using Testing::CTestHost;
using Testing::CTestInputManager;
using Testing::CTestMouseEvent;
using Testing::EHeld;

// Records the rectangles a widget reports through its invalidated-area event.
class CAreaLog : public Core::TIArgCommand<const C2DRectangle&>
{
public:
    explicit CAreaLog(CLightWidget& widget) : m_Widget(widget)
    {
        // The event keeps this object's address until the destructor takes it out again, so a log
        // has to be declared after its widget and so be destroyed before it.
        widget.GetInvalidatedAreaEventProvider().AddListener(*this);
    }
    // A copy would never have been registered, yet its destructor would still try to unregister
    // it.
    CAreaLog(const CAreaLog&) = delete;
    CAreaLog& operator=(const CAreaLog&) = delete;
    ~CAreaLog() override { m_Widget.GetInvalidatedAreaEventProvider().RemoveListener(this); }
    void Execute(const C2DRectangle& area) override { areas.push_back(area); }

    std::vector<C2DRectangle> areas;

private:
    CLightWidget& m_Widget;
};

// Lists the children from first to last, or the other way round. The flag picks both the starting
// call and the step, since mixing them would leave the walk after one child. The caller owns the
// iterator that GetChildren returns, and a new iterator stands at the end until First or Last
// places it.
std::vector<ILightWidget*> ChildrenOf(ILightWidget& widget, bool backwards = false)
{
    std::vector<ILightWidget*> children;
    const std::unique_ptr<Containers::I2WaysIterator<ILightWidget>> walk(widget.GetChildren());
    EXPECT_TRUE(walk->IsEnd());
    for (backwards ? walk->Last() : walk->First(); !walk->IsEnd(); backwards ? walk->Previous() : walk->Next())
        children.push_back(&walk->Get());
    return children;
}

// A root of 100 x 80 hosted by a test host, with its input manager.
class LightWidgetTree : public ::testing::Test
{
protected:
    LightWidgetTree() { root.SetHost(&host, &input); }

    CTestHost host;
    CTestInputManager input;
    // Declared last, so it is destroyed first, while the host and the input manager it points to
    // still exist.
    CBoxWidget root{C2DRectangle(0, 0, 100, 80), Blue};
};

// --- Children and z order ---------------------------------------------------------------------

TEST_F(LightWidgetTree, ChildrenKeepTheirZOrderAndOwnership)
{
    auto* a = new CBoxWidget(C2DRectangle(0, 0, 10, 10));
    // A local like this one dies before the fixture's root, so it must be only borrowed when the
    // test ends, or the root would delete an object on the stack.
    CBoxWidget b(C2DRectangle(10, 0, 10, 10));
    root.AddChild(*a, true);
    // SetParent on the child has the same effect as AddChild on the parent: b ends up last, which
    // is in front.
    b.SetParent(&root, false);
    EXPECT_EQ(ChildrenOf(root), (std::vector<ILightWidget*>{a, &b}));
    EXPECT_EQ(ChildrenOf(root, true), (std::vector<ILightWidget*>{&b, a}));
    EXPECT_EQ(a->GetParent(), &root);
    EXPECT_EQ(a->GetHost(), &host);
    EXPECT_EQ(b.GetInputManager(), &input);

    // Adding a child again only changes its flag: no second entry, no repaint.
    host.invalidated.clear();
    root.AddChild(b, true);
    EXPECT_EQ(ChildrenOf(root).size(), 2u);
    EXPECT_TRUE(host.invalidated.empty());
    // b is a local: take it back borrowed.
    EXPECT_TRUE(root.RemoveChild(b));
    root.AddChild(b, false);

    // Bringing a to the front keeps it owned: destroying the root must free it.
    a->BringToFront();
    EXPECT_EQ(ChildrenOf(root), (std::vector<ILightWidget*>{&b, a}));

    CBoxWidget stranger(C2DRectangle(0, 0, 5, 5));
    EXPECT_FALSE(root.RemoveChild(stranger));
}

TEST_F(LightWidgetTree, RemovingAnOwnedChildHandsItToTheCaller)
{
    auto* child = new CBoxWidget(C2DRectangle(5, 5, 10, 10));
    root.AddChild(*child, true);
    ASSERT_TRUE(root.RemoveChild(*child));
    // The pointer is wrapped only after the removal has succeeded. If it failed, the root would
    // still own the child and both would delete it.
    const std::unique_ptr<CBoxWidget> owned(child);
    EXPECT_EQ(child->GetParent(), nullptr);
    EXPECT_EQ(child->GetHost(), nullptr);
    EXPECT_TRUE(ChildrenOf(root).empty());
}

TEST_F(LightWidgetTree, SetHostTakesAChildOutOfItsParent)
{
    CBoxWidget child(C2DRectangle(5, 5, 10, 10));
    root.AddChild(child, false);
    CTestHost other;
    child.SetHost(&other, nullptr);
    EXPECT_TRUE(ChildrenOf(root).empty());
    EXPECT_EQ(child.GetHost(), &other);
}

TEST_F(LightWidgetTree, PositionsAddUpThroughAncestors)
{
    root.SetPosition(C2DPoint(3, 4));
    CBoxWidget panel(C2DRectangle(10, 20, 40, 30));
    CBoxWidget knob(C2DRectangle(30, 25, 20, 20));
    root.AddChild(panel, false);
    panel.AddChild(knob, false);
    // Each ancestor adds its position, the root's own included: 3 + 10 + 30 = 43 and 4 + 20 + 25 =
    // 49.
    EXPECT_EQ(knob.GetAbsolutePosition(), C2DPoint(43, 49));
    // The knob sticks out of the panel by 10 to the right and 15 at the bottom.
    EXPECT_EQ(knob.GetHostRect(), C2DRectangle(43, 49, 10, 5));

    host.screenPosition = C2DPoint(100, 200);
    // The host's screen position comes on top of the absolute one: 100 + 43 and 200 + 49.
    EXPECT_EQ(knob.GetScreenPosition(), C2DPoint(143, 249));
    // Without a host there is no screen origin, so the point stays as it was; not even the
    // widget's own position of (7, 7) is added.
    CBoxWidget lone(C2DRectangle(7, 7, 5, 5));
    C2DPoint point(1, 2);
    lone.ClientToScreen(point);
    EXPECT_EQ(point, C2DPoint(1, 2));
}

// --- Invalidation ----------------------------------------------------------------------------

TEST_F(LightWidgetTree, InvalidationThatIsDroppedNotifiesNobody)
{
    CBoxWidget child(C2DRectangle(10, 10, 20, 20));
    root.AddChild(child, false);
    CAreaLog log(child);
    host.invalidated.clear();

    child.Invalidate(C2DRectangle(0, 0, 0, 5));
    child.Invalidate(C2DRectangle(0, 0, 5, 0));
    root.SetVisible(false);
    // Hiding the root may itself report an area, which must not be mistaken for one from the
    // child.
    host.invalidated.clear();
    EXPECT_TRUE(child.IsReallyVisible()) << "the parents' flags are not consulted";
    child.Invalidate(C2DRectangle(0, 0, 5, 5));
    EXPECT_TRUE(host.invalidated.empty()) << "a hidden parent stops the area";
    root.SetVisible(true);
    host.invalidated.clear();
    child.SetVisible(false);
    host.invalidated.clear();
    // The step with the hidden parent is judged at the host only. The log starts afresh here, so
    // that it shows what the child's own hidden flag does.
    log.areas.clear();
    child.Invalidate(C2DRectangle(0, 0, 5, 5));
    EXPECT_TRUE(log.areas.empty());
    EXPECT_TRUE(host.invalidated.empty());

    // With no host to reach, the call ends before the widget's own event fires.
    CBoxWidget detached(C2DRectangle(0, 0, 10, 10));
    CAreaLog detachedLog(detached);
    detached.InvalidateAll();
    EXPECT_TRUE(detachedLog.areas.empty());
}

TEST_F(LightWidgetTree, AreasClimbMovedAndClipped)
{
    CBoxWidget panel(C2DRectangle(10, 20, 50, 40));
    CBoxWidget knob(C2DRectangle(40, 30, 20, 20));
    root.AddChild(panel, false);
    panel.AddChild(knob, false);
    CAreaLog knobLog(knob);
    host.invalidated.clear();

    knob.Invalidate(C2DRectangle(2, 3, 4, 5));
    // The knob's corner is at (10 + 40, 20 + 30) = (50, 50) in the host, so the offset (2, 3)
    // becomes (52, 53). The widget's own event keeps the local coordinates.
    EXPECT_EQ(host.invalidated, (std::vector<C2DRectangle>{C2DRectangle(52, 53, 4, 5)}));
    EXPECT_EQ(knobLog.areas, (std::vector<C2DRectangle>{C2DRectangle(2, 3, 4, 5)}));

    host.invalidated.clear();
    knob.InvalidateAll();
    // The panel ends at (60, 60), which leaves 10 x 10 of the knob's 20 x 20.
    EXPECT_EQ(host.invalidated, (std::vector<C2DRectangle>{C2DRectangle(50, 50, 10, 10)})) << "clipped to the panel";
}

// Siblings A (first) and B (last): B covers the full width of A's top half.
struct SSiblingCase
{
    // Becomes the last part of the test's name, so it must be unique and free of spaces and
    // punctuation.
    const char* name;
    bool bOpaque;
    bool bVisible;
    bool bAbove;
    // The area that should reach the host when A invalidates itself completely, in host
    // coordinates.
    C2DRectangle expected;
};

class SiblingCover : public LightWidgetTree, public ::testing::WithParamInterface<SSiblingCase>
{
};

// A spans y 10 to 30 and B spans y 5 to 20. When B hides that part, only y 20 to 30 of A is left,
// giving (10, 20, 40, 10). Because B is wider than A on both sides, the remainder is still one
// rectangle.
TEST_P(SiblingCover, OnlyOpaqueVisibleSiblingsAboveReduceTheArea)
{
    const SSiblingCase& c = GetParam();
    CBoxWidget a(C2DRectangle(10, 10, 40, 20));
    CBoxWidget b(C2DRectangle(5, 5, 50, 15));
    b.drawer.transparent = !c.bOpaque;
    // Z order follows the order of adding, so the child added last lies above.
    if (c.bAbove)
    {
        root.AddChild(a, false);
        root.AddChild(b, false);
    }
    else
    {
        root.AddChild(b, false);
        root.AddChild(a, false);
    }
    b.SetVisible(c.bVisible);
    // Adding and hiding widgets can report areas too; only the call below is to be measured.
    host.invalidated.clear();
    a.InvalidateAll();
    EXPECT_EQ(host.invalidated, (std::vector<C2DRectangle>{c.expected}));
}

std::string SiblingCaseName(const ::testing::TestParamInfo<SSiblingCase>& sibling)
{
    return sibling.param.name;
}

INSTANTIATE_TEST_SUITE_P(
    LightWidget, SiblingCover,
    ::testing::Values(SSiblingCase{"OpaqueAbove", true, true, true, C2DRectangle(10, 20, 40, 10)},
                      SSiblingCase{"TransparentAbove", false, true, true, C2DRectangle(10, 10, 40, 20)},
                      SSiblingCase{"HiddenAbove", true, false, true, C2DRectangle(10, 10, 40, 20)},
                      SSiblingCase{"OpaqueBelow", true, true, false, C2DRectangle(10, 10, 40, 20)}),
    SiblingCaseName);

TEST_F(LightWidgetTree, ATranslucentSiblingDoesNotReduceTheArea)
{
    CBoxWidget a(C2DRectangle(10, 10, 40, 20));
    CBoxWidget b(C2DRectangle(5, 5, 50, 15));
    root.AddChild(a, false);
    root.AddChild(b, false);
    // The geometry is that of the OpaqueAbove case, but A shines through a half-transparent B, so
    // its covered part must be repainted as well.
    b.SetOpacity(0.5f);
    host.invalidated.clear();
    a.InvalidateAll();
    EXPECT_EQ(host.invalidated, (std::vector<C2DRectangle>{C2DRectangle(10, 10, 40, 20)}));
}

TEST_F(LightWidgetTree, TheDrawingDrivesInvalidation)
{
    CBoxWidget child(C2DRectangle(10, 10, 20, 20));
    root.AddChild(child, false);
    host.invalidated.clear();
    // The drawing speaks in its own coordinates, and the widget's position (10, 10) turns (1, 1)
    // into (11, 11).
    child.drawer.AskRedraw(C2DRectangle(1, 1, 2, 2));
    // The widget takes its size from its drawing, so resizing the drawing resizes the widget.
    child.drawer.SetSize(C2DSize(30, 5));
    EXPECT_EQ(child.GetSize(), C2DSize(30, 5));
    EXPECT_EQ(host.invalidated,
              (std::vector<C2DRectangle>{C2DRectangle(11, 11, 2, 2), C2DRectangle(10, 10, 30, 5)}));
}

TEST_F(LightWidgetTree, SettersThatChangeNothingNotifyNothing)
{
    CBoxWidget child(C2DRectangle(10, 10, 20, 20));
    root.AddChild(child, false);
    host.invalidated.clear();
    child.SetVisible(true);
    child.SetPosition(C2DPoint(10, 10));
    child.Move(C2DPoint(0, 0));
    child.SetOpacity(1.0f);
    // NaN is unequal to every number, itself included, so a plain comparison with the old value
    // would take it for a change.
    child.SetOpacity(std::numeric_limits<float>::quiet_NaN());
    EXPECT_TRUE(host.invalidated.empty());

    child.Move(C2DPoint(5, 0));
    // A move reports the old place first, so that what lay beneath is repainted, and then the new
    // one.
    EXPECT_EQ(host.invalidated,
              (std::vector<C2DRectangle>{C2DRectangle(10, 10, 20, 20), C2DRectangle(15, 10, 20, 20)}));
}

// --- Drawing ----------------------------------------------------------------------------------------

class LightWidgetDrawing : public LightWidgetTree
{
protected:
    // Both widgets are members of the fixture and are therefore added as borrowed. They are
    // already constructed when this body runs.
    LightWidgetDrawing()
    {
        root.AddChild(child, false);
        child.AddChild(grandChild, false);
    }

    // A null region paints everything. The canvas is not cleared between calls, so a later paint
    // has to cover what an earlier one left.
    void Paint(const Graphics::ISimple2DRegion* region = nullptr)
    {
        root.GetRecursiveGraphics().Draw(canvas.Surface(), region);
    }

    // The same size as the root. Pixels that nothing has painted read as black.
    CCanvas canvas{100, 80};
    CBoxWidget child{C2DRectangle(10, 10, 40, 30), Red};
    // Sticks out of the child on the right: that part is clipped off.
    CBoxWidget grandChild{C2DRectangle(30, 5, 20, 10), Green};
};

TEST_F(LightWidgetDrawing, ChildrenPaintOverTheirParentClippedToIt)
{
    Paint();
    EXPECT_EQ(canvas.At(5, 5), Blue);
    EXPECT_EQ(canvas.At(10, 10), Red);
    // The child covers x 10 to 49 and y 10 to 39, so this is its last pixel and (50, 40) is
    // already outside.
    EXPECT_EQ(canvas.At(49, 39), Red);
    EXPECT_EQ(canvas.At(50, 40), Blue);
    EXPECT_EQ(canvas.At(40, 15), Green);
    EXPECT_EQ(canvas.At(49, 15), Green);
    EXPECT_EQ(canvas.At(50, 15), Blue) << "the grandchild is clipped to the child";

    child.SetVisible(false);
    Paint();
    EXPECT_EQ(canvas.At(40, 15), Blue);
}

TEST_F(LightWidgetDrawing, ARegionLimitsThePaint)
{
    const Graphics::CSimple2DRegion region(C2DRectangle(0, 0, 20, 20));
    Paint(&region);
    EXPECT_EQ(canvas.At(15, 15), Red);
    // Still black: x 25 lies beyond the region's 20, so not even the root's blue gets there.
    EXPECT_EQ(canvas.At(25, 15), Black);
    EXPECT_EQ(grandChild.drawer.paints, 0) << "the grandchild lies outside the region";
}

TEST_F(LightWidgetDrawing, OpacityGoesThroughTheBufferAsAByte)
{
    struct SCase
    {
        float opacity;
        int expectedRed; // red over blue, blended by the opacity byte
    };
    // 0.5 × 255 + 0.5 = 128.0: the byte 128; 0.999 gives 255 and paints directly.
    for (const SCase& c : {SCase{0.5f, 128}, SCase{0.999f, 255}, SCase{1.0f, 255}})
    {
        SCOPED_TRACE(c.opacity);
        child.SetOpacity(c.opacity);
        Paint();
        // This pixel belongs to the child but not to the grandchild, which starts at x 40, so only
        // red and blue mix here.
        const CColor pixel = canvas.At(20, 30);
        // One step of tolerance allows for rounding in the blend; at 0.5 about 128 red and 127
        // blue are expected.
        EXPECT_NEAR(pixel.red, c.expectedRed, 1);
        EXPECT_NEAR(pixel.blue, 255 - c.expectedRed, 1);
    }
}

TEST_F(LightWidgetDrawing, ABufferedWidgetRepaintsOnlyAfterAnInvalidation)
{
    child.SetBuffered(true);
    Paint();
    EXPECT_EQ(child.drawer.paints, 1);
    EXPECT_EQ(canvas.At(40, 15), Green);
    Paint();
    EXPECT_EQ(child.drawer.paints, 1) << "copied from the buffer";
    EXPECT_EQ(canvas.At(40, 15), Green);

    // The area climbs from the grandchild through the child on its way to the host, and that marks
    // the child's buffer as out of date.
    grandChild.InvalidateAll();
    Paint();
    EXPECT_EQ(child.drawer.paints, 2) << "an invalidation inside makes the buffer dirty";

    // Switching buffering off discards the buffer, so the next paint has to fill a new one
    // although nothing was invalidated.
    child.SetBuffered(false);
    child.SetBuffered(true);
    Paint();
    EXPECT_EQ(child.drawer.paints, 3) << "a new buffer is painted";
    child.drawer.SetSize(C2DSize(30, 30));
    Paint();
    EXPECT_EQ(child.drawer.paints, 4) << "a size change repaints";
}

TEST_F(LightWidgetDrawing, HitTestAsksChildrenThroughTheirDrawings)
{
    root.drawer.hit = false;
    child.drawer.hit = false;
    // The point (40, 15) is the grandchild's first pixel. Root and child both refuse the hit, so
    // the answer can come only from asking further down.
    EXPECT_TRUE(root.GetRecursiveGraphics().HitTest(C2DPoint(40, 15)));
    grandChild.drawer.hit = false;
    EXPECT_FALSE(root.GetRecursiveGraphics().HitTest(C2DPoint(40, 15)));
}

// --- Finding the widget under the mouse --------------------------------------------------------

TEST_F(LightWidgetTree, EdgesAreHalfOpenForSearchAndPoints)
{
    CBoxWidget child(C2DRectangle(10, 20, 30, 40));
    root.AddChild(child, false);
    // Otherwise a point beside the child would find the root instead of nothing.
    root.drawer.hit = false;
    struct SCase
    {
        C2DPoint point;
        bool inside;
    };
    // The child spans x 10 to 39 and y 20 to 59: left and top edges belong to it, right and bottom
    // edges do not. Two widgets side by side therefore never share a point.
    const SCase cases[] = {
        {{10, 20}, true}, {{39, 20}, true},  {{10, 59}, true},  {{39, 59}, true},  {{25, 40}, true},
        {{9, 20}, false}, {{10, 19}, false}, {{40, 20}, false}, {{39, 60}, false}, {{40, 60}, false},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(::testing::PrintToString(c.point));
        EXPECT_EQ(c.point.IsInside(C2DRectangle(10, 20, 30, 40)), c.inside);
        EXPECT_EQ(FindWidgetAt(root, c.point), c.inside ? &child : nullptr);
    }
}

TEST_F(LightWidgetTree, SearchPassesThroughWidgetsThatDoNotTakeTheMouse)
{
    CBoxWidget a(C2DRectangle(10, 10, 40, 40));
    CBoxWidget b(C2DRectangle(30, 30, 40, 40));
    root.AddChild(a, false);
    root.AddChild(b, false);
    // Inside both widgets, with b on top. Each switch of b is turned off alone and restored before
    // the next, which shows that any one of them is enough to let the search fall through to a.
    const C2DPoint overlap(35, 35);
    EXPECT_EQ(FindWidgetAt(root, overlap), &b);
    b.SetHitTestEnabled(false);
    EXPECT_EQ(FindWidgetAt(root, overlap), &a);
    b.SetHitTestEnabled(true);
    b.SetEnabled(false);
    EXPECT_EQ(FindWidgetAt(root, overlap), &a);
    b.SetEnabled(true);
    b.drawer.hit = false;
    EXPECT_EQ(FindWidgetAt(root, overlap), &a);
    b.drawer.hit = true;
    b.SetVisible(false);
    EXPECT_EQ(FindWidgetAt(root, overlap), &a);
    EXPECT_EQ(FindWidgetAt(root, C2DPoint(90, 5)), &root);
    // A host that is not visible ends the search at once, although a would still match.
    host.reallyVisible = false;
    EXPECT_EQ(FindWidgetAt(root, overlap), nullptr);
}

// --- Input, state and focus ------------------------------------------------------------------------

// A widget whose default targets record what the light targets pass on.
class CInputWidget : public CBoxWidget
{
public:
    CInputWidget() : CBoxWidget(C2DRectangle(10, 10, 20, 20)) {}

    IMouseTarget& GetDefaultMouseTarget() override { return mouse; }

    class CMouse : public CMouseTarget
    {
    public:
        CMouse() : CMouseTarget(nullptr) {}
        void OnLeftButtonDown(const IMouseEvent& event) override { positions.push_back(event.GetPosition()); }
        std::vector<C2DPoint> positions;
    } mouse;
};

TEST_F(LightWidgetTree, StateFollowsEnablingMouseAndFocus)
{
    CInputWidget widget;
    root.AddChild(widget, false);
    // Reads the state anew at each call, so the checks see the effect of the step just before
    // them.
    auto state = [&] { return widget.GetState().GetValue(); };
    EXPECT_EQ(state(), IWidgetBase::NormalState);

    const CTestMouseEvent press(C2DPoint(3, 4), true);
    widget.GetMouseTarget().OnLeftButtonDown(press);
    EXPECT_EQ(widget.mouse.positions, (std::vector<C2DPoint>{C2DPoint(3, 4)}));
    EXPECT_TRUE(widget.HasFocus()) << "a press takes the focus even when it is not accepted";
    widget.GetMouseTarget().OnLeftButtonUp(CTestMouseEvent(C2DPoint(3, 4)));
    EXPECT_TRUE(widget.IsMouseOver());
    // Being under the mouse shows ahead of having the focus: the widget still holds the focus from
    // the press, and it appears as the state once the mouse leaves.
    EXPECT_EQ(state(), IWidgetBase::MouseOverState);

    widget.GetMouseTarget().OnMouseLeave(Private::CDummyEvent());
    EXPECT_EQ(state(), IWidgetBase::FocusedState);
    widget.SetEnabled(false);
    EXPECT_EQ(state(), IWidgetBase::DisabledState);
    widget.SetEnabled(true);
    widget.SetFocus(false);
    EXPECT_EQ(input.GetFocus(), nullptr);
    EXPECT_EQ(state(), IWidgetBase::NormalState);

    widget.GetMouseTarget().OnMouseEnter(CTestMouseEvent(C2DPoint(1, 1)));
    EXPECT_FALSE(widget.HasFocus()) << "entering does not take the focus when it is not accepted";
    widget.SetAcceptsFocus(true);
    EXPECT_TRUE(widget.HasFocus()) << "accepting it with the mouse over takes it";
}

// --- Leaving the tree and destruction ----------------------------------------------------------------

ILightWidget* GetHeld(CTestInputManager& input, EHeld held)
{
    switch (held)
    {
    case EHeld::Focus:
        return input.GetFocus();
    case EHeld::Capture:
        return input.GetCapture();
    default:
        return input.hover;
    }
}

void Hold(CTestInputManager& input, EHeld held, ILightWidget* widget)
{
    switch (held)
    {
    case EHeld::Focus:
        input.SetFocus(widget);
        break;
    case EHeld::Capture:
        input.SetCapture(widget);
        break;
    default:
        input.hover = widget;
        break;
    }
}

class HeldWidget : public LightWidgetTree, public ::testing::WithParamInterface<EHeld>
{
};

// The widgets are owned by their parents and deleted directly. The destructor must take them out
// of the parent's list, or the parent would delete them a second time.
TEST_P(HeldWidget, DestroyingItLeavesTheParentAndTheInputManager)
{
    auto* panel = new CBoxWidget(C2DRectangle(10, 10, 50, 50));
    auto* knob = new CBoxWidget(C2DRectangle(5, 5, 10, 10));
    root.AddChild(*panel, true);
    panel->AddChild(*knob, true);
    Hold(input, GetParam(), knob);
    host.invalidated.clear();

    delete knob;
    EXPECT_EQ(GetHeld(input, GetParam()), nullptr);
    EXPECT_TRUE(ChildrenOf(*panel).empty());
    // The vacated place is still reported: 10 + 5 = 15 in both directions.
    EXPECT_EQ(host.invalidated, (std::vector<C2DRectangle>{C2DRectangle(15, 15, 10, 10)}));

    // The same for a widget inside a destroyed one.
    knob = new CBoxWidget(C2DRectangle(5, 5, 10, 10));
    panel->AddChild(*knob, true);
    Hold(input, GetParam(), knob);
    // The panel deletes the knob it owns, so the input manager must drop a widget that was never
    // deleted by name.
    delete panel;
    EXPECT_EQ(GetHeld(input, GetParam()), nullptr);
    EXPECT_TRUE(ChildrenOf(root).empty());
}

TEST_P(HeldWidget, ABorrowedWidgetTakenOutIsForgotten)
{
    CBoxWidget panel(C2DRectangle(10, 10, 50, 50));
    auto knob = std::make_unique<CBoxWidget>(C2DRectangle(5, 5, 10, 10));
    root.AddChild(panel, false);
    panel.AddChild(*knob, false);
    Hold(input, GetParam(), knob.get());
    // The knob is not the widget being removed but sits inside it; the input manager has to let go
    // of the whole subtree.
    root.RemoveChild(panel);
    EXPECT_EQ(GetHeld(input, GetParam()), nullptr);
    knob.reset();

    knob = std::make_unique<CBoxWidget>(C2DRectangle(5, 5, 10, 10));
    root.AddChild(*knob, false);
    Hold(input, GetParam(), knob.get());
    root.RemoveAllChildren();
    EXPECT_EQ(GetHeld(input, GetParam()), nullptr);
    // The knob was borrowed, so removing it has not destroyed it and it can still be asked.
    EXPECT_EQ(knob->GetParent(), nullptr);
}

TEST_P(HeldWidget, BringingToFrontKeepsIt)
{
    CBoxWidget a(C2DRectangle(0, 0, 10, 10));
    CBoxWidget b(C2DRectangle(0, 0, 10, 10));
    root.AddChild(a, false);
    root.AddChild(b, false);
    Hold(input, GetParam(), &a);
    // Taking a out and adding it again would lose the held pointer, as a removal does, so the
    // reordering must keep it.
    a.BringToFront();
    EXPECT_EQ(GetHeld(input, GetParam()), &a);
    // The widget is a local and dies before the input manager does.
    Hold(input, GetParam(), nullptr);
}

std::string HeldName(const ::testing::TestParamInfo<EHeld>& held)
{
    switch (held.param)
    {
    case EHeld::Focus:
        return "Focus";
    case EHeld::Capture:
        return "Capture";
    default:
        return "Hover";
    }
}

// Three tests with three values each make nine runs.
INSTANTIATE_TEST_SUITE_P(LightWidget, HeldWidget, ::testing::Values(EHeld::Focus, EHeld::Capture, EHeld::Hover),
                         HeldName);

} // namespace
} // namespace Orvex::GUI
