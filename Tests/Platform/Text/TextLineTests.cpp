#include "Platform/Drawing/Context.h"
#include "Platform/Text/Font.h"
#include "Platform/Text/TextLine.h"

#include "Support/Platform/Ink.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace Platform::Text {
namespace {

const double White[4] = {1.0, 1.0, 1.0, 1.0};

using Platform::Testing::SInk;

/// A grey top-down context with upright glyphs, as the framework sets up its bitmaps.
class CGreyCanvas
{
public:
    CGreyCanvas(int width, int height)
        : m_Width(width), m_Height(height), m_Memory(static_cast<std::size_t>(width * height), 0),
          m_Context(Drawing::CContext::CreateBitmapContext(m_Memory.data(), width, height, width,
                                                           Drawing::EPixelFormat::Grey8))
    {
        m_Context->TranslateCTM(0.0, height);
        m_Context->ScaleCTM(1.0, -1.0);
        m_Context->SetTextMatrix(Drawing::SAffineTransform{1.0, 0.0, 0.0, -1.0, 0.0, 0.0});
    }
    ~CGreyCanvas() { m_Context->Release(); }

    Drawing::CContext& Context() { return *m_Context; }
    std::uint8_t At(int x, int y) const { return m_Memory[static_cast<std::size_t>(y * m_Width + x)]; }

    SInk Ink() const
    {
        return Platform::Testing::FindInk(m_Width, m_Height, [this](int x, int y) { return At(x, y) > 0; });
    }

    /// Whether the inked pixels of both pictures, cut to their boxes, are
    /// the same: the same picture, moved by whole pixels or not at all.
    bool SameInkAs(const CGreyCanvas& other) const
    {
        const SInk mine = Ink();
        const SInk theirs = other.Ink();
        if (mine.right - mine.left != theirs.right - theirs.left ||
            mine.bottom - mine.top != theirs.bottom - theirs.top)
            return false;
        for (int y = 0; y <= mine.bottom - mine.top; ++y)
            for (int x = 0; x <= mine.right - mine.left; ++x)
                if (At(mine.left + x, mine.top + y) != other.At(theirs.left + x, theirs.top + y))
                    return false;
        return true;
    }

private:
    int m_Width;
    int m_Height;
    std::vector<std::uint8_t> m_Memory;
    Drawing::CContext* m_Context;
};

class TextLine : public testing::Test
{
protected:
    void TearDown() override { m_Font->Release(); }

