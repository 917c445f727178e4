#pragma once

#include "Platform/Objects/Geometry.h"
#include "Platform/Objects/Object.h"

#include <utility>
#include <vector>

namespace Platform::Views {

class CTrackingArea;

/// The notification a view posts about itself when its frame changed, while it
/// posts frame-changed notifications (Objects/NotificationCenter.h).
extern const char* const ViewFrameDidChangeNotification;

/// A rectangle of a window ("NSView"): its frame in its superview's
/// coordinates, its ordered subviews (back to front), whether it is hidden,
/// and the parts of it that need drawing.
///
/// Coordinates: a view's own coordinates have their origin at its bottom-left
/// corner and y growing upwards, or at its top-left corner with y growing
/// downwards when it is flipped. The coordinates of the window (its base
/// coordinates) are those of the top view's superview: not flipped.
///
/// Messages that run-time classes may override, and that the view therefore
/// sends to itself rather than answering directly: "isFlipped" (NO),
/// "isOpaque" (NO), "hitTest:" (the deepest shown view under a point),
/// "acceptsFirstResponder" (NO), "becomeFirstResponder" and
/// "resignFirstResponder" (YES), "canBecomeKeyView" (what it answers to
/// "acceptsFirstResponder"), "drawRect:"
/// (draws nothing), "viewDidHide" and "viewDidUnhide" (nothing),
/// "scrollWheel:" (sent on to the superview, as the desktop's responder chain
/// does; nothing without one), "keyDown:" (sent on to the superview, and by
/// the top view to its window).
///
/// Drawing: a view marks what needs drawing; "displayIfNeeded" asks its window
/// for a display pass, which sends "drawRect:" to every shown view that a
/// marked part overlaps, back to front, inside the window's current graphics
/// context (GraphicsContext.h) with the view's coordinates as user space and
/// the rectangles being drawn as the clip.
///
/// Thread: the GUI thread. Real-time safe: no.
/// Ownership: reference counted; Create hands the caller one reference. A
/// view holds one reference to each subview; it does not hold its superview
/// or its window.
class CView : public Objects::CObject
{
public:
    /// Where `AddSubview` puts a view among its siblings.
    enum EPlace : int
    {
        Below = -1,
        Above = 1,
    };

    /// The class "NSView".
    static Objects::Class GetClass();
    /// A new plain view with that frame.
    static CView* Create(const Objects::SRect& frame);
    /// Gives a view just made from a class under "NSView" its frame.
    void InitWithFrame(const Objects::SRect& frame);

    Objects::SRect GetFrame() const { return m_Frame; }
    /// Each setter posts `ViewFrameDidChangeNotification` when the frame
    /// changed and the view posts frame-changed notifications.
    void SetFrame(const Objects::SRect& frame);
    void SetFrameOrigin(Objects::SPoint origin);
    void SetFrameSize(Objects::SSize size);
    /// The view's own rectangle: its frame size at the origin.
    Objects::SRect GetBounds() const { return Objects::SRect{{0.0f, 0.0f}, m_Frame.size}; }
    /// The part of the bounds that no superview cuts off, in the view's
    /// coordinates; empty when none is left.
    Objects::SRect GetVisibleRect();
    /// Off at first.
    void SetPostsFrameChangedNotifications(bool posts) { m_PostsFrameChanged = posts; }
    bool PostsFrameChangedNotifications() const { return m_PostsFrameChanged; }

    /// Sends "isFlipped".
    bool IsFlipped();
    /// Sends "isOpaque".
    bool IsOpaque();
    /// Sends "hitTest:" with a point in the superview's coordinates.
    CView* HitTest(Objects::SPoint point);
    /// Sends "canBecomeKeyView".
    bool CanBecomeKeyView();

    CView* GetSuperview() const { return m_Superview; }
    /// Back to front.
    const std::vector<CView*>& GetSubviews() const { return m_Subviews; }
    /// The window that shows the view; null when none does.
    Objects::id GetWindow() const { return m_Window; }

    /// Adds `view` in front of every subview, out of the superview it had.
    void AddSubview(CView* view);
    /// Adds `view` directly above or below `sibling`, or in front of or behind
    /// every subview when `sibling` is null or not a subview. Nothing for null,
    /// for the view itself, or for a view that holds this one.
    void AddSubview(CView* view, EPlace place, CView* sibling);
    /// Leaves the superview, which gives back its reference (the view may be
    /// freed by that).
    void RemoveFromSuperview();

