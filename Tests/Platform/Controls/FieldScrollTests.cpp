// Which part of a long text a field shows, measured in a real font: the caret
// stays in view, the text fills the room, and a key lays out as much in a
// 20,000-character text as in a short one.
#include "Platform/Controls/FieldScroll.h"
#include "Platform/Controls/TextMeasure.h"
#include "Platform/Text/Font.h"
#include "Platform/Text/LineShaper.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

namespace Platform::Controls {
namespace {

constexpr double Room = 112.0;

/// Measures through the shaper, counting the glyphs it lays out.
class CCountingMeasure : public ITextMeasure
{
public:
    CCountingMeasure() = default;
    CCountingMeasure(const CCountingMeasure&) = delete;
    CCountingMeasure& operator=(const CCountingMeasure&) = delete;
    ~CCountingMeasure() override { m_Font->Release(); }

    double GetWidth(const char* text, double maxWidth) const override
    {
        std::vector<Text::CLineShaper::SGlyphRun> runs;
        double advance = 0.0;
        EXPECT_TRUE(Text::CLineShaper::Shape(text, *m_Font, runs, advance, maxWidth));
        for (const Text::CLineShaper::SGlyphRun& run : runs)
            m_Glyphs += run.glyphs.size();
        return advance;
    }

    std::size_t TakeGlyphs()
    {
        const std::size_t glyphs = m_Glyphs;
        m_Glyphs = 0;
        return glyphs;
    }

private:
    Text::CFont* m_Font = Text::CFont::CreateWithName("DejaVu Sans", 9.75);
    mutable std::size_t m_Glyphs = 0;
};

std::string Repeated(const std::string& piece, std::size_t times)
{
    std::string text;
    for (std::size_t i = 0; i < times; ++i)
        text += piece;
    return text;
}

bool IsCharacterStart(const std::string& text, std::size_t position)
{
    return position == text.size() || (static_cast<unsigned char>(text[position]) & 0xC0u) != 0x80u;
}

std::size_t PreviousCharacter(const std::string& text, std::size_t position)
{
    do
        --position;
    while (position > 0 && !IsCharacterStart(text, position));
    return position;
}

class FieldScroll : public testing::Test
{
protected:
    double Width(const std::string& text, std::size_t from) const
    {
        return m_Measure.GetWidth(text.c_str() + from, Room);
    }

    /// The text from the first character shown to its end fills the room:
    /// it fits, and one character more would not.
    void ExpectTheEndFillsTheRoom(const std::string& text, const char* name) const
    {
        const std::size_t first = m_Scroll.GetFirstShown();
        ASSERT_GT(first, 0u) << name;
        EXPECT_TRUE(IsCharacterStart(text, first)) << name;
        EXPECT_LE(Width(text, first), Room) << name;
        EXPECT_GT(Width(text, PreviousCharacter(text, first)), Room) << name;
    }