    CFont* m_Font = CFont::CreateWithName("DejaVu Sans", 20.0);
};

TEST_F(TextLine, MeasuresTheAdvanceAndTheFontsExtent)
{
    const auto line = CTextLine::Create("Hello", *m_Font, White, false);
    ASSERT_NE(nullptr, line);
    double ascent = 0.0, descent = 0.0, leading = -1.0;
    const double width = line->GetTypographicBounds(&ascent, &descent, &leading);
    EXPECT_EQ(m_Font->GetAscent(), ascent);
    EXPECT_EQ(m_Font->GetDescent(), descent);
    EXPECT_GE(leading, 0.0);
    const auto longer = CTextLine::Create("Hello, world", *m_Font, White, false);
    EXPECT_GT(longer->GetTypographicBounds(nullptr, nullptr, nullptr), width + 40.0);
    // "Hello": advances 1540, 1260, 569, 569 and 1253 of 2048 units per em in
    // DejaVuSans.ttf's metrics table, at 20 points without kerning, each
    // rounded to whole points: 15.04, 12.30, 5.56, 5.56, 12.24.
    EXPECT_EQ(15.0 + 12.0 + 6.0 + 6.0 + 12.0, width);

    const auto empty = CTextLine::Create("", *m_Font, White, false);
    ASSERT_NE(nullptr, empty);
    EXPECT_EQ(0.0, empty->GetTypographicBounds(nullptr, nullptr, nullptr));
    EXPECT_EQ(0.0, empty->GetImageBounds().width);
    EXPECT_EQ(nullptr, CTextLine::Create("bad \xFF text", *m_Font, White, false));
    EXPECT_EQ(nullptr, CTextLine::Create(nullptr, *m_Font, White, false));
}

// A window measures its labels again and again in fonts of its own: each
// line is laid out as its text, face, size, traits and width ask, whichever
// line came before it.
TEST(TextLineSetting, LaysALabelOutAfreshForEveryFontAndWidth)
{
    const auto widthOf = [](const char* text, const CFont& font, double maxWidth) {
        const auto line = CTextLine::Create(text, font, White, false, maxWidth);
        return line != nullptr ? line->GetTypographicBounds(nullptr, nullptr, nullptr) : -1.0;
    };
    constexpr double Whole = std::numeric_limits<double>::infinity();
    CFont* small = CFont::CreateWithName("DejaVu Sans", 10.0);
    CFont* sameAsSmall = CFont::CreateWithName("DejaVu Sans", 10.0);
    CFont* large = CFont::CreateWithName("DejaVu Sans", 20.0);
    CFont* bold = CFont::CreateCopyWithTraits(*small, BoldTrait);
    CFont* mono = CFont::CreateWithName("DejaVu Sans Mono", 10.0);
    const char* const label = "Frequency 1000 Hz";
    const double smallWidth = widthOf(label, *small, Whole);
    EXPECT_EQ(smallWidth, widthOf(label, *sameAsSmall, Whole));
    EXPECT_EQ(smallWidth, widthOf(label, *small, Whole)) << "again";
    EXPECT_NEAR(2.0 * smallWidth, widthOf(label, *large, Whole), 10.0);
    EXPECT_GT(widthOf(label, *bold, Whole), smallWidth);
    EXPECT_EQ(17 * 6.0, widthOf(label, *mono, Whole)) << "17 characters of 6.02 points, each rounded";
    EXPECT_GT(widthOf("Frequency 1000 Hz and more", *small, Whole), smallWidth);
    // A long text up to a width stops a few dozen characters past it.
    const std::string longText(2000, 'x');
    const double cut = widthOf(longText.c_str(), *small, 20.0);
    EXPECT_GT(cut, 20.0);
    EXPECT_LT(cut, widthOf(longText.c_str(), *small, Whole) / 4.0);
    for (CFont* font : {small, sameAsSmall, large, bold, mono})
        font->Release();
}

// The factory skin's value labels: fonts of 9, 10, 11 and 15 pixels (0.75
// points a pixel).
const double SkinLabelSizes[] = {6.75, 7.5, 8.25, 11.25};
const char* const SkinLabels[] = {"8000", "1085", "+0.0", "16000 Hz"};

// Where centring puts a label, its start falls between pixels. The gaps
// between its glyphs must not depend on that: "80 0" at one place and
// "8 00" at another read as two numbers.
TEST(TextLineSetting, SetsALabelAlikeAtEveryFractionalStart)
{
    for (const double size : SkinLabelSizes)
    {
        CFont* font = CFont::CreateWithName("DejaVu Sans", size);
        for (const char* text : SkinLabels)
        {
            const auto line = CTextLine::Create(text, *font, White, false);
            CGreyCanvas whole(80, 30);
            whole.Context().SetTextPosition(3.0, 20.0);
            line->Draw(whole.Context());
            for (const double fraction : {0.2, 0.4, 0.6, 0.8})
            {
                CGreyCanvas shifted(80, 30);
                shifted.Context().SetTextPosition(3.0 + fraction, 20.0);
                line->Draw(shifted.Context());
                EXPECT_TRUE(whole.SameInkAs(shifted))
                    << text << " at " << size << " points, started " << fraction << " pixels later";
            }
        }
        font->Release();
    }
}

// Cairo alone, with the layer's unhinted outlines and Cairo's default metrics
// (whole pixels per advance), sets these labels evenly; a shaped label
// measures as it does, and draws where it measures: its glyphs stand where
// the measured widths of the text before them end.
TEST(TextLineSetting, MeasuresALabelAsTheFontsMetricsAtItsSizeGiveIt)
{
    for (const double size : SkinLabelSizes)
    {
        CFont* font = CFont::CreateWithName("DejaVu Sans", size);
        cairo_font_options_t* options = cairo_font_options_create();
        cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
        cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_ON);
        cairo_matrix_t fontMatrix, identity;
        cairo_matrix_init_scale(&fontMatrix, size, size);
        cairo_matrix_init_identity(&identity);
        cairo_scaled_font_t* hinted = cairo_scaled_font_create(font->GetFace(), &fontMatrix, &identity, options);
        for (const char* text : SkinLabels)
        {
            cairo_text_extents_t extents;
            cairo_scaled_font_text_extents(hinted, text, &extents);
            const auto line = CTextLine::Create(text, *font, White, false);
            EXPECT_EQ(extents.x_advance, line->GetTypographicBounds(nullptr, nullptr, nullptr))
                << text << " at " << size << " points";

            CGreyCanvas drawn(80, 30);
            drawn.Context().SetTextPosition(3.4, 20.0);
            line->Draw(drawn.Context());
            CGreyCanvas pieced(80, 30);
            double x = 3.4;
            for (const char* character = text; *character != 0; ++character)
            {
                const auto glyph = CTextLine::Create(std::string(1, *character).c_str(), *font, White, false);
                pieced.Context().SetTextPosition(x, 20.0);
                glyph->Draw(pieced.Context());
                x += glyph->GetTypographicBounds(nullptr, nullptr, nullptr);
            }
            EXPECT_TRUE(drawn.SameInkAs(pieced)) << text << " at " << size << " points";
        }
        cairo_scaled_font_destroy(hinted);
        cairo_font_options_destroy(options);
        font->Release();
    }
}

