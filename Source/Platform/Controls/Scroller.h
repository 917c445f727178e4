#pragma once

#include "Platform/Views/View.h"

namespace Platform::Controls {

/// The vertical scroller of a scroll view ("NSScroller"): a view of its own
/// over the track at the scroll view's right edge, so that the mouse on the
/// track reaches it directly, every press of a run of clicks too. A press on
/// the knob drags it until the button is released; a press on the track
/// above or below it scrolls a page that way. The scroll view draws the
/// track and the knob; the scroller draws nothing.
/// Thread: the GUI thread. Real-time safe: no.
/// Ownership: as every view; its scroll view (its superview) holds it.
class CScroller : public Views::CView
{
public:
    /// The class "NSScroller".
    static Objects::Class GetClass();
    static CScroller* Create(const Objects::SRect& frame);

private:
    friend struct SScrollerMethods;
    CScroller() = default;
    friend class Objects::CDesktopClassFactory;
    /// Pixels from the scroller's top of a point in base coordinates.
    double FromTop(Objects::SPoint location);
    void MouseDown(Objects::SPoint location);
    void MouseDragged(Objects::SPoint location);

    bool m_DraggingKnob = false;
    double m_GrabOffset = 0.0; // from the knob's top to where it was grabbed
};

} // namespace Platform::Controls
