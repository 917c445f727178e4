// How much of a long or hostile text one line shapes, counted in the glyphs
// it lays out: a label of any length costs a bounded amount of work.
#include "Platform/Objects/String.h"
#include "Platform/Text/Font.h"
#include "Platform/Text/LineShaper.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Platform::Text {
namespace {

std::string UTF8(char32_t character)
{
    std::string bytes;
    Objects::AppendUTF8(bytes, character);
    return bytes;
}

std::string Repeated(const std::string& piece, std::size_t times)
{
    std::string text;
    for (std::size_t i = 0; i < times; ++i)
        text += piece;
    return text;
}

/// `count` code points from `first` on, each once.
std::string Sequence(char32_t first, std::size_t count)
{
    std::string text;
    for (std::size_t i = 0; i < count; ++i)
        Objects::AppendUTF8(text, first + static_cast<char32_t>(i));
    return text;
}

std::size_t GlyphCount(const std::vector<CLineShaper::SGlyphRun>& runs)
{
    std::size_t count = 0;
    for (const CLineShaper::SGlyphRun& run : runs)
        count += run.glyphs.size();
    return count;
}

class LineShaperBounds : public testing::Test
{
protected:
    void TearDown() override { m_Font->Release(); }

    CFont* m_Font = CFont::CreateWithName("DejaVu Sans", 9.75);
    std::vector<CLineShaper::SGlyphRun> m_Runs;
    double m_Advance = 0.0;
};

TEST_F(LineShaperBounds, ShapesABoundedPartOfAHostileLabel)
{
    const struct
    {
        const char* name;
        std::string text;
        std::size_t mostGlyphs;
    } labels[] = {
        // One letter under a pile of combining acute accents.
        {"a + 32,000 marks", "a" + Repeated(UTF8(0x301), 32000), 1 + CLineShaper::MaxMarksPerCharacter},
        {"a + 100,000 marks", "a" + Repeated(UTF8(0x301), 100000), 1 + CLineShaper::MaxMarksPerCharacter},
        {"marks on every letter", Repeated("e" + Repeated(UTF8(0x308), 40), 200),
         200 * (1 + CLineShaper::MaxMarksPerCharacter)},
        // Planes 4 to 13 hold no assigned character: no face has any.
        {"16,000 unassigned code points", Sequence(0x40000, 16000), CLineShaper::MaxCharacters + 1},
        {"20,000 letters", Repeated("x", 20000), CLineShaper::MaxCharacters + 1},
    };
    for (const auto& label : labels)
    {
        ASSERT_TRUE(CLineShaper::Shape(label.text.c_str(), *m_Font, m_Runs, m_Advance)) << label.name;
        EXPECT_LE(GlyphCount(m_Runs), label.mostGlyphs) << label.name;
        EXPECT_GT(m_Advance, 0.0) << label.name;
    }
}

TEST_F(LineShaperBounds, ALabelCutShortEndsInAnEllipsis)
{
    const std::string limit = Repeated("x", CLineShaper::MaxCharacters);
    ASSERT_TRUE(CLineShaper::Shape((limit + "!").c_str(), *m_Font, m_Runs, m_Advance));
    const double cut = m_Advance;
    const cairo_glyph_t last = m_Runs.back().glyphs.back();

    std::vector<CLineShaper::SGlyphRun> ellipsis;
    double ellipsisAdvance = 0.0;
    ASSERT_TRUE(CLineShaper::Shape("\xE2\x80\xA6", *m_Font, ellipsis, ellipsisAdvance));
    EXPECT_EQ(ellipsis.front().glyphs.front().index, last.index);
    EXPECT_EQ(CLineShaper::MaxCharacters + 1, GlyphCount(m_Runs));
    ASSERT_TRUE(CLineShaper::Shape("x", *m_Font, ellipsis, m_Advance));
    EXPECT_EQ(CLineShaper::MaxCharacters * m_Advance + ellipsisAdvance, cut);

    // Text of exactly the limit shows whole.
    ASSERT_TRUE(CLineShaper::Shape(limit.c_str(), *m_Font, m_Runs, m_Advance));
    EXPECT_EQ(CLineShaper::MaxCharacters, GlyphCount(m_Runs));
}

TEST_F(LineShaperBounds, ALineUpToAWidthLaysOutItsStartOnly)
{
    std::vector<CLineShaper::SGlyphRun> whole;
    double wholeAdvance = 0.0;
    const std::string words = Repeated("Typing goes on and on ", 40);
    ASSERT_TRUE(CLineShaper::Shape(words.c_str(), *m_Font, whole, wholeAdvance));

    for (const std::string& text : {words, Repeated("x", 20000), Repeated("typing", 3000)})
    {
        ASSERT_TRUE(CLineShaper::Shape(text.c_str(), *m_Font, m_Runs, m_Advance, 120.0));
        EXPECT_GT(m_Advance, 120.0) << text.substr(0, 20);
        // 120 points hold about 20 letters; the line stops within the next
        // few dozen.
        EXPECT_LE(GlyphCount(m_Runs), 100u) << text.substr(0, 20);
    }
    // The start laid out is the start of the whole line.
    ASSERT_TRUE(CLineShaper::Shape(words.c_str(), *m_Font, m_Runs, m_Advance, 120.0));
    for (std::size_t i = 0; i < m_Runs.front().glyphs.size(); ++i)
    {
        EXPECT_EQ(whole.front().glyphs[i].index, m_Runs.front().glyphs[i].index);
        EXPECT_EQ(whole.front().glyphs[i].x, m_Runs.front().glyphs[i].x);
    }
}

} // namespace
} // namespace Platform::Text