    /// A change sends the view "viewDidHide" or "viewDidUnhide" (which do
    /// nothing in "NSView").
    void SetHidden(bool hidden);
    bool IsHidden() const { return m_Hidden; }
    /// Hidden itself or through a superview.
    bool IsHiddenOrHasHiddenAncestor() const;

    /// How opaque the view's drawing lands, from 0 to 1 (1 at first); a
    /// superview's alpha applies to its subviews too.
    float GetAlphaValue() const { return m_Alpha; }
    void SetAlphaValue(float alpha) { m_Alpha = alpha; }

    /// The view holds the area (one reference) until it is removed; nothing
    /// for null or an area the view holds already.
    void AddTrackingArea(CTrackingArea* area);
    /// Gives the view's reference back; nothing for an area it does not hold.
    void RemoveTrackingArea(CTrackingArea* area);
    const std::vector<CTrackingArea*>& GetTrackingAreas() const { return m_TrackingAreas; }

    /// YES marks the whole view for drawing, NO clears the marks.
    void SetNeedsDisplay(bool needsDisplay);
    /// Marks a rectangle (in the view's coordinates) for drawing.
    void SetNeedsDisplayInRect(const Objects::SRect& rect);
    /// The rectangles marked since the marks were last cleared, in order.
    const std::vector<Objects::SRect>& GetRectsNeedingDisplay() const { return m_RectsNeedingDisplay; }
    /// Sends "displayIfNeeded" to the view's window: what is marked anywhere
    /// in it is drawn now. Nothing without a window.
    void DisplayIfNeeded();
    /// Sends "drawRect:" with the bounding box of the rectangles being drawn.
    void DrawRect(const Objects::SRect& rect);
    /// While the view draws in a display pass: the rectangles being drawn, in
    /// the view's coordinates ("getRectsBeingDrawn:count:"); empty otherwise.
    const std::vector<Objects::SRect>& GetRectsBeingDrawn() const { return m_RectsBeingDrawn; }
    /// The window service sets them around "drawRect:".
    void SetRectsBeingDrawn(std::vector<Objects::SRect> rects) { m_RectsBeingDrawn = std::move(rects); }

    /// A point of `view`'s coordinates (the window's base coordinates for null)
    /// in this view's coordinates.
    Objects::SPoint ConvertPointFromView(Objects::SPoint point, CView* view);
    /// A point of this view's coordinates in `view`'s (base coordinates for null).
    Objects::SPoint ConvertPointToView(Objects::SPoint point, CView* view);
    /// A rectangle of this view's coordinates in `view`'s (base coordinates for
    /// null), and back.
    Objects::SRect ConvertRectToView(const Objects::SRect& rect, CView* view);
    Objects::SRect ConvertRectFromView(const Objects::SRect& rect, CView* view);

    /// Makes `window` the window of this view and of every view below it; the
    /// window service calls it when the view becomes or stops being a window's
    /// content.
    void SetWindow(Objects::id window);

protected:
    CView() = default;
    ~CView() override;

private:
    friend class Objects::CDesktopClassFactory;
    /// The deepest shown view under a point of the superview's coordinates.
    static Objects::id HitTestImplementation(Objects::id self, Objects::SEL, Objects::SPoint point);

    /// The point of this view's coordinates in the superview's (or base
    /// coordinates without one), and back.
    Objects::SPoint ToSuperview(Objects::SPoint point);
    Objects::SPoint FromSuperview(Objects::SPoint point);
    Objects::SPoint ToBase(Objects::SPoint point);
    Objects::SPoint FromBase(Objects::SPoint point);
    bool HasAncestor(const CView* view) const;
    void FrameChanged(const Objects::SRect& previous);

    Objects::SRect m_Frame{{0.0f, 0.0f}, {0.0f, 0.0f}};
    CView* m_Superview = nullptr;
    std::vector<CView*> m_Subviews;
    Objects::id m_Window = nullptr;
    bool m_Hidden = false;
    bool m_PostsFrameChanged = false;
    float m_Alpha = 1.0f;
    std::vector<CTrackingArea*> m_TrackingAreas;
    std::vector<Objects::SRect> m_RectsNeedingDisplay;
    std::vector<Objects::SRect> m_RectsBeingDrawn;
};

} // namespace Platform::Views
