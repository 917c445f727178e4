#pragma once

#include "Platform/Views/View.h"

namespace Platform::Controls {

class CClipView;

/// A scrolling container ("NSScrollView"): a clip view (its content view)
/// that shows part of one document view, and scroll bars at the right and the
/// bottom for the directions it has scrollers for, hidden while the document
/// fits when scrollers hide automatically.
///
/// Scrolling: by lines of the line scroll (pixels, 1 at first), by pages of
/// the clip view's extent less the page scroll (pixels of context kept, 10 at
/// first), by the wheel (one line per wheel line, "scrollWheel:"), or to a
/// point (ScrollClipViewToPoint). Positions are in the document's coordinates
/// and are limited to the document.
///
/// Drawn plainly: a frame and, for each scroller shown, a track with a knob
/// whose length and place show the visible part.
///
/// The vertical scroller takes the mouse through a view of its own over the
/// track (Scroller.h), which Tile places and hides with the scroller.
///
/// Thread: the GUI thread. Real-time safe: no.
/// Ownership: as every view; the scroll view holds its clip view, which holds
/// the document view.
class CScrollView : public Views::CView
{
public:
    /// The width of a scroller, in pixels.
    static constexpr float ScrollerWidth = 15.0f;

    /// The class "NSScrollView".
    static Objects::Class GetClass();
    static CScrollView* Create(const Objects::SRect& frame);

    /// The clip view, made with the first use (a plain "NSClipView").
    CClipView* GetContentView();
    /// Replaces the clip view (nothing for null or a view that is no clip
    /// view); the document view moves into the new one.
    void SetContentView(Views::CView* clipView);
    /// Null without one.
    Views::CView* GetDocumentView();
    /// Null removes the document view.
    void SetDocumentView(Views::CView* view);

    bool HasVerticalScroller() const { return m_HasVertical; }
    void SetHasVerticalScroller(bool has);
    bool HasHorizontalScroller() const { return m_HasHorizontal; }
    void SetHasHorizontalScroller(bool has);
    bool AutohidesScrollers() const { return m_Autohides; }
    void SetAutohidesScrollers(bool autohides);
    float GetVerticalLineScroll() const { return m_VerticalLine; }
    void SetVerticalLineScroll(float pixels) { m_VerticalLine = pixels; }
    float GetHorizontalLineScroll() const { return m_HorizontalLine; }
    void SetHorizontalLineScroll(float pixels) { m_HorizontalLine = pixels; }
    float GetVerticalPageScroll() const { return m_VerticalPage; }
    void SetVerticalPageScroll(float pixels) { m_VerticalPage = pixels; }

    /// Whether each scroller shows now.
    bool IsVerticalScrollerShown();
    bool IsHorizontalScrollerShown();

    /// Scrolls towards the document's end (positive) or start (negative), in
    /// the clip view's sense of y: down the document when it is flipped.
    void ScrollLines(int lines);
    void ScrollPages(int pages);
    void ScrollClipViewToPoint(Objects::SPoint origin);
    /// The part of the document shown, in the document's coordinates.
    Objects::SRect GetDocumentVisibleRect();

    /// The vertical scroller's track and knob, in pixels from the track's top.
    struct SVerticalKnob
    {
        double track;
        double top;
        double length;
    };
    SVerticalKnob GetVerticalKnob();
    /// Scrolls so that the knob's top is `top` pixels down the track: the
    /// document moves by as much of itself as the knob of the track, limited
    /// to the document.
    void ScrollToVerticalKnobTop(double top);

    /// Places the clip view in what the scrollers leave; every operation
    /// above does it, and so does drawing after a change of size.
    void Tile();

protected:
    CScrollView() = default;

private:
    friend struct SScrollViewMethods;
    friend class Objects::CDesktopClassFactory;
    void ScrollVertically(float pixels);
    void Draw();
    /// Puts the scroller's view over the track, or hides it with the track.
    void PlaceScroller(const Objects::SRect& clipFrame, float width);

    float m_VerticalLine = 1.0f;
    float m_HorizontalLine = 1.0f;
    float m_VerticalPage = 10.0f;
    bool m_HasVertical = false;
    bool m_HasHorizontal = false;
    bool m_Autohides = false;
};

} // namespace Platform::Controls
