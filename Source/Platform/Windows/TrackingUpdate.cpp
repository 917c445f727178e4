/*
 * Compares the mouse's place with each tracking area in a view tree and messages the area's owner
 * when the result differs from the one remembered in the area. The areas are first gathered into a
 * retained list, then tested and told one by one, then released, so the tree may change while
 * owners run. The inside flag kept by the area itself is what carries over from one event to the
 * next.
 */
#include "Platform/Windows/TrackingUpdate.h"

#include "Platform/Events/Event.h"
#include "Platform/Objects/Message.h"
#include "Platform/Views/TrackingArea.h"
#include "Platform/Views/View.h"

#include <vector>

namespace Platform::Windows {

using namespace Objects;
using Views::CTrackingArea;
using Views::CView;

namespace {

struct SArea
{
    CView* view;
    CTrackingArea* area;
};

// Every area of the tree, each with its view, both retained: an owner may
// remove areas or close views while it is told.
void CollectAreas(CView& view, std::vector<SArea>& areas)
{
    for (CTrackingArea* area : view.GetTrackingAreas())
    {
        Retain(&view);
        Retain(area);
        areas.push_back(SArea{&view, area});
    }
    for (CView* subview : view.GetSubviews())
        CollectAreas(*subview, areas);
}

bool IsInside(const SArea& item, SPoint location)
{
    if (item.view->IsHiddenOrHasHiddenAncestor())
        return false;
    const SRect visible = item.view->GetVisibleRect();
    // An area that reaches past the visible part of its view ends at the visible edge.
    const SRect rect = (item.area->GetOptions() & CTrackingArea::InVisibleRect) != 0
                           ? visible
                           : IntersectRects(item.area->GetRect(), visible);
    return RectContainsPoint(item.view->ConvertRectToView(rect, nullptr), location);
}

void SendEdge(const SArea& item, const Events::CEvent& event, bool entered)
{
    // The edge event copies place, modifiers, time and window from the move and is released here
    // after the owner was told.
    Events::CEvent* edge = Events::CEvent::CreateMouseEvent(entered ? Events::MouseEntered : Events::MouseExited,
                                                            event.GetLocationInWindow(), event.GetModifierFlags(),
                                                            event.GetTimestamp(), event.GetWindow(), 0);
    Send<void(id)>(item.area->GetOwner(), RegisterSelector(entered ? "mouseEntered:" : "mouseExited:"), edge);
    Release(edge);
}

} // namespace

void UpdateTrackingAreas(CView& contentView, Events::CEvent& event, bool dragging)
{
    std::vector<SArea> areas;
    CollectAreas(contentView, areas);
    for (const SArea& item : areas)
    {
        const unsigned int options = item.area->GetOptions();
        const bool inside = IsInside(item, event.GetLocationInWindow());
        const bool reportsEdges = (options & CTrackingArea::MouseEnteredAndExited) != 0 &&
                                  (!dragging || (options & CTrackingArea::EnabledDuringMouseDrag) != 0);
        // During a drag, an area not enabled for drags keeps its old flag, so the crossing is
        // still found by the first move after the button is released. Outside a drag the flag
        // follows the mouse even if the area asks for no edges.
        if (inside != item.area->IsMouseInside() && (reportsEdges || !dragging))
        {
            item.area->SetMouseInside(inside);
            if (reportsEdges)
                SendEdge(item, event, inside);
        }
        if (inside && !dragging && (options & CTrackingArea::MouseMoved) != 0)
            Send<void(id)>(item.area->GetOwner(), RegisterSelector("mouseMoved:"), &event);
    }
    for (const SArea& item : areas)
    {
        Release(item.area);
        Release(item.view);
    }
}

} // namespace Platform::Windows
