/*
 * Carries out the framework's view operations on desktop views: queries, focus, drawing requests,
 * stacking, geometry and reparenting. Handles are narrowed with AsNSView first, so one that is no
 * view gives a neutral answer or no action. Geometry passes through the coordinate helpers, which
 * convert between framework coordinates and those of a given view. A window's content view is a
 * special case: it has no parent or position here, and resizing it resizes the window.
 */
#include "Orvex/GUI/Core/Private/OSXViews.h"

#include "Orvex/GUI/Core/Private/AutoreleasePool.h"
#include "Orvex/GUI/Core/Private/OSXCoordinates.h"
#include "Orvex/GUI/Core/Private/OSXNativeCasts.h"
#include "Orvex/GUI/Core/Private/OSXWidgetObjects.h"
#include "Orvex/GUI/Core/Private/OSXWindows.h"
#include "Platform/Objects/Message.h"
#include "Platform/Views/View.h"
#include "Platform/Windows/Window.h"

#include <algorithm>
#include <vector>

namespace Orvex::GUI::OSXGUIUtils {

using namespace Platform::Objects;
using Platform::Views::CView;
using Platform::Windows::CWindow;

namespace {

bool IsContentView(const CView& view)
{
    const CWindow* window = AsNSWindow(view.GetWindow());
    // The content view does have a superview, AppKit's own frame view, so a null superview cannot
    // identify it.
    return window != nullptr && window->GetContentView() == &view;
}

// Takes the view out of its superview and puts it back in front of `sibling`
// (of every subview for null).
void PlaceInFront(CView& view, CView* sibling)
{
    CView* superview = view.GetSuperview();
    // The superview may hold the only reference; without this one, removal could free the view
    // before it is added again.
    Retain(&view);
    view.RemoveFromSuperview();
    if (superview != nullptr)
        superview->AddSubview(&view, CView::Above, sibling);
    Release(&view);
}

} // namespace

id GetViewWindow(id view)
{
    const CView* checked = AsNSView(view);
    return checked != nullptr ? checked->GetWindow() : nullptr;
}

id GetParentView(id view)
{
    const CView* checked = AsNSView(view);
    if (checked == nullptr || IsContentView(*checked))
        return nullptr;
    return checked->GetSuperview();
}

bool IsViewOpaque(id view)
{
    CView* checked = AsNSView(view);
    return checked != nullptr && checked->IsOpaque();
}

bool IsViewShown(id view)
{
    const CView* checked = AsNSView(view);
    return checked != nullptr && !checked->IsHiddenOrHasHiddenAncestor();
}

bool ViewHasFocus(id view)
{
    const CView* checked = AsNSView(view);
    CWindow* window = checked != nullptr ? AsNSWindow(checked->GetWindow()) : nullptr;
    // A view can be first responder in a window that is not key; keystrokes go elsewhere then, so
    // it does not count as focused.
    return window != nullptr && window->GetFirstResponder() == checked && window->IsKeyWindow();
}

void SetViewFocus(id view)
{
    const CView* checked = AsNSView(view);
    CWindow* window = checked != nullptr ? AsNSWindow(checked->GetWindow()) : nullptr;
    if (window == nullptr)
        return;
    window->MakeFirstResponder(view);
    window->MakeKeyWindow();
}

void ClearWindowFirstResponder(id view)
{
    const CView* checked = AsNSView(view);
    // Takes the focus from whichever view in the window has it, not just from this one.
    if (CWindow* window = checked != nullptr ? AsNSWindow(checked->GetWindow()) : nullptr)
        window->MakeFirstResponder(nullptr);
}

void SetViewEnabled(id view, bool enabled)
{
    SEL setEnabled = RegisterSelector("setEnabled:");
    // Plain views lack this method, which belongs to controls, and sending it to them would raise
    // an exception.
    if (AsNSView(view) != nullptr && RespondsToSelector(view, setEnabled))
        Send<void(BOOL)>(view, setEnabled, enabled ? YES : NO);
}

void SetViewVisible(id view, bool visible)
{
    if (CView* checked = AsNSView(view))
        checked->SetHidden(!visible);
}

void InvalidateView(id view)
{
    if (CView* checked = AsNSView(view))
        checked->SetNeedsDisplay(true);
}

void InvalidateViewRect(id view, const Core::C2DRectangle& rectangle)
{
    if (CView* checked = AsNSView(view))
        checked->SetNeedsDisplayInRect(RectToView(view, rectangle));
}

bool ViewHitTest(id view, const Core::C2DPoint& point)
{
    CView* checked = AsNSView(view);
    if (checked == nullptr)
        return false;
    // "hitTest:" takes the point in the superview's coordinates.
    const SPoint inSuperview = checked->ConvertPointToView(PointToView(view, point), checked->GetSuperview());
    // A hit on a subview counts as well, since the test accepts whatever view is found.
    return checked->HitTest(inSuperview) != nullptr;
}

void MoveView(id view, const Core::C2DPoint& offset)
{
    CView* checked = AsNSView(view);
    if (checked == nullptr || offset == Core::C2DPoint(0, 0))
        return;
    // Framework y grows downward and desktop y upward, hence the minus: origin (10, 200) moved by
    // (5, 20) becomes (15, 180).
    const SPoint origin = checked->GetFrame().origin;
    checked->SetFrameOrigin(
        SPoint{origin.x + static_cast<float>(offset.x), origin.y - static_cast<float>(offset.y)});
    checked->SetNeedsDisplay(true);
}

void BringViewToFront(id view)
{
    if (CView* checked = AsNSView(view))
        PlaceInFront(*checked, nullptr);
}

void PlaceViewAbove(id view, id sibling)
{
    // A sibling that is no view becomes null, which puts the view in front of all subviews.
    if (CView* checked = AsNSView(view))
        PlaceInFront(*checked, AsNSView(sibling));
}

void RemoveViewFromSuperview(id view)
{
    CAutoreleasePool pool;
    if (CView* checked = AsNSView(view))
        checked->RemoveFromSuperview();
}

Core::C2DSize GetViewSize(id view)
{
    const CView* checked = AsNSView(view);
    if (checked == nullptr)
        return Core::C2DSize(0, 0);
    const SSize size = checked->GetFrame().size;
    return Core::C2DSize(RoundToInt(size.width), RoundToInt(size.height));
}

Core::C2DRectangle GetViewClientRect(id view)
{
    return Core::C2DRectangle(Core::C2DPoint(0, 0), GetViewSize(view));
}

Core::C2DPoint GetViewPosition(id view)
{
    const CView* checked = AsNSView(view);
    if (checked == nullptr || IsContentView(*checked))
        return Core::C2DPoint(0, 0);
    const Core::C2DRectangle inSuperview = RectFromView(checked->GetSuperview(), checked->GetFrame());
    return Core::C2DPoint(inSuperview.x, inSuperview.y);
}

void SetViewPosition(id view, const Core::C2DPoint& position)
{
    CView* checked = AsNSView(view);
    if (checked == nullptr || IsContentView(*checked))
        return;
    // Setting the frame needs a size too, so the current one, rounded to whole pixels, is passed
    // along.
    checked->SetFrame(RectToView(checked->GetSuperview(), Core::C2DRectangle(position, GetViewSize(view))));
    checked->SetNeedsDisplay(true);
}

void SetViewSize(id view, const Core::C2DSize& size)
{
    CView* checked = AsNSView(view);
    if (checked == nullptr)
        return;
    // Both tops must be taken before the resize, while the frame still has its old height. Heights
    // 0 and 1 both give a top of 0.
    const int newTop = std::max(size.height - 1, 0);
    const float oldTop = std::max(checked->GetFrame().size.height - 1.0f, 0.0f);

    if (IsContentView(*checked))
    {
        // The window takes the difference between its frame and its content.
        const Core::C2DSize frame = GetWindowSize(checked->GetWindow());
        const SSize content = checked->GetFrame().size;
        // Adds the window's border and title bar to the wanted size: with a 400 × 322 window
        // around 400 × 300 content, asking for 500 × 350 sets the window to 500 × 372.
        SetWindowSize(checked->GetWindow(),
                      Core::C2DSize(TruncateToInt(static_cast<float>(size.width + frame.width) - content.width),
                                    TruncateToInt(static_cast<float>(size.height + frame.height) - content.height)));
    }
    else
    {
        const SRect frame = RectToView(checked->GetSuperview(), Core::C2DRectangle(GetViewPosition(view), size));
        SEL shouldNotMove = RegisterSelector("vlmExtShouldNotMoveWhileResize");
        // Only a view that has this method and answers NO gets the whole frame, which keeps its
        // framework position. Others keep their desktop origin and change size alone.
        if (RespondsToSelector(view, shouldNotMove) && Send<BOOL()>(view, shouldNotMove) == NO)
            checked->SetFrame(frame);
        else
            checked->SetFrameSize(frame.size);
    }

    // Flipped views already measure from the top, and views with a framework widget are left out.
    if (!checked->IsFlipped() && GetWidgetBaseFromView(view) == nullptr && !checked->GetSubviews().empty())
    {
        // Keep the subviews' distance to the top edge.
        const float moved = static_cast<float>(TruncateToInt(static_cast<float>(newTop) - oldTop));
        // Loops over a copy, so a change to the view's own list during the moves cannot invalidate
        // the iteration.
        const std::vector<CView*> subviews = checked->GetSubviews();
        for (CView* subview : subviews)
        {
            const SPoint origin = subview->GetFrame().origin;
            subview->SetFrameOrigin(SPoint{origin.x, origin.y + moved});
            subview->SetNeedsDisplay(true);
        }
    }
    checked->SetNeedsDisplay(true);
}

void SetViewParent(id view, id parent)
{
    CView* checked = AsNSView(view);
    if (checked == nullptr)
        return;
    // Read before the move, because the position is relative to the old superview; it is applied
    // again below, once the new superview can convert it.
    const Core::C2DPoint position = GetViewPosition(view);
    // Without a parent view the view would only leave its superview, which
    // may free it.
    CView* newParent = AsNSView(parent);
    if (newParent == nullptr || checked->GetSuperview() == newParent)
        return;
    // Keeps the view alive between leaving the old superview and joining the new one.
    Retain(view);
    checked->RemoveFromSuperview();
    newParent->AddSubview(checked);
    Release(view);
    SetViewPosition(view, position);
    checked->SetNeedsDisplay(true);
    newParent->SetNeedsDisplay(true);
}

} // namespace Orvex::GUI::OSXGUIUtils
