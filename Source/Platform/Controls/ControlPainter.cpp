#include "Platform/Controls/ControlPainter.h"

#include "Platform/Drawing/CairoFunctions.h"
#include "Platform/Views/GraphicsContext.h"
#include "Platform/Views/View.h"

#include <cairo.h>

namespace Platform::Controls {

namespace {

constexpr const char* UIFontFamily = "DejaVu Sans";

void SelectFont(cairo_t* cairo, bool bold)
{
    cairo_select_font_face(cairo, UIFontFamily, CAIRO_FONT_SLANT_NORMAL,
                           bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cairo, CControlPainter::FontSize);
}

double Advance(cairo_t* cairo, const char* text)
{
    cairo_text_extents_t extents;
    cairo_text_extents(cairo, text, &extents);
    return extents.x_advance;
}

void SetSource(cairo_t* cairo, const SShade& shade)
{
    cairo_set_source_rgb(cairo, shade.red, shade.green, shade.blue);
}

} // namespace

CControlPainter::CControlPainter(Views::CView& view)
    : m_Area{view.GetFrame().size.width, view.GetFrame().size.height}
{
    Views::CGraphicsContext* current = Views::CGraphicsContext::GetCurrentContext();
    Drawing::CContext* port = current != nullptr ? current->GetGraphicsPort() : nullptr;
    if (port == nullptr)
        return;
    m_Drawing = std::make_unique<Drawing::CContext::CNativeDrawing>(
        *port, Drawing::SRect{0.0, 0.0, m_Area.width, m_Area.height});
    m_Cairo = m_Drawing->Get();
    if (m_Cairo == nullptr)
        return;
    if (!view.IsFlipped())
    {
        cairo_translate(m_Cairo, 0.0, m_Area.height);
        cairo_scale(m_Cairo, 1.0, -1.0);
    }
    SelectFont(m_Cairo, false);
    cairo_set_line_width(m_Cairo, 1.0);
}

CControlPainter::~CControlPainter() = default;

void CControlPainter::Fill(double x, double y, double width, double height, const SShade& shade)
{
    if (m_Cairo == nullptr)
        return;
    SetSource(m_Cairo, shade);
    cairo_rectangle(m_Cairo, x, y, width, height);
    cairo_fill(m_Cairo);
}

void CControlPainter::Frame(double x, double y, double width, double height, const SShade& shade)
{
    if (m_Cairo == nullptr || width < 1.0 || height < 1.0)
        return;
    SetSource(m_Cairo, shade);
    cairo_rectangle(m_Cairo, x + 0.5, y + 0.5, width - 1.0, height - 1.0);
    cairo_stroke(m_Cairo);
}

void CControlPainter::Line(double x0, double y0, double x1, double y1, const SShade& shade)
{
    if (m_Cairo == nullptr)
        return;
    SetSource(m_Cairo, shade);
    cairo_move_to(m_Cairo, x0, y0);
    cairo_line_to(m_Cairo, x1, y1);
    cairo_stroke(m_Cairo);
}

void CControlPainter::Text(const char* text, double x, double baseline, const SShade& shade)
{
    if (m_Cairo == nullptr || text == nullptr)
        return;
    SetSource(m_Cairo, shade);
    cairo_move_to(m_Cairo, x, baseline);
    cairo_show_text(m_Cairo, text);
}

void CControlPainter::SetBold(bool bold)
{
    if (m_Cairo != nullptr)
        SelectFont(m_Cairo, bold);
}

double CControlPainter::GetTextWidth(const char* text) const
{
    if (m_Cairo == nullptr || text == nullptr)
        return 0.0;
    return Advance(m_Cairo, text);
}

SArea CControlPainter::MeasureLine(const char* text, bool bold)
{
    // One scratch context for every measurement: text metrics need a
    // context, not pixels.
    static cairo_t* const scratch = [] {
        cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
        cairo_t* made = cairo_create(surface);
        cairo_surface_destroy(surface);
        return made;
    }();
    SelectFont(scratch, bold);
    cairo_font_extents_t fontExtents;
    cairo_font_extents(scratch, &fontExtents);
    return SArea{Advance(scratch, text != nullptr ? text : ""), fontExtents.ascent + fontExtents.descent};
}

double CControlPainter::CentredBaseline(double top, double height) const
{
    if (m_Cairo == nullptr)
        return top;
    cairo_font_extents_t extents;
    cairo_font_extents(m_Cairo, &extents);
    return top + (height + extents.ascent - extents.descent) / 2.0;
}

} // namespace Platform::Controls
