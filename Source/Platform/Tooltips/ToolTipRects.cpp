/*
 * Maps each tag in the process to its tracker, so that tooltip rectangles can be added, counted by
 * view and removed. Adding creates a tracker that puts its own tracking area into the view.
 * Removal needs both the tag and the view it was added with.
 */
#include "Platform/Tooltips/ToolTipRects.h"

#include "Platform/Tooltips/ToolTipTracker.h"

#include <map>

namespace Platform::Tooltips {

namespace {

// Every rectangle of the process by tag, each tracker held once. GUI thread.
std::map<int, CToolTipTracker*>& Rects()
{
    static std::map<int, CToolTipTracker*>* rects = new std::map<int, CToolTipTracker*>();
    return *rects;
}

int g_LastTag = 0;

} // namespace

int AddToolTipRect(Views::CView* view, const Objects::SRect& rect, Objects::id owner, void* userData)
{
    if (view == nullptr || owner == nullptr)
        return 0;
    const int tag = ++g_LastTag;
    Rects()[tag] = CToolTipTracker::Create(view, tag, rect, owner, userData);
    return tag;
}

void RemoveToolTip(Views::CView* view, int tag)
{
    auto found = Rects().find(tag);
    if (view == nullptr || found == Rects().end() || found->second->GetView() != view)
        return;
    CToolTipTracker* tracker = found->second;
    // Taken out of the map before Detach; the final Release gives back the reference the map held.
    Rects().erase(found);
    tracker->Detach();
    Objects::Release(tracker);
}

int GetToolTipCount(const Views::CView* view)
{
    int count = 0;
    for (const auto& entry : Rects())
        count += entry.second->GetView() == view ? 1 : 0;
    return count;
}

} // namespace Platform::Tooltips
