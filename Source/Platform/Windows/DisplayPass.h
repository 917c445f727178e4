#pragma once

#include "Platform/Objects/Geometry.h"

namespace Platform::Views {
class CView;
}

namespace Platform::Windows {

class CBackingStore;

/// Draws what is marked for display in a window's view tree into its backing
/// store: the marked parts of shown views (cut to what their superviews leave
/// visible) are painted with the background, then every shown view that
/// overlaps them gets "drawRect:", back to front, inside a current graphics
/// context over the store, with its own coordinates as user space, those
/// parts as the clip and its alpha (times its superviews') as the alpha.
/// Every mark of the tree is cleared before the first view draws, so a view
/// may mark itself again while it draws. Answers the box around what was
/// drawn (base coordinates), empty when nothing was.
/// Thread: the GUI thread. Real-time safe: no.
Objects::SRect RunDisplayPass(Views::CView& contentView, CBackingStore& store);

} // namespace Platform::Windows
