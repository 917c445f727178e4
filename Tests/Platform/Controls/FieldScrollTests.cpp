// Which part of a long text a field shows, measured in a real font: the caret
// stays in view, the text fills the room, and a key lays out as much in a
// 20,000-character text as in a short one. Selections are followed step by
// step in characters of one width, where what shows can be counted.
#include "Platform/Controls/FieldScroll.h"
#include "Platform/Controls/TextMeasure.h"
#include "Platform/Text/Font.h"
#include "Platform/Text/LineShaper.h"

#include <gtest/gtest.h>

#include <algorithm>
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

// A text selected whole at once shows from its start, wherever it was
// scrolled to, as a number's leading digits must; a selection that fits
// shows whole.
TEST_F(FieldScroll, ASelectionWiderThanTheRoomShowsFromItsStart)
{
    for (const auto& sample : LongTexts)
    {
        m_Scroll = CFieldScroll();
        m_Scroll.ShowCaret(sample.text, sample.text.size(), Room, m_Measure);
        EXPECT_EQ(0.0, m_Scroll.ShowSelection(sample.text, sample.text.size(), 0, Room, m_Measure)) << sample.name;
        EXPECT_EQ(0u, m_Scroll.GetFirstShown()) << sample.name;
    }
    const std::string text = Repeated("/skins/", 40) + "Velvet.skin";
    const std::size_t name = text.size() - 11;
    m_Scroll.ShowSelection(text, text.size(), name, Room, m_Measure);
    ExpectTheEndFillsTheRoom(text, "the file name selected");
    EXPECT_LE(m_Scroll.GetFirstShown(), name);
}

/// Every character as wide as every other, as a person counts what a field
/// shows.
class CFixedMeasure : public ITextMeasure
{
public:
    static constexpr double CharacterWidth = 6.5;

    double GetWidth(const char* text, double) const override
    {
        double width = 0.0;
        for (; *text != '\0'; ++text)
            if ((static_cast<unsigned char>(*text) & 0xC0u) != 0x80u)
                width += CharacterWidth;
        return width;
    }
};

struct SSelectionStep
{
    std::size_t anchor;
    std::size_t caret;
};

/// The steps of a caret moving one character at a time from `from` to `to`
/// while `anchor` stays: a selection that Shift and an arrow grow or shrink.
std::vector<SSelectionStep> Extend(std::size_t anchor, std::size_t from, std::size_t to)
{
    std::vector<SSelectionStep> steps;
    for (std::size_t caret = from; caret != to; caret = caret < to ? caret + 1 : caret - 1)
        steps.push_back({anchor, caret});
    steps.push_back({anchor, to});
    return steps;
}

std::vector<SSelectionStep> Joined(std::vector<SSelectionStep> first, const std::vector<SSelectionStep>& then)
{
    first.insert(first.end(), then.begin(), then.end());
    return first;
}

// At every step of a selection the caret, its moving end, is in view, and a
// selection that fits shows whole; a selection made at once (the caret at
// its start) that is wider than the field shows from its start. The field is
// 75 pixels wide: ten characters show in its room.
TEST(FieldScrollOfASelection, KeepsTheMovingEndInViewAndShowsASelectionMadeAtOnceFromItsStart)
{
    constexpr double FieldRoom = 75.0 - 2 * 4.0;
    const CFixedMeasure measure;
    const std::string path = "/Users/mixing/Music/Velmora/Presets/Vocals/Air.preset";
    const std::size_t pathName = path.rfind('/') + 1;
    const std::string longName = "/Users/mix/Presets/Bright lead vocal.preset";
    const std::size_t longNameStart = longName.rfind('/') + 1;
    const std::string number = "3000.000000";
    constexpr std::size_t AnyFirstShown = std::string::npos;
    const struct
    {
        const char* name;
        const std::string& text;
        std::size_t caretBefore; // where a caret alone was kept in view first
        std::vector<SSelectionStep> steps;
        std::size_t firstShownAtTheEnd;
    } cases[] = {
        {"Shift+Right from the start", path, 0, Extend(0, 1, path.size()), AnyFirstShown},
        {"Shift+Left from the end", path, path.size(), Extend(path.size(), path.size() - 1, 0), 0},
        {"Shift+Right, then Shift+Left past the anchor", path, 20,
         Joined(Extend(20, 21, path.size()), Extend(20, path.size() - 1, 0)), 0},
        {"Shift+Left, then Shift+Right past the anchor", path, 30,
         Joined(Extend(30, 29, 0), Extend(30, 1, path.size())), AnyFirstShown},
        {"Shift+End from the start", path, 0, {{0, path.size()}}, AnyFirstShown},
        {"Shift+Home from the end", path, path.size(), {{path.size(), 0}}, 0},
        {"a number selected whole", number, number.size(), {{number.size(), 0}}, 0},
        {"a file name that fits selected", path, 0, {{path.size(), pathName}}, AnyFirstShown},
        {"a wider file name selected", longName, 0, {{longName.size(), longNameStart}}, longNameStart},
    };
    for (const auto& test : cases)
    {
        SCOPED_TRACE(test.name);
        CFieldScroll scroll;
        scroll.ShowCaret(test.text, test.caretBefore, FieldRoom, measure);
        std::size_t caretsOutOfView = 0;
        for (const SSelectionStep& step : test.steps)
        {
            const double caretX = scroll.ShowSelection(test.text, step.anchor, step.caret, FieldRoom, measure);
            EXPECT_EQ(scroll.GetX(test.text, step.caret, FieldRoom, measure), caretX);
            const bool caretShown = step.caret >= scroll.GetFirstShown() && caretX <= FieldRoom;
            caretsOutOfView += caretShown ? 0 : 1;
            const std::size_t start = std::min(step.anchor, step.caret);
            const std::size_t end = std::max(step.anchor, step.caret);
            if (static_cast<double>(end - start) * CFixedMeasure::CharacterWidth <= FieldRoom)
            {
                EXPECT_GE(start, scroll.GetFirstShown()) << "a selection that fits is cut at " << step.caret;
                EXPECT_LE(scroll.GetX(test.text, end, FieldRoom, measure), FieldRoom)
                    << "a selection that fits is cut at " << step.caret;
            }
        }
        EXPECT_EQ(0u, caretsOutOfView) << "of " << test.steps.size() << " steps";
        if (test.firstShownAtTheEnd != AnyFirstShown)
        {
            EXPECT_EQ(test.firstShownAtTheEnd, scroll.GetFirstShown());
        }
    }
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
