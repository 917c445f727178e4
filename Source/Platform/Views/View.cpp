/*
 * Keeps a tree of rectangles in which a superview owns its subviews, and works out hits,
 * coordinate conversions and what needs drawing. Behaviour that a run-time class may override goes
 * out as a message to the view itself, and the functions registered with the class give the
 * default answers. Conversions climb from a view to the base coordinates and descend again, asking
 * the views on the way whether they are flipped. Superview pointers, subview lists, windows and
 * reference counts must change together, so changes to the tree belong in AddSubview and
 * RemoveFromSuperview.
 */
#include "Platform/Views/View.h"

#include "Platform/Objects/DesktopClassFactory.h"
#include "Platform/Objects/Message.h"
#include "Platform/Objects/NotificationCenter.h"
#include "Platform/Views/TrackingArea.h"

#include <algorithm>
#include <cmath>

namespace Platform::Views {

using namespace Objects;

const char* const ViewFrameDidChangeNotification = "NSViewFrameDidChangeNotification";

namespace {

BOOL AnswerNo(id, SEL)
{
    return NO;
}

BOOL AnswerYes(id, SEL)
{
    return YES;
}

void DrawNothing(id, SEL, SRect)
{
}

void DoNothing(id, SEL)
{
}

// A view that has no use for the wheel hands it up, so that the scroll view
// around it scrolls.
void PassScrollWheelUp(id self, SEL selector, id event)
{
    if (IsKindOfClass(self, CView::GetClass()))
        Send<void(id)>(static_cast<CView*>(self)->GetSuperview(), selector, event);
}

// A view that takes the keyboard focus is in its window's key-view loop, as
// on the desktop.
BOOL AnswerAcceptsFirstResponder(id self, SEL)
{
    // Asks by message instead of answering NO, so a class that overrides only
    // "acceptsFirstResponder" gets a matching key-view answer.
    return Send<BOOL()>(self, RegisterSelector("acceptsFirstResponder"));
}

// A key that no view took goes to the superview, and from the top view to its
// window, as the desktop's responder chain hands it on: a window acts on the
// keys that move through it (Tab) or close it (Escape).
void PassKeyDownOn(id self, SEL selector, id event)
{
    if (!IsKindOfClass(self, CView::GetClass()))
        return;
    CView* view = static_cast<CView*>(self);
    // Only a view without a superview addresses the window; the others hand the event one step up,
    // where an override may take it.
    id next = view->GetSuperview() != nullptr ? view->GetSuperview() : view->GetWindow();
    Send<void(id)>(next, selector, event);
}

bool SameRect(const SRect& a, const SRect& b)
{
    return a.origin.x == b.origin.x && a.origin.y == b.origin.y && a.size.width == b.size.width &&
           a.size.height == b.size.height;
}

// A rectangle through a conversion of points: the box of its two corners,
// which a flip swaps.
template <class Convert>
SRect ConvertCorners(const SRect& rect, Convert convert)
{
    // With a flip over a height of 50, y 0 to 10 maps to 50 and 40; the minimum and the absolute
    // difference give y 40 and height 10.
    const SPoint a = convert(rect.origin);
    const SPoint b = convert(SPoint{rect.origin.x + rect.size.width, rect.origin.y + rect.size.height});
    return SRect{{std::min(a.x, b.x), std::min(a.y, b.y)}, {std::abs(b.x - a.x), std::abs(b.y - a.y)}};
}

} // namespace

// Recurses through the "hitTest:" message, so an override in a subview is honoured. A level tests
// its own frame before it descends, so the part of a subview that sticks out of its superview's
// frame is not hit.
id CView::HitTestImplementation(id self, SEL, SPoint point)
{
    if (!IsKindOfClass(self, GetClass()))
        return nullptr;
    CView* view = static_cast<CView*>(self);
    if (view->m_Hidden || !RectContainsPoint(view->m_Frame, point))
        return nullptr;
    const SPoint local = view->FromSuperview(point);
    // Subviews are stored back to front, so the reversed copy tries the frontmost first; being a
    // copy, it keeps the iteration valid if an override changes the subview list.
    const std::vector<CView*> frontToBack(view->m_Subviews.rbegin(), view->m_Subviews.rend());
    for (CView* subview : frontToBack)
        if (CView* hit = subview->HitTest(local))
            return hit;
    return self;
}

Class CView::GetClass()
{
    static const Class cls = CDesktopClassFactory::Create<CView>(CObject::GetRootClass(), "NSView",
                                                                 {{"isFlipped", &AnswerNo},
                                                                  {"isOpaque", &AnswerNo},
                                                                  {"hitTest:", &HitTestImplementation},
                                                                  {"acceptsFirstResponder", &AnswerNo},
                                                                  {"becomeFirstResponder", &AnswerYes},
                                                                  {"resignFirstResponder", &AnswerYes},
                                                                  {"canBecomeKeyView", &AnswerAcceptsFirstResponder},
                                                                  {"drawRect:", &DrawNothing},
                                                                  {"viewDidHide", &DoNothing},
                                                                  {"viewDidUnhide", &DoNothing},
                                                                  {"scrollWheel:", &PassScrollWheelUp},
                                                                  {"keyDown:", &PassKeyDownOn}});
    return cls;
}

CView* CView::Create(const SRect& frame)
{
    CView* view = static_cast<CView*>(CreateInstance(GetClass()));
    view->InitWithFrame(frame);
    return view;
}

void CView::InitWithFrame(const SRect& frame)
{
    m_Frame = frame;
}

CView::~CView()
{
    // Takes the view out of the notification center, which could otherwise go on naming a
    // destroyed observer.
    Objects::CNotificationCenter::GetDefaultCenter().RemoveObserver(this);
    for (CTrackingArea* area : m_TrackingAreas)
        Release(area);
    for (CView* subview : m_Subviews)
    {
        // A subview may outlive this view through another reference, so its back pointer and
        // window are cleared before the release.
        subview->m_Superview = nullptr;
        subview->SetWindow(nullptr);
        Release(subview);
    }
}

void CView::SetFrame(const SRect& frame)
{
    const SRect previous = m_Frame;
    m_Frame = frame;
    // Runs after the new frame is stored, so an observer that calls GetFrame sees the new value;
    // the old one is passed along for the comparison.
    FrameChanged(previous);
}

void CView::SetFrameOrigin(SPoint origin)
{
    SetFrame(SRect{origin, m_Frame.size});
}

void CView::SetFrameSize(SSize size)
{
    SetFrame(SRect{m_Frame.origin, size});
}

void CView::FrameChanged(const SRect& previous)
{
    if (m_PostsFrameChanged && !SameRect(previous, m_Frame))
        CNotificationCenter::GetDefaultCenter().PostNotification(ViewFrameDidChangeNotification, this);
}

SRect CView::GetVisibleRect()
{
    SRect visible = GetBounds();
    // The bounds of each ancestor are brought into this view's coordinates and intersected: for a
    // view 100 wide at x 80 in a superview 120 wide, x 0 to 40 is left. The walk ends early once
    // nothing remains.
    for (CView* ancestor = m_Superview; ancestor != nullptr && !IsEmptyRect(visible);
         ancestor = ancestor->m_Superview)
        visible = IntersectRects(visible, ConvertRectFromView(ancestor->GetBounds(), ancestor));
    return IsEmptyRect(visible) ? SRect{{0.0f, 0.0f}, {0.0f, 0.0f}} : visible;
}

bool CView::IsFlipped()
{
    return Send<BOOL()>(this, RegisterSelector("isFlipped")) != NO;
}

bool CView::IsOpaque()
{
    return Send<BOOL()>(this, RegisterSelector("isOpaque")) != NO;
}

CView* CView::HitTest(SPoint point)
{
    id hit = Send<id(SPoint)>(this, RegisterSelector("hitTest:"), point);
    return IsKindOfClass(hit, GetClass()) ? static_cast<CView*>(hit) : nullptr;
}

bool CView::CanBecomeKeyView()
{
    return Send<BOOL()>(this, RegisterSelector("canBecomeKeyView")) != NO;
}

void CView::AddTrackingArea(CTrackingArea* area)
{
    if (area == nullptr || std::find(m_TrackingAreas.begin(), m_TrackingAreas.end(), area) != m_TrackingAreas.end())
        return;
    Retain(area);
    m_TrackingAreas.push_back(area);
}

void CView::RemoveTrackingArea(CTrackingArea* area)
{
    const auto found = std::find(m_TrackingAreas.begin(), m_TrackingAreas.end(), area);
    if (found == m_TrackingAreas.end())
        return;
    m_TrackingAreas.erase(found);
    Release(area);
}

void CView::DisplayIfNeeded()
{
    Send<void()>(m_Window, RegisterSelector("displayIfNeeded"));
}

void CView::DrawRect(const SRect& rect)
{
    Send<void(SRect)>(this, RegisterSelector("drawRect:"), rect);
}

void CView::AddSubview(CView* view)
{
    AddSubview(view, Above, nullptr);
}

void CView::AddSubview(CView* view, EPlace place, CView* sibling)
{
    // Adding a view that holds this one would close a cycle, and upward walks such as ToBase would
    // not end. HasAncestor starts at the superview, so the view itself needs its own test.
    if (view == nullptr || view == this || HasAncestor(view))
        return;
    // Must come before RemoveFromSuperview, whose release could otherwise free the view; this
    // reference is then the one the new superview holds.
    Retain(view);
    view->RemoveFromSuperview();
    // Looked up only after the removal, which changes this very list when a view is reordered
    // among its siblings. With subviews A, B, C, placing A above B first leaves B, C and then
    // gives B, A, C.
    auto position = std::find(m_Subviews.begin(), m_Subviews.end(), sibling);
    if (position == m_Subviews.end())
        position = place == Above ? m_Subviews.end() : m_Subviews.begin();
    else if (place == Above)
        ++position;
    m_Subviews.insert(position, view);
    view->m_Superview = this;
    view->SetWindow(m_Window);
}

void CView::RemoveFromSuperview()
{
    if (m_Superview == nullptr)
        return;
    std::vector<CView*>& siblings = m_Superview->m_Subviews;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    m_Superview = nullptr;
    SetWindow(nullptr);
    // Comes last because it may free this view; no member may be touched after it.
    Release(this);
}

void CView::SetHidden(bool hidden)
{
    if (hidden == m_Hidden)
        return;
    // Stored before the message goes out, so a handler that asks IsHidden gets the new state.
    m_Hidden = hidden;
    Send<void()>(this, RegisterSelector(hidden ? "viewDidHide" : "viewDidUnhide"));
}

bool CView::IsHiddenOrHasHiddenAncestor() const
{
    for (const CView* view = this; view != nullptr; view = view->m_Superview)
        if (view->m_Hidden)
            return true;
    return false;
}

void CView::SetNeedsDisplay(bool needsDisplay)
{
    m_RectsNeedingDisplay.clear();
    if (needsDisplay)
        m_RectsNeedingDisplay.push_back(SRect{{0.0f, 0.0f}, m_Frame.size});
}

void CView::SetNeedsDisplayInRect(const SRect& rect)
{
    m_RectsNeedingDisplay.push_back(rect);
}

SPoint CView::ConvertPointFromView(SPoint point, CView* view)
{
    // Base coordinates are the meeting point: up from the other view, then down to this one, so
    // both views need to be in the same tree for a meaningful result.
    return FromBase(view != nullptr ? view->ToBase(point) : point);
}

SPoint CView::ConvertPointToView(SPoint point, CView* view)
{
    const SPoint base = ToBase(point);
    return view != nullptr ? view->FromBase(base) : base;
}

void CView::SetWindow(id window)
{
    m_Window = window;
    for (CView* subview : m_Subviews)
        subview->SetWindow(window);
}

SRect CView::ConvertRectToView(const SRect& rect, CView* view)
{
    return ConvertCorners(rect, [&](SPoint point) { return ConvertPointToView(point, view); });
}

SRect CView::ConvertRectFromView(const SRect& rect, CView* view)
{
    return ConvertCorners(rect, [&](SPoint point) { return ConvertPointFromView(point, view); });
}

SPoint CView::ToSuperview(SPoint point)
{
    const bool superviewFlipped = m_Superview != nullptr && m_Superview->IsFlipped();
    if (IsFlipped() == superviewFlipped)
        return SPoint{m_Frame.origin.x + point.x, m_Frame.origin.y + point.y};
    return SPoint{m_Frame.origin.x + point.x, m_Frame.origin.y + m_Frame.size.height - point.y};
}

SPoint CView::FromSuperview(SPoint point)
{
    const bool superviewFlipped = m_Superview != nullptr && m_Superview->IsFlipped();
    if (IsFlipped() == superviewFlipped)
        return SPoint{point.x - m_Frame.origin.x, point.y - m_Frame.origin.y};
    // With frame y 10, height 50 and differing flips, superview y 20 becomes 10 + 50 - 20 = 40.
    // ToSuperview applies the same formula, so the two undo each other.
    return SPoint{point.x - m_Frame.origin.x, m_Frame.origin.y + m_Frame.size.height - point.y};
}

SPoint CView::ToBase(SPoint point)
{
    const SPoint inSuperview = ToSuperview(point);
    return m_Superview != nullptr ? m_Superview->ToBase(inSuperview) : inSuperview;
}

SPoint CView::FromBase(SPoint point)
{
    return FromSuperview(m_Superview != nullptr ? m_Superview->FromBase(point) : point);
}

bool CView::HasAncestor(const CView* view) const
{
    for (const CView* ancestor = m_Superview; ancestor != nullptr; ancestor = ancestor->m_Superview)
        if (ancestor == view)
            return true;
    return false;
}

} // namespace Platform::Views
