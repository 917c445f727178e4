#pragma once

#include "Platform/Views/View.h"

namespace Platform::Controls {

/// The view of a scroll view that shows part of the document ("NSClipView"):
/// its one subview is the document view, placed so that the clip view's
/// bounds origin (the scroll position, in the document's coordinates) is at
/// the clip view's origin. Run-time subclasses may answer "isFlipped" YES: the
/// document's top then shows first.
/// Thread: the GUI thread. Real-time safe: no.
/// Ownership: as every view.
class CClipView : public Views::CView
{
public:
    /// The class "NSClipView".
    static Objects::Class GetClass();
    static CClipView* Create(const Objects::SRect& frame);

    /// Null without one.
    Views::CView* GetDocumentView() const;
    /// Replaces the document view (null removes it) and scrolls to the origin.
    void SetDocumentView(Views::CView* view);

    Objects::SPoint GetBoundsOrigin() const { return m_BoundsOrigin; }
    /// Scrolls to `origin`, limited so that no more than the document shows.
    void ScrollToPoint(Objects::SPoint origin);
    /// The part of the document shown, in the document's coordinates.
    Objects::SRect GetDocumentVisibleRect();

protected:
    CClipView() = default;

private:
    friend class Objects::CDesktopClassFactory;
    void PlaceDocument();

    Objects::SPoint m_BoundsOrigin{0.0f, 0.0f};
};

} // namespace Platform::Controls
