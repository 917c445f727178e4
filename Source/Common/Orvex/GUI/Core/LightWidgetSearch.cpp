/*
 * Searches a tree of light widgets depth-first, moving the point into each child's coordinates
 * before recursing. Children are asked before their parent, so the first widget found is the
 * answer and ends the search.
 */
#include "Orvex/GUI/Core/LightWidgetSearch.h"

#include "Orvex/GUI/Core/LightWidget.h"

#include <memory>

namespace Orvex::GUI {

ILightWidget* FindWidgetAt(ILightWidget& widget, const Core::C2DPoint& point)
{
    if (!widget.IsReallyVisible())
        return nullptr;
    const std::unique_ptr<Containers::I2WaysIterator<ILightWidget>> children(widget.GetChildren());
    for (children->Last(); !children->IsEnd(); children->Previous())
    {
        ILightWidget& child = children->Get();
        const Core::C2DPoint position = child.GetPosition();
        if (!child.IsReallyVisible() || !point.IsInside(Core::C2DRectangle(position, child.GetSize())))
            continue;
        // Computes point minus position: point (12, 9) over a child at (10, 5) becomes (2, 4).
        Core::C2DPoint inChild = position;
        inChild.Negate() += point;
        if (ILightWidget* found = FindWidgetAt(child, inChild))
            return found;
    }
    if (widget.IsEnabled() && widget.IsHitTestEnabled() && widget.HitTest(point))
        return &widget;
    return nullptr;
}

} // namespace Orvex::GUI
