// Lines in scripts other than Latin: faces for the characters the font
// lacks, and runs placed in bidirectional order, measured as drawn.
#include "Platform/Drawing/Context.h"
#include "Platform/Text/Font.h"
#include "Platform/Text/TextLine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace Platform::Text {
namespace {

const double ScriptLineColor[4] = {1.0, 1.0, 1.0, 1.0};
const char* const ArabicGreeting = "\xD9\x85\xD8\xB1\xD8\xAD\xD8\xA8\xD8\xA7"; // "hello"

/// A grey top-down picture with upright glyphs, as the framework sets up its
/// bitmaps, that lines are drawn into at a baseline of 30.
class CGreyPicture
{
public:
    static constexpr int Width = 240;
    static constexpr int Height = 40;

    CGreyPicture()
        : m_Memory(static_cast<std::size_t>(Width * Height), 0),
          m_Context(Drawing::CContext::CreateBitmapContext(m_Memory.data(), Width, Height, Width,
                                                           Drawing::EPixelFormat::Grey8))
    {
        m_Context->TranslateCTM(0.0, Height);
        m_Context->ScaleCTM(1.0, -1.0);
        m_Context->SetTextMatrix(Drawing::SAffineTransform{1.0, 0.0, 0.0, -1.0, 0.0, 0.0});
    }
    ~CGreyPicture() { m_Context->Release(); }
    CGreyPicture(const CGreyPicture&) = delete;
    CGreyPicture& operator=(const CGreyPicture&) = delete;

    void Draw(const CTextLine& line, double x)
    {
        m_Context->SetTextPosition(x, 30.0);
        line.Draw(*m_Context);
    }
    /// The largest difference of one pixel from the other picture's.
    int Difference(const CGreyPicture& other) const
    {
        int largest = 0;
        for (std::size_t i = 0; i < m_Memory.size(); ++i)
            largest = std::max(largest, std::abs(m_Memory[i] - other.m_Memory[i]));
        return largest;
    }
    bool IsBlank() const
    {
        return std::all_of(m_Memory.begin(), m_Memory.end(), [](std::uint8_t value) { return value == 0; });
    }

private:
    std::vector<std::uint8_t> m_Memory;
    Drawing::CContext* m_Context;
};

class TextScripts : public testing::Test
{
protected:
    void TearDown() override { m_Font->Release(); }

    std::unique_ptr<CTextLine> Line(const char* text) const
    {
        return CTextLine::Create(text, *m_Font, ScriptLineColor, false);
    }
    static double Advance(const CTextLine& line) { return line.GetTypographicBounds(nullptr, nullptr, nullptr); }

    CFont* m_Font = CFont::CreateUIFont(20.0);
};

// A whole line looks as its pieces drawn side by side, each where the
// advance of the pieces before it ends: what measuring says is what drawing
// does, for faces found for missing characters and for runs right to left;
// and right-to-left words stand to the right of a Latin word whichever of
// them comes first in the text.
TEST_F(TextScripts, ALineIsItsPiecesPlacedByTheirAdvances)
{
    const std::string arabic = ArabicGreeting;
    struct SCase
    {
        std::string line, left, right;
    } cases[] = {
        {"\xE6\x97\xA5\xE6\x9C\xAC Hz", "\xE6\x97\xA5\xE6\x9C\xAC", " Hz"},
        {"Hz \xE6\x97\xA5\xE6\x9C\xAC", "Hz ", "\xE6\x97\xA5\xE6\x9C\xAC"},
        {"abc " + arabic, "abc ", arabic},
        {arabic + " abc", "abc ", arabic},
    };
    for (const SCase& pieces : cases)
    {
        SCOPED_TRACE(pieces.line);
        const auto line = Line(pieces.line.c_str());
        const auto left = Line(pieces.left.c_str());
        const auto right = Line(pieces.right.c_str());
        ASSERT_TRUE(line && left && right);
        EXPECT_NEAR(Advance(*line), Advance(*left) + Advance(*right), 1e-3);

        CGreyPicture whole;
        whole.Draw(*line, 3.0);
        CGreyPicture placed;
        placed.Draw(*left, 3.0);
        placed.Draw(*right, 3.0 + Advance(*left));
        EXPECT_FALSE(whole.IsBlank());
        EXPECT_LE(whole.Difference(placed), 2);
    }
}

// Characters the user-interface face lacks are not its missing-glyph boxes:
// they look unlike characters no installed face has, and their ink fills
// the advance measured for them.
TEST_F(TextScripts, MissingCharactersComeFromAnotherFace)
{
    const auto japanese = Line("\xE6\x97\xA5\xE6\x9C\xAC");
    const auto unassigned = Line("\xF3\xB0\x80\x80\xF3\xB0\x80\x81"); // two private-use characters
    ASSERT_TRUE(japanese && unassigned);
    CGreyPicture shown;
    shown.Draw(*japanese, 3.0);
    CGreyPicture boxes;
    boxes.Draw(*unassigned, 3.0);
    EXPECT_GT(shown.Difference(boxes), 100);
    // Two ideographs of a face made for them are about a square each.
    EXPECT_NEAR(Advance(*japanese), 2.0 * 20.0, 2.0);
    EXPECT_GT(japanese->GetImageBounds().width, 30.0);
}

} // namespace
} // namespace Platform::Text
