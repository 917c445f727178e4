#include "Platform/Controls/ControlPainter.h"

#include "Platform/Drawing/CairoFunctions.h"
#include "Platform/Text/Font.h"
#include "Platform/Text/TextLine.h"
#include "Platform/Views/GraphicsContext.h"
#include "Platform/Views/View.h"

#include <cairo.h>

#include <limits>

namespace Platform::Controls {

namespace {

// The user-interface font, plain and bold, made once: every control draws
// with it for as long as the process runs.
const Text::CFont& UIFont(bool bold)
{
    static const Text::CFont* const plain = Text::CFont::CreateUIFont(CControlPainter::FontSize);
    static const Text::CFont* const heavy = [] {
        const Text::CFont* made = Text::CFont::CreateCopyWithTraits(*plain, Text::BoldTrait);
        if (made != nullptr)
            return made;
        plain->Retain();
        return plain;
    }();
    return bold ? *heavy : *plain;
}

// Measuring and drawing share this layout, so text measured to fit fits as
// drawn. Null for text that lays out as nothing.
std::unique_ptr<Text::CTextLine> LayOut(const char* text, bool bold, const SShade& shade,
                                        double maxWidth = std::numeric_limits<double>::infinity())
{
    const double color[4] = {shade.red, shade.green, shade.blue, 1.0};
    return Text::CTextLine::Create(text != nullptr ? text : "", UIFont(bold), color, false, maxWidth);
}

double Advance(const char* text, bool bold, double maxWidth = std::numeric_limits<double>::infinity())
{
    const std::unique_ptr<Text::CTextLine> line = LayOut(text, bold, Shades::Text, maxWidth);
    return line != nullptr ? line->GetTypographicBounds(nullptr, nullptr, nullptr) : 0.0;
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

void CControlPainter::FocusRing(double x, double y, double width, double height)
{
    if (m_Cairo == nullptr || width < 1.0 || height < 1.0)
        return;
    // Whole pixels, every other one: a dashed stroke would smear each dot
    // over two pixels into a grey line.
    const double right = x + width - 1.0;
    const double bottom = y + height - 1.0;
    for (double along = 0.0; along < width; along += 2.0)
    {
        cairo_rectangle(m_Cairo, x + along, y, 1.0, 1.0);
        cairo_rectangle(m_Cairo, x + along, bottom, 1.0, 1.0);
    }
    for (double along = 2.0; along < height - 1.0; along += 2.0)
    {
        cairo_rectangle(m_Cairo, x, y + along, 1.0, 1.0);
        cairo_rectangle(m_Cairo, right, y + along, 1.0, 1.0);
    }
    SetSource(m_Cairo, Shades::Text);
    cairo_fill(m_Cairo);
}

void CControlPainter::Clip(double x, double y, double width, double height)
{
    if (m_Cairo == nullptr)
        return;
    cairo_rectangle(m_Cairo, x, y, width, height);
    cairo_clip(m_Cairo);
}

void CControlPainter::Text(const char* text, double x, double baseline, const SShade& shade, double maxWidth)
{
    if (m_Cairo == nullptr || text == nullptr)
        return;
    const std::unique_ptr<Text::CTextLine> line = LayOut(text, m_Bold, shade, maxWidth);
    if (line == nullptr)
        return;
    // Glyph space has y upwards from the start of the baseline.
    cairo_save(m_Cairo);
    cairo_translate(m_Cairo, x, baseline);
    cairo_scale(m_Cairo, 1.0, -1.0);
    line->DrawWithCairo(m_Cairo);
    cairo_restore(m_Cairo);
}

void CControlPainter::SetBold(bool bold)
{
    m_Bold = bold;
}

double CControlPainter::GetTextWidth(const char* text, double maxWidth) const
{
    if (m_Cairo == nullptr || text == nullptr)
        return 0.0;
    return Advance(text, m_Bold, maxWidth);
}

SArea CControlPainter::MeasureLine(const char* text, bool bold)
{
    const Text::CFont& font = UIFont(bold);
    return SArea{Advance(text, bold), font.GetAscent() + font.GetDescent()};
}

double CControlPainter::CentredBaseline(double top, double height) const
{
    if (m_Cairo == nullptr)
        return top;
    const Text::CFont& font = UIFont(m_Bold);
    return top + (height + font.GetAscent() - font.GetDescent()) / 2.0;
}

} // namespace Platform::Controls
