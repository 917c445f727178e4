// Families that fontconfig answers with a Type 1 file, which HarfBuzz cannot
// read by itself: on Debian the URW base fonts (fonts-urw-base35, installed
// by scripts/setup) give "Nimbus Sans Narrow", and the aliases "Helvetica
// Narrow" and "Arial Narrow", a `.pfb` face, with a CFF copy (`.otf`) beside
// it. Their lines are shaped through FreeType, which reads what Cairo draws.
#include "Platform/Drawing/Context.h"
#include "Platform/Text/Font.h"
#include "Platform/Text/FontFiles.h"
#include "Platform/Text/FontWork.h"
#include "Platform/Text/GreyTextPicture.h"
#include "Platform/Text/LineShaper.h"
#include "Platform/Text/TextLine.h"
#include "Support/FontNames.h"
#include "Support/TemporaryFolder.h"
#include "Support/TestFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Platform::Text {
namespace {

const char* const TypeOneFamilies[] = {"Nimbus Sans Narrow", "Helvetica Narrow", "Arial Narrow"};
using Orvex::Tests::NarrowCFFFile;
const double TypeOneInk[4] = {1.0, 1.0, 1.0, 1.0};
const char* const NarrowLabel = "Narrow ABC xyz";
/// Without the pairs the CFF copy kerns ("xy"): a Type 1 face keeps its
/// kerning in a metrics file beside it, which neither Cairo nor the shaping
/// reads.
const char* const UnkernedLabel = "Narrow ABC";
/// Two private-use characters of plane 15, which no installed face has.
const char* const NoFaceHas = "\xF3\xB0\x80\x80\xF3\xB0\x80\x81";

struct STypeOneFontRelease
{
    void operator()(CFont* font) const { font->Release(); }
};
using CTypeOneFont = std::unique_ptr<CFont, STypeOneFontRelease>;

bool IsTypeOneFile(const std::string& file)
{
    const auto endsWith = [&file](const std::string& end) {
        return file.size() >= end.size() && file.compare(file.size() - end.size(), end.size(), end) == 0;
    };
    return endsWith(".pfb") || endsWith(".pfa") || endsWith(".t1");
}

using Testing::CGreyTextPicture;

/// The installed CFF copy of the narrow face, its family renamed "Nimbus
/// Copy Narrow", written to `path`.
void WriteNarrowCFFCopy(const std::string& path)
{
    Orvex::Tests::WriteFileBytes(path, Orvex::Tests::RenamedNarrowCopy(Orvex::Tests::ReadFileBytes(NarrowCFFFile)));
}

// The three families find the Type 1 face, and a label in it is drawn,
// none of its glyphs the missing one; its glyphs are those of the CFF copy
// of the face, placed alike.
TEST(TextTypeOneFaces, ALabelInAFamilyOfAType1FaceIsDrawnAsItsCFFCopy)
{
    Orvex::Tests::CTemporaryFolder folder;
    const std::string copyPath = folder.Join("Narrow Copy.otf");
    WriteNarrowCFFCopy(copyPath);
    ASSERT_TRUE(RegisterFontFile(copyPath.c_str()));
    const CTypeOneFont copy(CFont::CreateWithName("Nimbus Copy Narrow", 20.0));
    ASSERT_EQ(copyPath, copy->GetFaceFile());
    const auto copyLine = CTextLine::Create(UnkernedLabel, *copy, TypeOneInk, false);
    ASSERT_NE(nullptr, copyLine);
    const CGreyTextPicture copyPicture(*copyLine, 4.0);
    ASSERT_GT(copyPicture.InkedPixels(), 300);

    for (const char* family : TypeOneFamilies)
    {
        SCOPED_TRACE(family);
        const CTypeOneFont font(CFont::CreateWithName(family, 20.0));
        ASSERT_NE(nullptr, font);
        EXPECT_STREQ("Nimbus Sans Narrow", font->GetFamilyName());
        EXPECT_TRUE(IsTypeOneFile(font->GetFaceFile())) << font->GetFaceFile();

        std::vector<CLineShaper::SGlyphRun> runs;
        double advance = 0.0;
        ASSERT_TRUE(CLineShaper::Shape(NarrowLabel, *font, runs, advance));
        ASSERT_EQ(1u, runs.size()) << "one run, in the face itself";
        EXPECT_EQ(std::string(NarrowLabel).size(), runs[0].glyphs.size());
        for (const cairo_glyph_t& glyph : runs[0].glyphs)
            EXPECT_NE(0u, glyph.index) << "a missing glyph at " << glyph.x;

        const auto label = CTextLine::Create(NarrowLabel, *font, TypeOneInk, false);
        ASSERT_NE(nullptr, label);
        EXPECT_GT(CGreyTextPicture(*label, 4.0).InkedPixels(), 400);

        const auto line = CTextLine::Create(UnkernedLabel, *font, TypeOneInk, false);
        ASSERT_NE(nullptr, line);
        EXPECT_DOUBLE_EQ(copyLine->GetTypographicBounds(nullptr, nullptr, nullptr),
                         line->GetTypographicBounds(nullptr, nullptr, nullptr));
        const CGreyTextPicture picture(*line, 4.0);
        EXPECT_GT(picture.InkedPixels(), 300);
        EXPECT_EQ(0, picture.Difference(copyPicture)) << "the same outlines, drawn where the copy's are";
    }
    UnregisterFontFile(copyPath.c_str());
}

// A character no face has shows the missing-glyph box in such a family too,
// as it does in the user-interface font, although the face's own missing
// glyph (as those of every URW face, Type 1 or CFF) is blank.
TEST(TextTypeOneFaces, ACharacterNoFaceHasShowsTheMissingGlyphBox)
{
    const CTypeOneFont ui(CFont::CreateUIFont(20.0));
    const auto boxes = CTextLine::Create(NoFaceHas, *ui, TypeOneInk, false);
    ASSERT_NE(nullptr, boxes);
    const CGreyTextPicture boxesPicture(*boxes, 4.0);
    ASSERT_GT(boxesPicture.InkedPixels(), 50);
    for (const char* family : {"Nimbus Sans Narrow", "Nimbus Sans"})
    {
        SCOPED_TRACE(family);
        const CTypeOneFont font(CFont::CreateWithName(family, 20.0));
        const auto line = CTextLine::Create(NoFaceHas, *font, TypeOneInk, false);
        ASSERT_NE(nullptr, line);
        const CGreyTextPicture picture(*line, 4.0);
        EXPECT_EQ(0, picture.Difference(boxesPicture));
        EXPECT_DOUBLE_EQ(boxes->GetTypographicBounds(nullptr, nullptr, nullptr),
                         line->GetTypographicBounds(nullptr, nullptr, nullptr));
    }
}

// A face that shapes has the characters of its labels: thousands of labels
// in such a family, each at a size of its own (and so a font of its own),
// look no face up for any of them.
TEST(TextTypeOneFaces, LabelsInAType1FaceLookNoFallbackUp)
{
    const std::uint64_t before = FontWork().fallbackMatches;
    std::vector<CLineShaper::SGlyphRun> runs;
    double advance = 0.0;
    for (int i = 0; i < 200; ++i)
    {
        const CTypeOneFont font(CFont::CreateWithName(TypeOneFamilies[i % 3], 8.0 + i * 0.25));
        ASSERT_TRUE(CLineShaper::Shape(("Narrow Gain " + std::to_string(i)).c_str(), *font, runs, advance));
        ASSERT_GT(advance, 0.0);
    }
    EXPECT_EQ(before, FontWork().fallbackMatches);
}

} // namespace
} // namespace Platform::Text