    CCountingMeasure m_Measure;
    CFieldScroll m_Scroll;
};

const struct
{
    const char* name;
    std::string text;
} LongTexts[] = {
    {"a long path", Repeated("/skins/", 40) + "Velvet.skin"},
    // Two-, three- and four-byte characters: the first shown is never inside one.
    {"accents, euros and clefs", Repeated("\xC3\xA9\xE2\x82\xAC\xF0\x9D\x84\x9E", 60)},
    {"20,000 letters", std::string(20000, 'x')},
};

TEST_F(FieldScroll, ACaretAtTheEndShowsTheEndOfTheText)
{
    for (const auto& sample : LongTexts)
    {
        m_Scroll = CFieldScroll();
        const double caretX = m_Scroll.ShowCaret(sample.text, sample.text.size(), Room, m_Measure);
        ExpectTheEndFillsTheRoom(sample.text, sample.name);
        EXPECT_EQ(Width(sample.text, m_Scroll.GetFirstShown()), caretX) << sample.name;
    }
}

TEST_F(FieldScroll, TheFirstCharacterShownFollowsACaretMovingLeftOfIt)
{
    for (const auto& sample : LongTexts)
    {
        m_Scroll = CFieldScroll();
        m_Scroll.ShowCaret(sample.text, sample.text.size(), Room, m_Measure);
        const std::size_t before = PreviousCharacter(sample.text, m_Scroll.GetFirstShown());
        EXPECT_EQ(0.0, m_Scroll.ShowCaret(sample.text, before, Room, m_Measure)) << sample.name;
        EXPECT_EQ(before, m_Scroll.GetFirstShown()) << sample.name;
        // Back to the end: the caret sits at the right edge again.
        m_Scroll.ShowCaret(sample.text, sample.text.size(), Room, m_Measure);
        ExpectTheEndFillsTheRoom(sample.text, sample.name);
        m_Scroll.ShowCaret(sample.text, 0, Room, m_Measure);
        EXPECT_EQ(0u, m_Scroll.GetFirstShown()) << sample.name;
    }
}

TEST_F(FieldScroll, TextDeletedAtTheEndBringsTheRestBack)
{
    for (const auto& sample : LongTexts)
    {
        m_Scroll = CFieldScroll();
        std::string text = sample.text;
        m_Scroll.ShowCaret(text, text.size(), Room, m_Measure);
        for (int deleted = 0; deleted < 5; ++deleted)
            text.erase(PreviousCharacter(text, text.size()));
        m_Scroll.ShowCaret(text, text.size(), Room, m_Measure);
        ExpectTheEndFillsTheRoom(text, sample.name);
    }
    // A text set in place of a long one that fits shows from its start.
    m_Scroll.ShowCaret("short", 5, Room, m_Measure);
    EXPECT_EQ(0u, m_Scroll.GetFirstShown());
}

TEST_F(FieldScroll, TheSelectionIsMeasuredFromTheFirstCharacterShown)
{
    const std::string text = Repeated("/skins/", 40) + "Velvet.skin";
    m_Scroll.ShowCaret(text, text.size(), Room, m_Measure);
    const std::size_t first = m_Scroll.GetFirstShown();
    EXPECT_EQ(0.0, m_Scroll.GetX(text, 0, Room, m_Measure));
    EXPECT_EQ(0.0, m_Scroll.GetX(text, first, Room, m_Measure));
    const std::size_t name = text.size() - 11;
    EXPECT_EQ(m_Measure.GetWidth(text.substr(first, name - first).c_str(), Room),
              m_Scroll.GetX(text, name, Room, m_Measure));
}

// A text selected whole shows from its start, wherever it was scrolled to,
// as a number's leading digits must; a selection that fits shows whole.
TEST_F(FieldScroll, ASelectionWiderThanTheRoomShowsFromItsStart)
{
    for (const auto& sample : LongTexts)
    {
        m_Scroll = CFieldScroll();
        m_Scroll.ShowCaret(sample.text, sample.text.size(), Room, m_Measure);
        EXPECT_EQ(0.0, m_Scroll.ShowSelection(sample.text, 0, sample.text.size(), Room, m_Measure)) << sample.name;
        EXPECT_EQ(0u, m_Scroll.GetFirstShown()) << sample.name;
    }
    const std::string text = Repeated("/skins/", 40) + "Velvet.skin";
    const std::size_t name = text.size() - 11;
    m_Scroll.ShowSelection(text, name, text.size(), Room, m_Measure);
    ExpectTheEndFillsTheRoom(text, "the file name selected");
    EXPECT_LE(m_Scroll.GetFirstShown(), name);
}

// Typing at the end scrolls by a character at every key, the costliest step;
// typing at the start measures from there. Each lays out what about two
// fields' room holds, whatever the length of the text.
TEST_F(FieldScroll, AKeyLaysOutAsMuchInALongTextAsInAShortOne)
{
    std::size_t glyphsPerKey[2][2] = {};
    const std::size_t lengths[] = {100, 20000};
    for (int sample = 0; sample < 2; ++sample)
    {
        std::string text = Repeated("pathname/", lengths[sample] / 9 + 1).substr(0, lengths[sample]);
        m_Scroll = CFieldScroll();
        m_Scroll.ShowCaret(text, text.size(), Room, m_Measure);
        m_Measure.TakeGlyphs();
        text += "k";
        m_Scroll.ShowCaret(text, text.size(), Room, m_Measure);
        glyphsPerKey[sample][0] = m_Measure.TakeGlyphs();

        m_Scroll.ShowCaret(text, 0, Room, m_Measure);
        m_Measure.TakeGlyphs();
        text.insert(0, "k");
        m_Scroll.ShowCaret(text, 1, Room, m_Measure);
        glyphsPerKey[sample][1] = m_Measure.TakeGlyphs();
    }
    for (int where = 0; where < 2; ++where)
    {
        EXPECT_GT(glyphsPerKey[1][where], 0u);
        EXPECT_LE(glyphsPerKey[1][where], 2 * glyphsPerKey[0][where] + 50)
            << (where == 0 ? "at the end" : "at the start");
        EXPECT_LT(glyphsPerKey[1][where], 1000u) << (where == 0 ? "at the end" : "at the start");
    }
}

} // namespace
} // namespace Platform::Controls
