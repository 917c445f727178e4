#pragma once

#include "Platform/Drawing/Geometry.h"
#include "Platform/Text/LineShaper.h"

#include <limits>
#include <memory>
#include <vector>

typedef struct _cairo cairo_t;

namespace Platform::Drawing {
class CContext;
}

namespace Platform::Text {

class CFont;

/// One line of text in one font and one colour, optionally underlined, laid
/// out once as the desktop lays text out (CLineShaper: fallback faces for
/// characters the font lacks, shaped runs in bidirectional order); measuring
/// and drawing use that one layout. Glyph space has its origin at the start
/// of the baseline, x along the line and y upwards, in points. The font's
/// ascent, descent and underline stand for the whole line.
/// Thread: GUI. Real-time safe: no. Ownership: the creator's; the line keeps
/// its font.
class CTextLine
{
public:
    /// Null for a null text or one that is not UTF-8, for a font without a
    /// face, and when the text libraries cannot be loaded. `color`: red,
    /// green, blue and alpha from 0 to 1. A line laid out up to `maxWidth`
    /// points holds only the start of a text that reaches further, a little
    /// past that width (CLineShaper::Shape).
    static std::unique_ptr<CTextLine> Create(const char* text, const CFont& font, const double color[4],
                                             bool underline,
                                             double maxWidth = std::numeric_limits<double>::infinity());
    ~CTextLine();
    CTextLine(const CTextLine&) = delete;
    CTextLine& operator=(const CTextLine&) = delete;

    /// The advance of the whole line; the font's ascent, descent and leading
    /// (all positive). Units: points.
    double GetTypographicBounds(double* ascent, double* descent, double* leading) const;

    /// The box the glyphs' ink covers, in glyph space; empty for a line with
    /// nothing to show.
    Drawing::SRect GetImageBounds() const;

    /// Draws the line on the context: glyph space is mapped by the context's
    /// text matrix (whose translation is the text position) into user space,
    /// in the line's colour under the context's alpha and anti-alias switch.
    void Draw(Drawing::CContext& context) const;

    /// Draws the line with Cairo for a service that draws with Cairo itself
    /// (the native controls): glyph space is the context's user space, so
    /// the caller puts the origin at the start of the baseline and turns y
    /// upwards. Opaque colour, anti-aliased; the context's state is left as
    /// it was. Nothing for a null context.
    void DrawWithCairo(cairo_t* cairo) const;

private:
    CTextLine(const CFont& font, std::vector<CLineShaper::SGlyphRun> runs, double advance, const double color[4],
              bool underline);
    // Shows the runs and the underline in glyph space on `cairo`, under
    // `alpha` and with or without anti-aliasing.
    void Show(cairo_t* cairo, double alpha, bool antialias) const;
    // The box in user space that drawing through `textMatrix` may touch.
    Drawing::SRect GetReach(const Drawing::SAffineTransform& textMatrix) const;

    const CFont& m_Font;
    std::vector<CLineShaper::SGlyphRun> m_Runs;
    double m_Color[4];
    bool m_Underline;
    double m_Width = 0.0;
    Drawing::SRect m_InkBounds{0.0, 0.0, 0.0, 0.0};
};

} // namespace Platform::Text
