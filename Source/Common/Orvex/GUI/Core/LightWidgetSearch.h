#pragma once

#include "Orvex/Core/2DPoint.h"

namespace Orvex::GUI {

class ILightWidget;

/// The light widget that takes the mouse at `point` (in `widget`'s
/// coordinates): the deepest really visible widget under the point, children
/// searched top-most first, that is enabled, hit-testable and hit by its
/// drawing. A widget that does not take the mouse lets the search go on below
/// it. Rectangles are half-open: a child's left and top edges are inside it,
/// its right and bottom edges outside. Null when no widget takes the point.
/// Thread: the GUI thread. Real-time safe: no (iterators are allocated).
/// Ownership: the result is a widget of the tree.
ILightWidget* FindWidgetAt(ILightWidget& widget, const Core::C2DPoint& point);

} // namespace Orvex::GUI
