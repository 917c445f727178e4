/*
 * Redraws a window's view tree in two walks. The first, CollectMarks, gathers the marked
 * rectangles and clears the marks; the second, DrawView, paints each shown view that the gathered
 * rectangles touch, a superview before its subviews. Between the walks the rectangles stay in base
 * coordinates, so marks from different views can be cut and made disjoint together, and each view
 * converts its share back to its own coordinates.
 */
#include "Platform/Windows/DisplayPass.h"

#include "Platform/Drawing/Context.h"
#include "Platform/Views/GraphicsContext.h"
#include "Platform/Views/View.h"
#include "Platform/Windows/BackingStore.h"

#include <algorithm>
#include <vector>

namespace Platform::Windows {

using namespace Objects;
using Views::CView;

namespace {

SRect VisibleRectInBase(CView& view)
{
    return view.ConvertRectToView(view.GetVisibleRect(), nullptr);
}

// `shown` carries the hidden state of the superviews down. A hidden subtree is still walked, so
// its marks are cleared although they add nothing to `marked`.
void CollectMarks(CView& view, bool shown, std::vector<SRect>& marked)
{
    shown = shown && !view.IsHidden();
    if (shown && !view.GetRectsNeedingDisplay().empty())
    {
        const SRect visible = VisibleRectInBase(view);
        for (const SRect& rect : view.GetRectsNeedingDisplay())
        {
            const SRect part = IntersectRects(view.ConvertRectToView(rect, nullptr), visible);
            if (!IsEmptyRect(part))
                marked.push_back(part);
        }
    }
    view.SetNeedsDisplay(false);
    for (CView* subview : view.GetSubviews())
        CollectMarks(*subview, shown, marked);
}

// `rects` must not be empty, as the box grows from the first one; both callers return early on an
// empty list.
SRect BoundingBox(const std::vector<SRect>& rects)
{
    SRect box = rects.front();
    for (const SRect& rect : rects)
    {
        const float left = std::min(box.origin.x, rect.origin.x);
        const float bottom = std::min(box.origin.y, rect.origin.y);
        const float right = std::max(box.origin.x + box.size.width, rect.origin.x + rect.size.width);
        const float top = std::max(box.origin.y + box.size.height, rect.origin.y + rect.size.height);
        box = SRect{{left, bottom}, {right - left, top - bottom}};
    }
    return box;
}

// User space becomes the view's coordinates: its origin where the view's is in
// base coordinates, y downwards when the view is flipped against the base.
void SetViewSpace(Drawing::CContext& context, CView& view)
{
    // The second point shows which way y runs. For a flipped view whose origin lies at base y 100,
    // (0, 1) lands at 99, below the origin, so y is negated after the translation and user y 1
    // gives 100 - 1 = 99.
    const SPoint origin = view.ConvertPointToView(SPoint{0.0f, 0.0f}, nullptr);
    const SPoint above = view.ConvertPointToView(SPoint{0.0f, 1.0f}, nullptr);
    context.TranslateCTM(origin.x, origin.y);
    if (above.y < origin.y)
        context.ScaleCTM(1.0, -1.0);
}

void DrawView(CView& view, const std::vector<SRect>& marked, float alpha, Drawing::CContext& context)
{
    if (view.IsHidden())
        return;
    const SRect visible = VisibleRectInBase(view);
    if (IsEmptyRect(visible))
        return;
    // The product goes down by value, so it reaches subviews but not siblings: 0.5 inside 0.5
    // draws at 0.25.
    alpha *= view.GetAlphaValue();
    std::vector<SRect> rects;
    for (const SRect& rect : marked)
    {
        const SRect part = IntersectRects(rect, visible);
        if (!IsEmptyRect(part))
            rects.push_back(view.ConvertRectFromView(part, nullptr));
    }
    if (rects.empty())
        return;

    // DrawRect runs the view's own code, which may drop other references to the view; this one
    // keeps it alive until its subviews are drawn.
    Retain(&view);
    context.SaveState();
    SetViewSpace(context, view);
    std::vector<Drawing::SRect> clip;
    clip.reserve(rects.size());
    for (const SRect& rect : rects)
        clip.push_back(Drawing::SRect{rect.origin.x, rect.origin.y, rect.size.width, rect.size.height});
    context.ClipToRects(clip.data(), static_cast<int>(clip.size()));
    context.SetAlpha(alpha);
    // Taken before `rects` is moved from.
    const SRect box = BoundingBox(rects);
    view.SetRectsBeingDrawn(std::move(rects));
    view.DrawRect(box);
    view.SetRectsBeingDrawn({});
    // Restored before the subviews draw, because SetViewSpace places each view from base
    // coordinates and not relative to its superview.
    context.RestoreState();

    // A retained copy, so drawing code that adds or removes subviews cannot disturb the loop or
    // free a view still waiting its turn.
    const std::vector<CView*> subviews = view.GetSubviews();
    for (CView* subview : subviews)
        Retain(subview);
    for (CView* subview : subviews)
    {
        DrawView(*subview, marked, alpha, context);
        Release(subview);
    }
    Release(&view);
}

} // namespace

SRect RunDisplayPass(CView& contentView, CBackingStore& store)
{
    std::vector<SRect> collected;
    CollectMarks(contentView, true, collected);
    // A view paints its rectangles one by one, and a faded view blends each
    // over what lies below: a point in two marks would be blended twice.
    const std::vector<SRect> marked = DisjointRects(collected);
    Drawing::CContext* context = store.GetContext();
    if (marked.empty() || context == nullptr)
        return SRect{{0.0f, 0.0f}, {0.0f, 0.0f}};
    for (const SRect& rect : marked)
        store.Clear(rect);

    Views::CGraphicsContext* previous = Views::CGraphicsContext::GetCurrentContext();
    Retain(previous);
    Views::CGraphicsContext* current = Views::CGraphicsContext::Create(context);
    Views::CGraphicsContext::SetCurrentContext(current);
    DrawView(contentView, marked, 1.0f, *context);
    Views::CGraphicsContext::SetCurrentContext(previous);
    Release(current);
    Release(previous);
    return BoundingBox(marked);
}

} // namespace Platform::Windows
