#include "Platform/Alerts/TextBlock.h"

#include "Platform/Controls/AsInstance.h"
#include "Platform/Controls/ControlPainter.h"
#include "Platform/Objects/DesktopClassFactory.h"
#include "Platform/Objects/Message.h"

namespace Platform::Alerts {

using namespace Objects;
using Controls::CControlPainter;

namespace {

constexpr const char* Ellipsis = "\xE2\x80\xA6";

bool FitsIn(const std::string& text, double width, bool bold)
{
    return CControlPainter::MeasureLine(text.c_str(), bold).width <= width;
}

// The offset of the character after the one at `offset`.
std::size_t NextCharacter(const std::string& text, std::size_t offset)
{
    ++offset;
    while (offset < text.size() && (static_cast<unsigned char>(text[offset]) & 0xC0u) == 0x80u)
        ++offset;
    return offset;
}

// Breaks off the front of `word` that fits (at least one character, so that
// a block narrower than any character still makes progress).
std::string TakeFittingFront(std::string& word, double width, bool bold)
{
    std::size_t end = NextCharacter(word, 0);
    while (end < word.size())
    {
        const std::size_t next = NextCharacter(word, end);
        if (!FitsIn(word.substr(0, next), width, bold))
            break;
        end = next;
    }
    std::string front = word.substr(0, end);
    word.erase(0, end);
    return front;
}

void WrapParagraph(const std::string& paragraph, double width, bool bold, std::vector<std::string>& lines)
{
    std::string line;
    std::size_t start = 0;
    bool first = true;
    while (start <= paragraph.size())
    {
        std::size_t space = paragraph.find(' ', start);
        if (space == std::string::npos)
            space = paragraph.size();
        std::string word = paragraph.substr(start, space - start);
        start = space + 1;
        std::string joined = first ? std::string() : line + ' ';
        joined += word;
        first = false;
        if (FitsIn(joined, width, bold))
        {
            line = joined;
            continue;
        }
        if (!line.empty())
            lines.push_back(line);
        while (NextCharacter(word, 0) < word.size() && !FitsIn(word, width, bold))
            lines.push_back(TakeFittingFront(word, width, bold));
        line = word;
    }
    lines.push_back(line);
}

} // namespace

Class CTextBlock::GetClass()
{
    static const Class cls = CDesktopClassFactory::Create<CTextBlock>(Views::CView::GetClass(), "OrvexTextBlock",
                                                                      {{"drawRect:", &DrawRect}});
    return cls;
}

CTextBlock* CTextBlock::CreateWrapped(float width, const std::string& text, bool bold)
{
    auto* block = static_cast<CTextBlock*>(CreateInstance(GetClass()));
    block->m_Bold = bold;
    block->m_Lines = Wrap(text, width, bold);
    const float height = LineHeight * static_cast<float>(block->m_Lines.size());
    block->InitWithFrame(SRect{{0.0f, 0.0f}, {width, height}});
    return block;
}

CTextBlock* CTextBlock::CreateLine(const SRect& frame)
{
    auto* block = static_cast<CTextBlock*>(CreateInstance(GetClass()));
    block->InitWithFrame(frame);
    block->m_Lines.emplace_back();
    return block;
}

void CTextBlock::SetLine(const std::string& text)
{
    m_Lines.assign(1, KeepEnd(text, GetFrame().size.width));
    SetNeedsDisplay(true);
}

std::vector<std::string> CTextBlock::Wrap(const std::string& text, double width, bool bold)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start <= text.size())
    {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        std::string paragraph = text.substr(start, end - start);
        if (!paragraph.empty() && paragraph.back() == '\r')
            paragraph.pop_back();
        WrapParagraph(paragraph, width, bold, lines);
        start = end + 1;
    }
    return lines;
}

std::string CTextBlock::KeepEnd(const std::string& text, double width)
{
    if (FitsIn(text, width, false))
        return text;
    std::size_t start = 0;
    while (start < text.size() && !FitsIn(Ellipsis + text.substr(start), width, false))
        start = NextCharacter(text, start);
    return Ellipsis + text.substr(start);
}

void CTextBlock::DrawRect(id self, SEL, SRect)
{
    CTextBlock* block = Controls::AsInstance<CTextBlock>(self);
    if (block == nullptr)
        return;
    CControlPainter painter(*block);
    painter.Fill(0.0, 0.0, painter.GetArea().width, painter.GetArea().height, Controls::Shades::Face);
    painter.SetBold(block->m_Bold);
    double top = 0.0;
    for (const std::string& line : block->m_Lines)
    {
        painter.Text(line.c_str(), 0.0, painter.CentredBaseline(top, double{LineHeight}), Controls::Shades::Text);
        top += double{LineHeight};
    }
}

} // namespace Platform::Alerts
