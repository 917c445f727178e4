/*
 * Checks views by themselves, without a real window: the order and ownership of subviews, the
 * conversion of points, hit testing, and the record of what needs drawing. Views count references,
 * one for the creator and one for the superview, so each test releases the views it made. A view
 * class made at run time answers YES to isFlipped, so that points are converted through views
 * whose y runs down as well as up.
 */
#include "Platform/Objects/Message.h"
#include "Platform/Views/View.h"
#include "Support/Platform/TestRects.h"

#include <gtest/gtest.h>

#include <vector>

namespace Platform::Views {
namespace {

using namespace Objects;

BOOL AnswerYes(id, SEL)
{
    return YES;
}

// A view class that answers YES to "isFlipped".
Class FlippedViewClass()
{
    static const Class cls = [] {
        Class made = AllocateClassPair(CView::GetClass(), "ViewTest_Flipped");
        AddTypedMethod(made, RegisterSelector("isFlipped"), &AnswerYes);
        RegisterClassPair(made);
        return made;
    }();
    return cls;
}

// Does by hand what CView::Create does for plain views, as the class is known only at run time;
// the caller owns the view.
CView* CreateFlipped(const SRect& frame)
{
    CView* view = static_cast<CView*>(CreateInstance(FlippedViewClass()));
    view->InitWithFrame(frame);
    return view;
}

TEST(View, SubviewsAreHeldInOrderAndLeaveTheirSuperviewWhenMoved)
{
    CView* parent = CView::Create(Rect(0, 0, 100, 100));
    CView* other = CView::Create(Rect(0, 0, 100, 100));
    CView* a = CView::Create(Rect(0, 0, 10, 10));
    CView* b = CView::Create(Rect(0, 0, 10, 10));
    CView* c = CView::Create(Rect(0, 0, 10, 10));
    // A plain object serves as the window, as only its pointer is compared.
    id window = CObject::Create();
    parent->SetWindow(window);
    parent->AddSubview(a);
    parent->AddSubview(b);
    // Subviews are listed from back to front, so below b means just before it.
    parent->AddSubview(c, CView::Below, b);
    EXPECT_EQ((std::vector<CView*>{a, c, b}), parent->GetSubviews());
    // Without a sibling, Above means in front of all the others and Below behind them; a view
    // already in the list is moved, not listed twice.
    parent->AddSubview(a, CView::Above, nullptr);
    EXPECT_EQ((std::vector<CView*>{c, b, a}), parent->GetSubviews());
    parent->AddSubview(b, CView::Below, nullptr);
    EXPECT_EQ((std::vector<CView*>{b, c, a}), parent->GetSubviews());
    // One reference from Create and one from the parent; moving within the list has left no extra
    // one.
    EXPECT_EQ(2, GetRetainCount(a));
    EXPECT_EQ(parent, a->GetSuperview());
    EXPECT_EQ(window, a->GetWindow());

    // The new superview has no window, so the view loses its own along with its old place.
    other->AddSubview(a);
    EXPECT_EQ((std::vector<CView*>{b, c}), parent->GetSubviews());
    EXPECT_EQ(other, a->GetSuperview());
    EXPECT_EQ(nullptr, a->GetWindow());
    EXPECT_EQ(2, GetRetainCount(a));
    a->RemoveFromSuperview();
    EXPECT_EQ(1, GetRetainCount(a));
    EXPECT_EQ(nullptr, a->GetSuperview());

    b->AddSubview(parent); // would make a loop
    EXPECT_TRUE(b->GetSubviews().empty());
    parent->AddSubview(parent);
    EXPECT_EQ(2u, parent->GetSubviews().size());

    Release(a);
    Release(other);
    // The parent's reference keeps b alive, so its count can still be read after this.
    Release(b);
    Release(c);
    EXPECT_EQ(1, GetRetainCount(b)) << "still held by its superview";
    Release(parent);
    Release(window);
}

TEST(View, PointsConvertThroughFlippedAndUnflippedViews)
{
    // Base (not flipped) > unflipped root 200 high at (10, 20) > flipped
    // child 100 high at (5, 50) > unflipped grandchild 40 high at (0, 10).
    CView* root = CView::Create(Rect(10, 20, 300, 200));
    CView* child = CreateFlipped(Rect(5, 50, 150, 100));
    CView* grandchild = CView::Create(Rect(0, 10, 60, 40));
    root->AddSubview(child);
    child->AddSubview(grandchild);
    EXPECT_TRUE(child->IsFlipped());
    EXPECT_FALSE(root->IsFlipped());

    struct SCase
    {
        CView* view;
        SPoint local;
        SPoint base;
    };
    // The child covers y 50 to 150 of the root, so its top is at base 20 + 150 = 170, and 100 down
    // from there is 70. The grandchild begins 10 below that top and is 40 high; its y runs up, so
    // its local 0 is 50 down, at 120, and its local 40 at 160.
    const SCase cases[] = {
        {root, {0, 0}, {10, 20}},
        {child, {0, 0}, {15, 170}}, // the child's top-left corner
        {child, {0, 100}, {15, 70}},
        {grandchild, {0, 0}, {15, 120}}, // its bottom-left corner, 50 below the child's top
        {grandchild, {0, 40}, {15, 160}},
    };
    for (const SCase& item : cases)
    {
        const SPoint base = item.view->ConvertPointToView(item.local, nullptr);
        EXPECT_FLOAT_EQ(item.base.x, base.x);
        EXPECT_FLOAT_EQ(item.base.y, base.y);
        const SPoint back = item.view->ConvertPointFromView(item.base, nullptr);
        EXPECT_FLOAT_EQ(item.local.x, back.x);
        EXPECT_FLOAT_EQ(item.local.y, back.y);
    }
    // The grandchild's top edge, 40 up in its own coordinates, is the y of 10 of its frame in the
    // flipped child.
    const SPoint inChild = child->ConvertPointFromView(SPoint{0, 40}, grandchild);
    EXPECT_FLOAT_EQ(0.0f, inChild.x);
    EXPECT_FLOAT_EQ(10.0f, inChild.y);
    Release(grandchild);
    Release(child);
    Release(root);
}

TEST(View, HitTestingFindsTheFrontMostShownView)
{
    CView* root = CView::Create(Rect(0, 0, 100, 100));
    CView* back = CView::Create(Rect(0, 0, 50, 50));
    CView* front = CView::Create(Rect(25, 25, 50, 50));
    root->AddSubview(back);
    root->AddSubview(front);
    // Both frames hold (30, 30), and the view added later lies in front.
    EXPECT_EQ(front, root->HitTest(SPoint{30, 30}));
    EXPECT_EQ(back, root->HitTest(SPoint{10, 10}));
    EXPECT_EQ(root, root->HitTest(SPoint{90, 10}));
    EXPECT_EQ(nullptr, root->HitTest(SPoint{100, 10})) << "the right edge is outside";

    front->SetHidden(true);
    EXPECT_EQ(back, root->HitTest(SPoint{30, 30}));
    EXPECT_TRUE(front->IsHiddenOrHasHiddenAncestor());
    front->SetHidden(false);
    // Only the ancestor's flag is set: the front view's own stays clear, yet nothing in the tree
    // can be hit.
    root->SetHidden(true);
    EXPECT_TRUE(front->IsHiddenOrHasHiddenAncestor());
    EXPECT_FALSE(front->IsHidden());
    EXPECT_EQ(nullptr, root->HitTest(SPoint{30, 30}));
    Release(back);
    Release(front);
    Release(root);
}

TEST(View, MarksForDrawingAreRecordedUntilCleared)
{
    CView* view = CView::Create(Rect(5, 5, 40, 30));
    EXPECT_TRUE(view->GetRectsNeedingDisplay().empty());
    view->SetNeedsDisplayInRect(Rect(1, 2, 3, 4));
    view->SetNeedsDisplayInRect(Rect(5, 6, 7, 8));
    ASSERT_EQ(2u, view->GetRectsNeedingDisplay().size());
    EXPECT_FLOAT_EQ(5.0f, view->GetRectsNeedingDisplay()[1].origin.x);
    // Marking the whole view replaces the two single marks by its bounds, which begin at 0 and not
    // at the frame's 5.
    view->SetNeedsDisplay(true);
    ASSERT_EQ(1u, view->GetRectsNeedingDisplay().size());
    EXPECT_FLOAT_EQ(40.0f, view->GetRectsNeedingDisplay()[0].size.width);
    EXPECT_FLOAT_EQ(0.0f, view->GetRectsNeedingDisplay()[0].origin.x);
    view->SetNeedsDisplay(false);
    EXPECT_TRUE(view->GetRectsNeedingDisplay().empty());
    Release(view);
}

} // namespace
} // namespace Platform::Views
