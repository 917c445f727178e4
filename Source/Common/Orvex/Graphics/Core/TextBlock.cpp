/*
 * Lays a text out as lines once, in the constructor, and later draws or measures that result. The
 * constructor cuts the text at line breaks, AddParagraph wraps each piece, and AddLine measures
 * and stores each line while raising the width and line height that GetSize and Draw rely on. Draw
 * does not wrap again, so its surface needs the font the layout was measured with.
 */
#include "Orvex/Graphics/Core/TextBlock.h"

#include "Orvex/Graphics/Core/DrawSurface.h"
#include "Orvex/Graphics/Core/DrawSurfaceFactory.h"

#include <algorithm>

namespace Orvex::Graphics {

namespace {

constexpr int TopAlignment = 0;
constexpr int CentreAlignment = 1;
constexpr int BottomAlignment = 2;

// The position of the next break of `text` at `from` or after: the end when
// there is none.
size_t FindLineBreak(const std::string& text, size_t from)
{
    const size_t found = text.find_first_of("\r\n", from);
    return found == std::string::npos ? text.size() : found;
}

} // namespace

CTextBlock::CTextBlock(const char* text, const CTextFormat& format, int width, IDrawSurface& surface)
    : m_Format(format)
{
    const std::string all = text != nullptr ? text : "";
    const bool wrap = (format.flags & CTextFormat::WordBreak) != 0 && width > 0;
    size_t start = 0;
    for (;;)
    {
        const size_t end = FindLineBreak(all, start);
        AddParagraph(all.substr(start, end - start), wrap, width, surface);
        if (end == all.size())
            break;
        // Steps over "\r\n" as one break, so "a\r\n\r\nb" gives a, an empty line and b. A text
        // that ends in a break gets a last empty line.
        start = end + (all.compare(end, 2, "\r\n") == 0 ? 2 : 1);
    }
}

void CTextBlock::AddParagraph(const std::string& paragraph, bool wrap, int width, IDrawSurface& surface)
{
    if (!wrap)
    {
        AddLine(paragraph, surface);
        return;
    }
    size_t start = 0;
    do
    {
        // The longest run of whole words from `start` that fits; at least one.
        size_t fitting = std::string::npos;
        size_t wordEnd = start;
        while (wordEnd < paragraph.size())
        {
            const size_t wordStart = paragraph.find_first_not_of(' ', wordEnd);
            if (wordStart == std::string::npos)
                break;
            size_t next = paragraph.find(' ', wordStart);
            if (next == std::string::npos)
                next = paragraph.size();
            const std::string candidate = paragraph.substr(start, next - start);
            // The first word is taken without measuring, so a word wider than the width still gets
            // its line and the outer loop moves on.
            if (fitting != std::string::npos && surface.GetTextSize(candidate.c_str()).width > width)
                break;
            fitting = next;
            wordEnd = next;
        }
        // Reached for an empty or all-space paragraph, which keeps its place as one line.
        if (fitting == std::string::npos)
            fitting = paragraph.size();
        AddLine(paragraph.substr(start, fitting - start), surface);
        // Skips the spaces at the wrap, so the next line starts with a word; trailing spaces end
        // the loop without an extra line.
        start = paragraph.find_first_not_of(' ', fitting);
    } while (start != std::string::npos);
}

void CTextBlock::AddLine(std::string line, IDrawSurface& surface)
{
    const Core::C2DSize size = surface.GetTextSize(line.c_str());
    m_Width = std::max(m_Width, size.width);
    m_LineHeight = std::max(m_LineHeight, size.height);
    m_Lines.push_back(std::move(line));
}

Core::C2DSize CTextBlock::GetSize() const
{
    return Core::C2DSize(m_Width, m_LineHeight * static_cast<int>(m_Lines.size()));
}

void CTextBlock::Draw(IDrawSurface& surface, const Core::C2DRectangle& rectangle) const
{
    const int height = GetSize().height;
    int y = rectangle.y;
    // A block taller than the rectangle starts above its top: a height of 60 in 40 gives y - 20
    // for bottom alignment and y - 10 when centred.
    if (m_Format.verticalAlignment == BottomAlignment)
        y += rectangle.height - height;
    else if (m_Format.verticalAlignment != TopAlignment)
        y += (rectangle.height - height) / 2;
    const CTextFormat lineFormat(CTextFormat::SingleLine, CentreAlignment, m_Format.horizontalAlignment);
    for (const std::string& line : m_Lines)
    {
        surface.DrawTextInRect(line.c_str(), Core::C2DRectangle(rectangle.x, y, rectangle.width, m_LineHeight),
                               lineFormat);
        y += m_LineHeight;
    }
}

Core::C2DSize CTextBlock::Measure(const char* text, const CTextFormat& format, int width, IFont* font,
                                  IDrawSurface* surface)
{
    return MeasureOnSurface(font, surface, [&](IDrawSurface& measuring) {
        return CTextBlock(text, format, width, measuring).GetSize();
    });
}

} // namespace Orvex::Graphics
