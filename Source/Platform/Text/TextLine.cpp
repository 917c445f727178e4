#include "Platform/Text/TextLine.h"

#include "Platform/Drawing/CairoFunctions.h"
#include "Platform/Drawing/CairoMatrix.h"
#include "Platform/Drawing/Context.h"
#include "Platform/Text/Font.h"

#include <cairo.h>

#include <cmath>

namespace Platform::Text {

namespace {

// Glyphs on the baseline, where glyph space and Cairo's font space agree.
template <class Glyphs>
std::vector<cairo_glyph_t> ToCairoGlyphs(const Glyphs& glyphs)
{
    std::vector<cairo_glyph_t> cairoGlyphs;
    cairoGlyphs.reserve(glyphs.size());
    for (const auto& glyph : glyphs)
        cairoGlyphs.push_back(cairo_glyph_t{glyph.index, glyph.x, 0.0});
    return cairoGlyphs;
}

} // namespace

std::unique_ptr<CTextLine> CTextLine::Create(const char* text, const CFont& font, const double color[4],
                                             bool underline)
{
    // A user-interface font without a face (no font installed) lays out
    // nothing, as no font would.
    if (text == nullptr || font.GetScaledFont() == nullptr)
        return nullptr;
    cairo_glyph_t* glyphs = nullptr;
    int count = 0;
    if (cairo_scaled_font_text_to_glyphs(font.GetScaledFont(), 0.0, 0.0, text, -1, &glyphs, &count, nullptr, nullptr,
                                         nullptr) != CAIRO_STATUS_SUCCESS)
        return nullptr;
    std::vector<SGlyph> laidOut;
    laidOut.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        laidOut.push_back(SGlyph{glyphs[i].index, glyphs[i].x});
    cairo_glyph_free(glyphs);
    return std::unique_ptr<CTextLine>(new CTextLine(font, std::move(laidOut), color, underline));
}

CTextLine::CTextLine(const CFont& font, std::vector<SGlyph> glyphs, const double color[4], bool underline)
    : m_Font(font), m_Glyphs(std::move(glyphs)), m_Color{color[0], color[1], color[2], color[3]},
      m_Underline(underline)
{
    m_Font.Retain();
    if (m_Glyphs.empty())
        return;
    const std::vector<cairo_glyph_t> cairoGlyphs = ToCairoGlyphs(m_Glyphs);
    cairo_text_extents_t extents;
    cairo_scaled_font_glyph_extents(m_Font.GetScaledFont(), cairoGlyphs.data(), static_cast<int>(cairoGlyphs.size()),
                                    &extents);
    m_Width = extents.x_advance;
    // Cairo's font space has y downwards; glyph space has it upwards.
    m_InkBounds =
        Drawing::SRect{extents.x_bearing, -(extents.y_bearing + extents.height), extents.width, extents.height};
}

CTextLine::~CTextLine()
{
    m_Font.Release();
}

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
    const double below = m_Font.GetUnderlinePosition() - m_Font.GetUnderlineThickness();
    const double bottom = std::fmin(std::fmin(-m_Font.GetDescent(), below), m_InkBounds.y);
    const double top = std::fmax(m_Font.GetAscent(), m_InkBounds.y + m_InkBounds.height);
    const Drawing::SPoint corners[4] = {
        textMatrix.Apply(Drawing::SPoint{left, bottom}), textMatrix.Apply(Drawing::SPoint{right, bottom}),
        textMatrix.Apply(Drawing::SPoint{left, top}), textMatrix.Apply(Drawing::SPoint{right, top})};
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
    if (cairo == nullptr || !Drawing::IsInvertible(textMatrix))
        return;
    const cairo_matrix_t toUser = Drawing::ToCairoMatrix(textMatrix);
    cairo_transform(cairo, &toUser);
    cairo_set_source_rgba(cairo, m_Color[0], m_Color[1], m_Color[2], m_Color[3] * context.GetAlpha());

    if (!m_Glyphs.empty())
    {
        cairo_set_font_face(cairo, m_Font.GetFace());
        cairo_matrix_t fontMatrix;
        cairo_matrix_init_scale(&fontMatrix, m_Font.GetSize(), -m_Font.GetSize());
        cairo_set_font_matrix(cairo, &fontMatrix);
        cairo_font_options_t* options = cairo_font_options_create();
        cairo_scaled_font_get_font_options(m_Font.GetScaledFont(), options);
        if (!context.GetShouldAntialias())
            cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_NONE);
        cairo_set_font_options(cairo, options);
        cairo_font_options_destroy(options);

        const std::vector<cairo_glyph_t> cairoGlyphs = ToCairoGlyphs(m_Glyphs);
        cairo_show_glyphs(cairo, cairoGlyphs.data(), static_cast<int>(cairoGlyphs.size()));
    }
    if (m_Underline && m_Width > 0.0)
    {
        const double thickness = m_Font.GetUnderlineThickness();
        cairo_new_path(cairo);
        cairo_rectangle(cairo, 0.0, m_Font.GetUnderlinePosition() - thickness / 2.0, m_Width, thickness);
        cairo_fill(cairo);
    }
}

} // namespace Platform::Text
