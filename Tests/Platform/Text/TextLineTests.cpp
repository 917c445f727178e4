#include "Platform/Drawing/Context.h"
#include "Platform/Text/Font.h"
#include "Platform/Text/TextLine.h"

#include "Platform/Drawing/Ink.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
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
    // DejaVuSans.ttf's metrics table, at 20 points, without kerning.
    EXPECT_NEAR(20.0 * (1540 + 1260 + 569 + 569 + 1253) / 2048, width, 1e-6);

    const auto empty = CTextLine::Create("", *m_Font, White, false);
    ASSERT_NE(nullptr, empty);
    EXPECT_EQ(0.0, empty->GetTypographicBounds(nullptr, nullptr, nullptr));
    EXPECT_EQ(0.0, empty->GetImageBounds().width);
    EXPECT_EQ(nullptr, CTextLine::Create("bad \xFF text", *m_Font, White, false));
    EXPECT_EQ(nullptr, CTextLine::Create(nullptr, *m_Font, White, false));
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
