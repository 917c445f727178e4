// Lines in scripts other than Latin: faces for the characters the font
// lacks, and runs placed in bidirectional order, measured as drawn.
#include "Platform/Drawing/Context.h"
#include "Platform/Text/Font.h"
#include "Platform/Text/GreyTextPicture.h"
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

using Testing::CGreyTextPicture;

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

        CGreyTextPicture whole;
        whole.Draw(*line, 3.0);
        CGreyTextPicture placed;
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
    CGreyTextPicture shown;
    shown.Draw(*japanese, 3.0);
    CGreyTextPicture boxes;
    boxes.Draw(*unassigned, 3.0);
    EXPECT_GT(shown.Difference(boxes), 100);
    // Two ideographs of a face made for them are about a square each.
    EXPECT_NEAR(Advance(*japanese), 2.0 * 20.0, 2.0);
    EXPECT_GT(japanese->GetImageBounds().width, 30.0);
}

} // namespace
} // namespace Platform::Text
