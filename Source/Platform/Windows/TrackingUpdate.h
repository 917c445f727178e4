#pragma once

namespace Platform::Events {
class CEvent;
}

namespace Platform::Views {
class CView;
}

namespace Platform::Windows {

/// Reports a mouse move or drag to the owners of the tracking areas in a
/// window's view tree (Views/TrackingArea.h): "mouseEntered:" and
/// "mouseExited:" (with events of those kinds at the same place) when the
/// mouse crossed an area's edge, then "mouseMoved:" with the move itself
/// inside an area that asks for moves. An area of a hidden view counts as left.
/// While a button is held (`dragging`) only the areas enabled during drags
/// report, and none reports moves.
/// Thread: the GUI thread. Real-time safe: no.
void UpdateTrackingAreas(Views::CView& contentView, Events::CEvent& event, bool dragging);

} // namespace Platform::Windows
