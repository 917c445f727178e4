#include "Platform/Controls/FieldScroll.h"

#include "Platform/Controls/TextMeasure.h"
#include "Platform/Text/UTF8.h"

#include <algorithm>
#include <vector>

namespace Platform::Controls {

using Text::IsContinuationByte;

namespace {

// Bytes looked at behind the caret when it scrolls, at first: a field's room
// in most texts. The window doubles while what it holds is narrower.
constexpr std::size_t FirstWindowBytes = 128;

std::size_t CharacterStart(const std::string& text, std::size_t position)
{
    position = std::min(position, text.size());
    while (position > 0 && position < text.size() && IsContinuationByte(text[position]))
        --position;
    return position;
}

} // namespace

double CFieldScroll::ShowCaret(const std::string& text, std::size_t caret, double room, const ITextMeasure& measure)
{
    caret = CharacterStart(text, caret);
    m_FirstShown = CharacterStart(text, m_FirstShown);
    if (caret < m_FirstShown)
        m_FirstShown = caret;
    else if (Width(text, m_FirstShown, caret, room, measure) > room)
        m_FirstShown = StartFilling(text, caret, room, measure);
    // After text at the end went, the rest moves back into the room it left.
    if (m_FirstShown > 0 && Width(text, m_FirstShown, text.size(), room, measure) < room)
        m_FirstShown = StartFilling(text, text.size(), room, measure);
    return GetX(text, caret, room, measure);
}

double CFieldScroll::ShowSelection(const std::string& text, std::size_t anchor, std::size_t caret, double room,
                                   const ITextMeasure& measure)
{
    anchor = CharacterStart(text, anchor);
    caret = CharacterStart(text, caret);
    const bool fits = Width(text, std::min(anchor, caret), std::max(anchor, caret), room, measure) <= room;
    // Scrolled only as far as the caret needs, a selection made at once past
    // the right edge would show its first character at that edge.
    if (!fits && caret < anchor && GetX(text, caret, room, measure) > room)
        m_FirstShown = caret;
    ShowCaret(text, caret, room, measure);
    if (fits)
        ShowCaret(text, anchor, room, measure);
    return GetX(text, caret, room, measure);
}

double CFieldScroll::GetX(const std::string& text, std::size_t position, double room,
                          const ITextMeasure& measure) const
{
    position = CharacterStart(text, position);
    return position > m_FirstShown ? Width(text, m_FirstShown, position, room, measure) : 0.0;
}

std::size_t CFieldScroll::StartFilling(const std::string& text, std::size_t end, double room,
                                       const ITextMeasure& measure)
{
    std::size_t window = FirstWindowBytes;
    std::size_t windowStart = CharacterStart(text, end > window ? end - window : 0);
    while (windowStart > 0 && end - windowStart < MostBytesMeasured &&
           Width(text, windowStart, end, room, measure) <= room)
    {
        window *= 2;
        windowStart = CharacterStart(text, end > window ? end - window : 0);
    }
    if (Width(text, windowStart, end, room, measure) <= room)
        return windowStart;

    // The text from starts[tooWide] on is wider than the room, from
    // starts[fits] on it fits: halve the characters between them.
    std::vector<std::size_t> starts;
    for (std::size_t position = windowStart; position < end; ++position)
        if (!IsContinuationByte(text[position]))
            starts.push_back(position);
    starts.push_back(end);
    std::size_t tooWide = 0;
    std::size_t fits = starts.size() - 1;
    while (fits - tooWide > 1)
    {
        const std::size_t middle = tooWide + (fits - tooWide) / 2;
        if (Width(text, starts[middle], end, room, measure) <= room)
            fits = middle;
        else
            tooWide = middle;
    }
    return starts[fits];
}

double CFieldScroll::Width(const std::string& text, std::size_t from, std::size_t to, double maxWidth,
                           const ITextMeasure& measure)
{
    if (to <= from)
        return 0.0;
    if (to == text.size())
        return measure.GetWidth(text.c_str() + from, maxWidth);
    const std::size_t length = CharacterStart(text, from + std::min(to - from, MostBytesMeasured)) - from;
    return measure.GetWidth(text.substr(from, length).c_str(), maxWidth);
}

} // namespace Platform::Controls
