/*
 * Shows a document through a clip view and moves it by changing the clip view's bounds origin.
 * Tile is the centre: it derives the clip view's frame and the scroller's place from the view's
 * size and the scroller settings, and scrolling, knob arithmetic and drawing run it first so that
 * they work on current sizes. Wheel, line and page scrolling meet in ScrollVertically, while a
 * dragged knob goes through ScrollToVerticalKnobTop. The clip view is made on first need, and Draw
 * paints the knobs from the same geometry.
 */
#include "Platform/Controls/ScrollView.h"

#include "Platform/Controls/AsInstance.h"
#include "Platform/Controls/ClipView.h"
#include "Platform/Controls/ControlPainter.h"
#include "Platform/Controls/Scroller.h"
#include "Platform/Events/Event.h"
#include "Platform/Objects/DesktopClassFactory.h"
#include "Platform/Objects/Message.h"

#include <algorithm>

namespace Platform::Controls {

using namespace Objects;

struct SScrollViewMethods
{
    static void ScrollWheel(id self, SEL, id event)
    {
        CScrollView* view = AsInstance<CScrollView>(self);
        if (view == nullptr || !IsKindOfClass(event, Events::CEvent::GetClass()))
            return;
        // A wheel turned up (positive) brings the document's start into view.
        const float lines = static_cast<Events::CEvent*>(event)->GetDeltaY();
        // With 3 lines up and a line of 10 pixels this passes -30, which ScrollVertically takes as
        // towards the start.
        view->ScrollVertically(-lines * view->m_VerticalLine);
    }
};

Class CScrollView::GetClass()
{
    static const Class cls = CDesktopClassFactory::Create<CScrollView>(
        Views::CView::GetClass(), "NSScrollView",
        {{"scrollWheel:", &SScrollViewMethods::ScrollWheel},
         {"drawRect:", &CallOnInstance<CScrollView, &CScrollView::Draw, SRect>}});
    return cls;
}

CScrollView* CScrollView::Create(const SRect& frame)
{
    auto* view = static_cast<CScrollView*>(CreateInstance(GetClass()));
    view->InitWithFrame(frame);
    return view;
}

CClipView* CScrollView::GetContentView()
{
    // The first clip view among the subviews is the content view; no separate pointer is kept that
    // could go stale when subviews change.
    for (CView* subview : GetSubviews())
        if (IsKindOfClass(subview, CClipView::GetClass()))
            return static_cast<CClipView*>(subview);
    CClipView* clip = CClipView::Create(GetBounds());
    // Has to come before Tile, which calls GetContentView again: finding the clip view among the
    // subviews is what ends that recursion. Release gives up only the creator's reference, the
    // superview keeping its own.
    AddSubview(clip);
    Release(clip);
    Tile();
    return clip;
}

void CScrollView::SetContentView(CView* clipView)
{
    if (!IsKindOfClass(clipView, CClipView::GetClass()))
        return;
    auto* incoming = static_cast<CClipView*>(clipView);
    CClipView* previous = GetContentView();
    if (incoming == previous)
        return;
    CView* document = previous->GetDocumentView();
    // Keeps the document alive between the two clip views, since detaching it from the previous
    // one may drop the last other reference.
    Retain(document);
    previous->SetDocumentView(nullptr);
    // The previous clip view leaves before the new one is used, because GetContentView answers the
    // first it finds. It may be gone after this, so it is not touched again.
    previous->RemoveFromSuperview();
    AddSubview(incoming);
    incoming->SetDocumentView(document);
    Release(document);
    Tile();
}

Views::CView* CScrollView::GetDocumentView()
{
    return GetContentView()->GetDocumentView();
}

void CScrollView::SetDocumentView(CView* view)
{
    GetContentView()->SetDocumentView(view);
    Tile();
}

void CScrollView::SetHasVerticalScroller(bool has)
{
    m_HasVertical = has;
    Tile();
}

void CScrollView::SetHasHorizontalScroller(bool has)
{
    m_HasHorizontal = has;
    Tile();
}

void CScrollView::SetAutohidesScrollers(bool autohides)
{
    m_Autohides = autohides;
    Tile();
}

bool CScrollView::IsVerticalScrollerShown()
{
    if (!m_HasVertical)
        return false;
    CView* document = GetDocumentView();
    // Compared with the scroll view's own frame, not the clip view's, so that the answer does not
    // depend on the tiling that is computed from it. Without autohiding the scroller shows even
    // with no document.
    return !m_Autohides || (document != nullptr && document->GetFrame().size.height > GetFrame().size.height);
}

bool CScrollView::IsHorizontalScrollerShown()
{
    if (!m_HasHorizontal)
        return false;
    CView* document = GetDocumentView();
    return !m_Autohides || (document != nullptr && document->GetFrame().size.width > GetFrame().size.width);
}

void CScrollView::Tile()
{
    const SSize size = GetFrame().size;
    const float right = IsVerticalScrollerShown() ? ScrollerWidth : 0.0f;
    const float bottom = IsHorizontalScrollerShown() ? ScrollerWidth : 0.0f;
    // Unflipped, y = 0 is the bottom edge, so the clip view starts above the horizontal scroller's
    // strip; flipped, the strip lies past its far end. The sizes stop at 0 when the view is
    // smaller than a scroller.
    const SRect frame{{0.0f, IsFlipped() ? 0.0f : bottom},
                      {std::max(size.width - right, 0.0f), std::max(size.height - bottom, 0.0f)}};
    CClipView* clip = GetContentView();
    const SRect current = clip->GetFrame();
    // A frame that has not changed is left alone, as Tile runs before nearly every operation,
    // drawing included. After a change the present origin is sent through ScrollToPoint again for
    // the new size.
    if (current.origin.x != frame.origin.x || current.origin.y != frame.origin.y ||
        current.size.width != frame.size.width || current.size.height != frame.size.height)
    {
        clip->SetFrame(frame);
        clip->ScrollToPoint(clip->GetBoundsOrigin());
    }
    PlaceScroller(frame, right);
}

void CScrollView::PlaceScroller(const SRect& clipFrame, float width)
{
    CScroller* scroller = nullptr;
    for (CView* subview : GetSubviews())
        if (IsKindOfClass(subview, CScroller::GetClass()))
            scroller = static_cast<CScroller*>(subview);
    // Made only when there is first a width to show; later it is hidden rather than removed, and
    // found again among the subviews.
    if (scroller == nullptr)
    {
        if (width <= 0.0f)
            return;
        scroller = CScroller::Create(SRect{{0.0f, 0.0f}, {0.0f, 0.0f}});
        AddSubview(scroller);
        Release(scroller);
    }
    scroller->SetFrame(
        SRect{{clipFrame.origin.x + clipFrame.size.width, clipFrame.origin.y}, {width, clipFrame.size.height}});
    scroller->SetHidden(width <= 0.0f);
}

void CScrollView::ScrollLines(int lines)
{
    ScrollVertically(static_cast<float>(lines) * m_VerticalLine);
}

void CScrollView::ScrollPages(int pages)
{
    Tile();
    // A page is the clip view's height less m_VerticalPage, which stays in view as overlap: 200
    // high with 10 kept gives 190. The floor of 1 pixel keeps a very low view from scrolling
    // backwards.
    const float page = std::max(GetContentView()->GetFrame().size.height - m_VerticalPage, 1.0f);
    ScrollVertically(static_cast<float>(pages) * page);
}

void CScrollView::ScrollVertically(float pixels)
{
    Tile();
    CClipView* clip = GetContentView();
    const SPoint origin = clip->GetBoundsOrigin();
    // Unflipped, the document's start is its top, at the largest y.
    clip->ScrollToPoint(SPoint{origin.x, origin.y + (clip->IsFlipped() ? pixels : -pixels)});
    SetNeedsDisplay(true);
}

void CScrollView::ScrollClipViewToPoint(SPoint origin)
{
    Tile();
    GetContentView()->ScrollToPoint(origin);
    SetNeedsDisplay(true);
}

SRect CScrollView::GetDocumentVisibleRect()
{
    Tile();
    return GetContentView()->GetDocumentVisibleRect();
}

// Maps the document onto a track as long as the clip view is high. With 100 pixels shown of 400
// and the start scrolled off by 100, the knob is 25 long with its top at 25; unflipped, the same
// place is origin y 200, as 400 - 100 - 200 = 100.
CScrollView::SVerticalKnob CScrollView::GetVerticalKnob()
{
    Tile();
    CClipView* clip = GetContentView();
    Views::CView* document = clip->GetDocumentView();
    const double shown = double{clip->GetFrame().size.height};
    const double whole = document != nullptr ? double{document->GetFrame().size.height} : shown;
    // Avoids dividing by an empty document's height; the knob then fills the track.
    if (whole <= 0.0)
        return SVerticalKnob{shown, 0.0, shown};
    // The knob's top shows the first visible row of the document.
    const double originY = double{clip->GetBoundsOrigin().y};
    const double fromStart = clip->IsFlipped() ? originY : whole - shown - originY;
    return SVerticalKnob{shown, shown * fromStart / whole, shown * std::min(shown / whole, 1.0)};
}

void CScrollView::ScrollToVerticalKnobTop(double top)
{
    Tile();
    CClipView* clip = GetContentView();
    Views::CView* document = clip->GetDocumentView();
    const SVerticalKnob knob = GetVerticalKnob();
    if (document == nullptr || knob.track <= 0.0)
        return;
    const double whole = double{document->GetFrame().size.height};
    // The inverse of GetVerticalKnob: on a track of 100 for a document of 400, a top of 25 gives
    // 100 pixels from the start, hence origin y 100 flipped or 200 unflipped. The track's length
    // doubles as the height shown.
    const double fromStart = top * whole / knob.track;
    const double originY = clip->IsFlipped() ? fromStart : whole - knob.track - fromStart;
    ScrollClipViewToPoint(SPoint{clip->GetBoundsOrigin().x, static_cast<float>(originY)});
}

void CScrollView::Draw()
{
    Tile();
    CControlPainter painter(*this);
    const SArea size = painter.GetArea();
    CClipView* clip = GetContentView();
    Views::CView* document = clip->GetDocumentView();
    const SArea shown{clip->GetFrame().size.width, clip->GetFrame().size.height};
    const SArea whole =
        document != nullptr ? SArea{document->GetFrame().size.width, document->GetFrame().size.height} : shown;
    const double originX = clip->GetBoundsOrigin().x;
    if (IsVerticalScrollerShown())
    {
        const double x = size.width - double{ScrollerWidth};
        const SVerticalKnob knob = GetVerticalKnob();
        painter.Fill(x, 0.0, double{ScrollerWidth}, knob.track, Shades::Face);
        painter.Line(x + 0.5, 0.0, x + 0.5, knob.track, Shades::Edge);
        // Inset by 2 pixels at both ends, so a knob 25 long is painted 21 long; at least 4 pixels
        // are painted, so that a very long document still has a visible knob.
        painter.Fill(x + 3.0, knob.top + 2.0, double{ScrollerWidth} - 6.0, std::max(knob.length - 4.0, 4.0),
                     Shades::Pressed);
    }
    if (IsHorizontalScrollerShown())
    {
        const double y = size.height - double{ScrollerWidth};
        const double track = shown.width;
        painter.Fill(0.0, y, track, double{ScrollerWidth}, Shades::Face);
        painter.Line(0.0, y + 0.5, track, y + 0.5, Shades::Edge);
        // Same proportions as the vertical knob, but x has no flipped case: 100 shown of 400 with
        // origin x 200 gives a length of 25 at 50. A document without width gets a knob over the
        // whole track.
        const double length = whole.width > 0.0 ? track * std::min(shown.width / whole.width, 1.0) : track;
        const double left = whole.width > 0.0 ? track * originX / whole.width : 0.0;
        painter.Fill(left + 2.0, y + 3.0, std::max(length - 4.0, 4.0), double{ScrollerWidth} - 6.0, Shades::Pressed);
    }
    // Drawn last so that the edge lies over the scroller strips.
    painter.Frame(0.0, 0.0, size.width, size.height, Shades::Edge);
}

} // namespace Platform::Controls
