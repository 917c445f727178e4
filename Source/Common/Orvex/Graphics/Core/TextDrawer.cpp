/*
 * Paints the current value of an observable text and keeps the drawer's size in step with it.
 * Changes of text, font or format request a repaint and then run FitToText, while colours and
 * transparency pass through ChangeLook, which repaints without measuring. FitToText gets its size
 * from MeasureText, which chooses between a single line and a CTextBlock by the same flag as Draw,
 * so the measured and the painted layout follow one rule.
 */
#include "Orvex/Graphics/Core/TextDrawer.h"

#include "Orvex/Graphics/Core/DefaultFont.h"
#include "Orvex/Graphics/Core/DrawSurface.h"
#include "Orvex/Graphics/Core/DrawSurfaceFactory.h"
#include "Orvex/Graphics/Core/Font.h"
#include "Orvex/Graphics/Core/TextBlock.h"

namespace Orvex::Graphics {

namespace {

bool IsSingleLine(const CTextFormat& format)
{
    return (format.flags & CTextFormat::SingleLine) != 0;
}

} // namespace

CTextDrawer::CTextDrawer(Core::TIConstValue<const char*>& text)
    : m_Text(text), m_Font(GetDefaultFont().Clone()), m_TextListener(this, &CTextDrawer::OnTextChanged)
{
    m_Text.GetValueChangedEventProvider().AddListener(m_TextListener);
    FitToText();
}

CTextDrawer::~CTextDrawer()
{
    // The text outlives the drawer, so a listener left registered would be called on a destroyed
    // object.
    m_Text.GetValueChangedEventProvider().RemoveListener(&m_TextListener);
}

template <class T>
void CTextDrawer::ChangeLook(T& stored, const T& value)
{
    if (value == stored)
        return;
    stored = value;
    RequestRedraw();
}

void CTextDrawer::OnTextChanged()
{
    // FitToText returns at once when neither direction follows the text, so the repaint is
    // requested separately.
    RequestRedraw();
    FitToText();
}

void CTextDrawer::Draw(IDrawSurface& surface, const ISimple2DRegion*) const
{
    const Core::C2DRectangle whole(Core::C2DPoint(0, 0), GetSize());
    // Pen, background mode, font and fill are changed below; the matching RestoreState gives the
    // caller its own settings back.
    surface.SaveState();
    surface.SetPenColor(m_TextColor);
    surface.SetTransparentBackground(m_Transparent);
    surface.SetFont(m_Font.get());
    if (!m_Transparent)
    {
        surface.SetFillColor(m_BackgroundColor);
        surface.FillRectangle(whole);
    }
    if (IsSingleLine(m_Format))
        surface.DrawTextInRect(m_Text.GetValue(), whole, m_Format);
    else
        CTextBlock(m_Text.GetValue(), m_Format, whole.width, surface).Draw(surface, whole);
    surface.RestoreState();
}

bool CTextDrawer::HitTest(const Core::C2DPoint&) const
{
    return true;
}

bool CTextDrawer::IsTransparent() const
{
    return m_Transparent;
}

void CTextDrawer::SetFont(const IFont& font)
{
    // The clone is made before reset deletes the old font, so passing the result of GetFont() back
    // in works.
    m_Font.reset(font.Clone());
    RequestRedraw();
    FitToText();
}

IFont& CTextDrawer::GetFont()
{
    return *m_Font;
}

void CTextDrawer::SetTextFormat(const CTextFormat& format)
{
    m_Format = format;
    RequestRedraw();
    FitToText();
}

CTextFormat CTextDrawer::GetTextFormat() const
{
    return m_Format;
}

void CTextDrawer::SetTextColor(const CColor& color)
{
    ChangeLook(m_TextColor, color);
}

CColor CTextDrawer::GetTextColor() const
{
    return m_TextColor;
}

void CTextDrawer::SetBackgroundColor(const CColor& color)
{
    ChangeLook(m_BackgroundColor, color);
}

void CTextDrawer::SetTransparent(bool transparent)
{
    ChangeLook(m_Transparent, transparent);
}

void CTextDrawer::SetAutoSize(bool automatic)
{
    SetAutoWidthHeight(automatic, automatic);
}

void CTextDrawer::SetAutoWidthHeight(bool autoWidth, bool autoHeight)
{
    if (autoWidth == m_AutoWidth && autoHeight == m_AutoHeight)
        return;
    m_AutoWidth = autoWidth;
    m_AutoHeight = autoHeight;
    FitToText();
}

Core::C2DSize CTextDrawer::MeasureText(int width, IDrawSurface* surface)
{
    if (IsSingleLine(m_Format))
        return Graphics::MeasureText(m_Text.GetValue(), m_Format, width, m_Font.get(), surface);
    return CTextBlock::Measure(m_Text.GetValue(), m_Format, width, m_Font.get(), surface);
}

void CTextDrawer::FitToText()
{
    if (!m_AutoWidth && !m_AutoHeight)
        return;
    const Core::C2DSize current = GetSize();
    // With only the height automatic and a current width of 120, the text is measured within 120
    // and just the measured height is taken over; 0 lifts the limit when the width follows the
    // text.
    Core::C2DSize size = MeasureText(m_AutoWidth ? 0 : current.width, nullptr);
    if (!m_AutoHeight)
        size.height = current.height;
    if (!m_AutoWidth)
        size.width = current.width;
    SetSize(size);
}

} // namespace Orvex::Graphics