TEST_F(TextLine, TheImageBoundsOfACapitalStandOnTheBaseline)
{
    const auto line = CTextLine::Create("H", *m_Font, White, false);
    const Drawing::SRect ink = line->GetImageBounds();
    EXPECT_NEAR(0.0, ink.y, 1e-6);
    // Cap height of DejaVu Sans: 1493 of 2048 units.
    EXPECT_NEAR(20.0 * 1493 / 2048, ink.height, 1e-3);
    EXPECT_GT(ink.x, 0.0);
}

TEST_F(TextLine, DrawsAtTheTextPositionWithItsBaselineThere)
{
    CGreyCanvas canvas(60, 40);
    const auto line = CTextLine::Create("H", *m_Font, White, false);
    canvas.Context().SetTextPosition(10.0, 30.0);
    line->Draw(canvas.Context());
    const SInk ink = canvas.Ink();
    EXPECT_EQ(29, ink.bottom);   // the baseline at y = 30 is the bottom edge of row 29
    EXPECT_EQ(30 - 15, ink.top); // cap height 14.6
    EXPECT_EQ(11, ink.left);
    EXPECT_LT(ink.right, 10 + 15);
}

TEST_F(TextLine, UnderlinesBelowTheBaseline)
{
    CGreyCanvas plain(60, 40);
    CGreyCanvas underlined(60, 40);
    plain.Context().SetTextPosition(5.0, 20.0);
    underlined.Context().SetTextPosition(5.0, 20.0);
    CTextLine::Create("xx", *m_Font, White, false)->Draw(plain.Context());
    CTextLine::Create("xx", *m_Font, White, true)->Draw(underlined.Context());
    EXPECT_EQ(19, plain.Ink().bottom);
    EXPECT_GT(underlined.Ink().bottom, 20);
    EXPECT_EQ(5, underlined.Ink().left);
}

TEST_F(TextLine, TurnsWithTheTransform)
{
    CGreyCanvas canvas(40, 80);
    const auto line = CTextLine::Create("HHHH", *m_Font, White, false);
    // Reading upwards from (20, 70).
    canvas.Context().TranslateCTM(20.0, 70.0);
    canvas.Context().RotateCTM(-1.5707963267948966);
    line->Draw(canvas.Context());
    const SInk ink = canvas.Ink();
    EXPECT_GT(ink.bottom - ink.top, 3 * (ink.right - ink.left));
    EXPECT_LE(ink.right, 19);
    EXPECT_LE(ink.bottom, 69);

    // Nothing shows through a text matrix that folds the glyphs flat.
    CGreyCanvas flat(40, 40);
    flat.Context().SetTextMatrix(Drawing::SAffineTransform{1.0, 0.0, 0.0, 0.0, 5.0, 20.0});
    line->Draw(flat.Context());
    EXPECT_LT(flat.Ink().right, 0);
}

TEST_F(TextLine, TakesTheContextsAlphaAndAntialiasSwitch)
{
    CGreyCanvas soft(60, 40);
    CGreyCanvas hard(60, 40);
    const auto line = CTextLine::Create("O", *m_Font, White, false);
    soft.Context().SetTextPosition(5.0, 30.0);
    hard.Context().SetTextPosition(5.0, 30.0);
    hard.Context().SetShouldAntialias(false);
    line->Draw(soft.Context());
    line->Draw(hard.Context());
    int softGreys = 0, hardGreys = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 60; ++x)
        {
            softGreys += soft.At(x, y) > 0 && soft.At(x, y) < 255;
            hardGreys += hard.At(x, y) > 0 && hard.At(x, y) < 255;
        }
    EXPECT_GT(softGreys, 10);
    EXPECT_EQ(0, hardGreys);

    CGreyCanvas faint(60, 40);
    faint.Context().SetAlpha(0.25);
    faint.Context().SetShouldAntialias(false);
    faint.Context().SetTextPosition(5.0, 30.0);
    line->Draw(faint.Context());
    const SInk ink = faint.Ink();
    ASSERT_GE(ink.right, 0);
    std::uint8_t brightest = 0;
    for (int y = ink.top; y <= ink.bottom; ++y)
        for (int x = ink.left; x <= ink.right; ++x)
            brightest = std::max(brightest, faint.At(x, y));
    EXPECT_NEAR(64, brightest, 1);
}

} // namespace
} // namespace Platform::Text
