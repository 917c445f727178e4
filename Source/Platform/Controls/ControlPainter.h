#pragma once

#include "Platform/Drawing/Context.h"

#include <limits>
#include <memory>

namespace Platform::Views {
class CView;
}

namespace Platform::Controls {

/// A grey or colour from 0 to 1 per component, opaque.
struct SShade
{
    double red;
    double green;
    double blue;
};

/// A width and a height, in pixels.
struct SArea
{
    double width;
    double height;
};

/// Draws a control plainly inside its "drawRect:": rectangles, frames and
/// lines of text in the user-interface font (DejaVu Sans, 13 points), in
/// coordinates with the origin at the view's top-left corner and y downwards
/// whether the view is flipped or not. Outside a display pass it draws
/// nothing.
///
/// The text is laid out by the text service as all text of the desktop is:
/// characters the font lacks come from fallback faces, and runs are shaped
/// and put in bidirectional order. Measuring and drawing use that one layout.
/// Thread: the GUI thread. Real-time safe: no.
class CControlPainter
{
public:
    static constexpr double FontSize = 13.0;

    explicit CControlPainter(Views::CView& view);
    ~CControlPainter();
    CControlPainter(const CControlPainter&) = delete;
    CControlPainter& operator=(const CControlPainter&) = delete;

    void Fill(double x, double y, double width, double height, const SShade& shade);
    /// A one-pixel frame just inside the rectangle.
    void Frame(double x, double y, double width, double height, const SShade& shade);
    void Line(double x0, double y0, double x1, double y1, const SShade& shade);
    /// The keyboard focus's mark: a dotted one-pixel frame just inside the
    /// rectangle (every other pixel), in the text's shade.
    void FocusRing(double x, double y, double width, double height);
    /// What the painter draws from now on stays inside the rectangle (and
    /// inside what it was kept in before).
    void Clip(double x, double y, double width, double height);
    /// A line of text whose baseline starts at (x, baseline). Past
    /// `maxWidth` pixels only a little more of it is laid out and drawn: a
    /// control that shows the start of a long text passes the room it has.
    void Text(const char* text, double x, double baseline, const SShade& shade,
              double maxWidth = std::numeric_limits<double>::infinity());
    /// The text drawn and measured from now on is bold, or plain again.
    void SetBold(bool bold);
    /// The text's advance; 0 outside a display pass. Past `maxWidth` pixels
    /// the text is measured only a little further (a width beyond it).
    double GetTextWidth(const char* text, double maxWidth = std::numeric_limits<double>::infinity()) const;
    /// The room a line of `text` takes in the user-interface font, plain or
    /// bold, also outside a display pass (a window sized to its text is sized
    /// before it draws): its advance and the font's ascent plus descent. Null
    /// measures as empty text.
    static SArea MeasureLine(const char* text, bool bold = false);
    /// The view's size, in pixels.
    SArea GetArea() const { return m_Area; }
    /// The baseline that centres a line of text vertically in a band.
    double CentredBaseline(double top, double height) const;

private:
    std::unique_ptr<Drawing::CContext::CNativeDrawing> m_Drawing;
    cairo_t* m_Cairo = nullptr;
    SArea m_Area;
    bool m_Bold = false;
};

/// The shades every control is drawn with.
namespace Shades {
constexpr SShade Face{0.93, 0.93, 0.93};
constexpr SShade Pressed{0.75, 0.75, 0.75};
constexpr SShade Edge{0.45, 0.45, 0.45};
constexpr SShade Text{0.0, 0.0, 0.0};
constexpr SShade DisabledText{0.6, 0.6, 0.6};
constexpr SShade Field{1.0, 1.0, 1.0};
constexpr SShade Selection{0.70, 0.82, 1.0};
constexpr SShade Accent{0.30, 0.55, 0.90};
} // namespace Shades

} // namespace Platform::Controls
