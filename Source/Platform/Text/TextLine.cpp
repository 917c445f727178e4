/*
 * Shapes a text once and keeps the resulting runs, so that measuring and drawing work on the same
 * glyph positions. Create is where a text can be refused; the constructor then works out the ink
 * box, which the bounds methods reuse. Draw places the line by the context's text matrix,
 * DrawWithCairo by the matrix already set on the cairo_t, and both end in Show, which expects
 * glyph space with y upwards.
 */
#include "Platform/Text/TextLine.h"

#include "Platform/Drawing/CairoFunctions.h"
#include "Platform/Drawing/CairoMatrix.h"
#include "Platform/Drawing/Context.h"
#include "Platform/Text/Font.h"
#include "Platform/Text/FontOptions.h"
#include "Platform/Text/UTF8.h"

#include <cairo.h>

#include <cmath>

namespace Platform::Text {

// Null comes back for a null text, malformed UTF-8 (Shape requires well-formed), a font without a
// face, or failed shaping. A text cut short at `maxWidth` still gives a line, whose width then
// reaches past `maxWidth`.
std::unique_ptr<CTextLine> CTextLine::Create(const char* text, const CFont& font, const double color[4],
                                             bool underline, double maxWidth)
{
    // A user-interface font without a face (no font installed) lays out
    // nothing, as no font would.
    if (text == nullptr || !IsUTF8(text) || font.GetScaledFont() == nullptr)
        return nullptr;
    std::vector<CLineShaper::SGlyphRun> runs;
    double advance = 0.0;
    if (!CLineShaper::Shape(text, font, runs, advance, maxWidth))
        return nullptr;
    return std::unique_ptr<CTextLine>(new CTextLine(font, std::move(runs), advance, color, underline));
}

CTextLine::CTextLine(const CFont& font, std::vector<CLineShaper::SGlyphRun> runs, double advance,
                     const double color[4], bool underline)
    : m_Font(font), m_Runs(std::move(runs)), m_Color{color[0], color[1], color[2], color[3]}, m_Underline(underline),
      m_Width(advance)
{
    // Paired with the Release in the destructor: the metrics and the underline are read from the
    // font long after construction.
    m_Font.Retain();
    // Cairo's font space has y downwards; glyph space has it upwards: the
    // runs' glyphs are measured mirrored, and their boxes mirrored back.
    bool inked = false;
    double left = 0.0, right = 0.0, bottom = 0.0, top = 0.0;
    for (const CLineShaper::SGlyphRun& run : m_Runs)
    {
        std::vector<cairo_glyph_t> mirrored = run.glyphs;
        for (cairo_glyph_t& glyph : mirrored)
            glyph.y = -glyph.y;
        cairo_text_extents_t extents;
        cairo_scaled_font_glyph_extents(run.font.get(), mirrored.data(), static_cast<int>(mirrored.size()),
                                        &extents);
        // Blank runs, such as spaces, have no ink and must not widen the box. An empty run
        // measures zero too, so front() below always has a glyph.
        if (extents.width <= 0.0 || extents.height <= 0.0)
            continue;
        // Cairo gives the box from the run's first glyph.
        const double runLeft = mirrored.front().x + extents.x_bearing;
        // For a first glyph 2 points above the baseline, mirrored to -2, with a y bearing of -9
        // and a height of 12, the top is 11 and the bottom -1.
        const double runTop = -(mirrored.front().y + extents.y_bearing);
        const double runBottom = runTop - extents.height;
        // The first inked run sets the box outright: joined with the initial zeros, ink from 3 to
        // 8 would seem to start at 0.
        left = inked ? std::fmin(left, runLeft) : runLeft;
        right = inked ? std::fmax(right, runLeft + extents.width) : runLeft + extents.width;
        bottom = inked ? std::fmin(bottom, runBottom) : runBottom;
        top = inked ? std::fmax(top, runTop) : runTop;
        inked = true;
    }
    if (inked)
        m_InkBounds = Drawing::SRect{left, bottom, right - left, top - bottom};
}

CTextLine::~CTextLine()
{
    m_Font.Release();
}

// The vertical metrics are those of the line's own font, even where fallback faces supply glyphs;
// null pointers are skipped.
double CTextLine::GetTypographicBounds(double* ascent, double* descent, double* leading) const
{
    if (ascent != nullptr)
        *ascent = m_Font.GetAscent();
    if (descent != nullptr)
        *descent = m_Font.GetDescent();
    if (leading != nullptr)
        *leading = m_Font.GetLeading();
    return m_Width;
}

Drawing::SRect CTextLine::GetImageBounds() const
{
    return m_InkBounds;
}

Drawing::SRect CTextLine::GetReach(const Drawing::SAffineTransform& textMatrix) const
{
    // The ink, the line's extent and the underline, in glyph space.
    const double left = std::fmin(0.0, m_InkBounds.x);
    const double right = std::fmax(m_Width, m_InkBounds.x + m_InkBounds.width);
    // A full thickness below the underline's centre, where Show fills only half of one: at
    // position -1 and thickness 0.5 the bar ends at -1.25 and this gives -1.5.
    const double below = m_Font.GetUnderlinePosition() - m_Font.GetUnderlineThickness();
    const double bottom = std::fmin(std::fmin(-m_Font.GetDescent(), below), m_InkBounds.y);
    const double top = std::fmax(m_Font.GetAscent(), m_InkBounds.y + m_InkBounds.height);
    const Drawing::SPoint corners[4] = {
        textMatrix.Apply(Drawing::SPoint{left, bottom}), textMatrix.Apply(Drawing::SPoint{right, bottom}),
        textMatrix.Apply(Drawing::SPoint{left, top}), textMatrix.Apply(Drawing::SPoint{right, top})};
    // All four corners count, since a matrix may turn or flip the box. A quarter turn takes x 0 to
    // 10, y -2 to 8 into x -8 to 2, y 0 to 10.
    double minimumX = corners[0].x, maximumX = corners[0].x, minimumY = corners[0].y, maximumY = corners[0].y;
    for (const Drawing::SPoint& corner : corners)
    {
        minimumX = std::fmin(minimumX, corner.x);
        maximumX = std::fmax(maximumX, corner.x);
        minimumY = std::fmin(minimumY, corner.y);
        maximumY = std::fmax(maximumY, corner.y);
    }
    return Drawing::SRect{minimumX, minimumY, maximumX - minimumX, maximumY - minimumY};
}

void CTextLine::Draw(Drawing::CContext& context) const
{
    const Drawing::SAffineTransform textMatrix = context.GetTextMatrix();
    Drawing::CContext::CNativeDrawing drawing(context, GetReach(textMatrix));
    cairo_t* cairo = drawing.Get();
    // Cairo puts a context into a lasting error state when given a matrix that cannot be inverted,
    // hence the test before cairo_transform.
    if (cairo == nullptr || !Drawing::IsInvertible(textMatrix))
        return;
    const cairo_matrix_t toUser = Drawing::ToCairoMatrix(textMatrix);
    cairo_transform(cairo, &toUser);
    Show(cairo, context.GetAlpha(), context.GetShouldAntialias());
}

void CTextLine::DrawWithCairo(cairo_t* cairo) const
{
    if (cairo == nullptr)
        return;
    // Show changes the source, font options, face and font matrix, which the restore gives back.
    // The current path is not part of the saved state: an underline clears it.
    cairo_save(cairo);
    Show(cairo, 1.0, true);
    cairo_restore(cairo);
}

void CTextLine::Show(cairo_t* cairo, double alpha, bool antialias) const
{
    cairo_set_source_rgba(cairo, m_Color[0], m_Color[1], m_Color[2], m_Color[3] * alpha);

    cairo_font_options_t* options = CreateUnhintedFontOptions();
    // This governs the glyphs alone; the underline's fill follows the cairo_t's own antialias
    // setting.
    if (!antialias)
        cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_NONE);
    cairo_set_font_options(cairo, options);
    cairo_font_options_destroy(options);
    // Each run's face, its glyphs upright in glyph space (y upwards).
    cairo_matrix_t upright;
    cairo_matrix_init_scale(&upright, 1.0, -1.0);
    for (const CLineShaper::SGlyphRun& run : m_Runs)
    {
        cairo_set_font_face(cairo, cairo_scaled_font_get_font_face(run.font.get()));
        cairo_matrix_t fontMatrix;
        cairo_scaled_font_get_font_matrix(run.font.get(), &fontMatrix);
        // The run's matrix applies first, then the flip: a 12 point scale (12, 12) becomes (12,
        // -12), which keeps letters from standing on their heads where y grows upwards.
        cairo_matrix_multiply(&fontMatrix, &fontMatrix, &upright);
        cairo_set_font_matrix(cairo, &fontMatrix);
        cairo_show_glyphs(cairo, run.glyphs.data(), static_cast<int>(run.glyphs.size()));
    }
    if (m_Underline && m_Width > 0.0)
    {
        const double thickness = m_Font.GetUnderlineThickness();
        cairo_new_path(cairo);
        // The underline position is the middle of the bar, so half the thickness lies on either
        // side, and one bar spans the whole advance across all runs.
        cairo_rectangle(cairo, 0.0, m_Font.GetUnderlinePosition() - thickness / 2.0, m_Width, thickness);
        cairo_fill(cairo);
    }
}

} // namespace Platform::Text
