#pragma once

#include <cstddef>
#include <string>

namespace Platform::Controls {

class ITextMeasure;

/// Which part of a one-line text a field shows: the text from its first
/// character shown on, as much as fits the field's room. The field keeps the
/// caret in view by moving the first character shown as little as it takes,
/// and shows as much of the text as fits. Each step measures pieces no
/// longer than the room shows (looking backwards from the caret when it
/// scrolls), so that a key costs the same in a long text as in a short one.
/// Positions are byte offsets at the start of a UTF-8 character.
/// Thread: the GUI thread. Real-time safe: no.
class CFieldScroll
{
public:
    /// The most bytes of the text one measuring looks at: far more than a
    /// field shows, even of zero-width characters that are shaped away.
    static constexpr std::size_t MostBytesMeasured = 16384;

    std::size_t GetFirstShown() const { return m_FirstShown; }

    /// Scrolls `text` as little as it takes to show `caret` within `room`
    /// pixels, and brings back a text scrolled further than its end needs,
    /// so that a field shows as much of it as fits; answers the caret's x
    /// from the first character shown.
    double ShowCaret(const std::string& text, std::size_t caret, double room, const ITextMeasure& measure);

    /// Scrolls `text` as little as it takes to keep `caret`, the end of the
    /// selection that moves, in view within `room` pixels, and the whole
    /// selection from `anchor` to `caret` when it fits; a caret alone
    /// (`anchor` at `caret`) scrolls as ShowCaret does. A selection wider
    /// than the room whose caret is its start, as a selection made at once
    /// leaves it, shows from its start when the caret was out of view: a
    /// number selected whole shows its leading digits. Answers the caret's x
    /// from the first character shown.
    double ShowSelection(const std::string& text, std::size_t anchor, std::size_t caret, double room,
                         const ITextMeasure& measure);

    /// The x of `position` from the first character shown: 0 before it,
    /// beyond `room` for a position past what `room` pixels show.
    double GetX(const std::string& text, std::size_t position, double room, const ITextMeasure& measure) const;

private:
    /// The first character from which the text up to `end` fits `room`
    /// pixels, found by measuring backwards from `end`.
    static std::size_t StartFilling(const std::string& text, std::size_t end, double room,
                                    const ITextMeasure& measure);
    /// The width of the text from `from` to `to`; past `maxWidth` only a
    /// little more is measured.
    static double Width(const std::string& text, std::size_t from, std::size_t to, double maxWidth,
                        const ITextMeasure& measure);

    std::size_t m_FirstShown = 0;
};

} // namespace Platform::Controls
