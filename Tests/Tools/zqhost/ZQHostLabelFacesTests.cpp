// zqhost editor on a skin of a preset's own whose labels name families that
// fontconfig answers with a Type 1 face (on Debian the URW base fonts,
// fonts-urw-base35: "Nimbus Sans Narrow", and "Helvetica Narrow" and "Arial
// Narrow" for it): the editor shows their text as it shows the same face's
// CFF copy, and a character no face has as the missing-glyph box.

#include "Support/FontNames.h"
#include "Support/Tools/ZQHostRun.h"

#include <cairo.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace ZQHostTests;

constexpr int LabelWidth = 240;
constexpr int LabelHeight = 40;
using Orvex::Tests::NarrowCFFFile;

/// The grey level of each pixel of a PNG of LabelWidth × LabelHeight (the
/// green channel: the labels are white on black); empty when it is not one.
std::vector<int> GreyLevels(const fs::path& file)
{
    std::vector<int> levels;
    cairo_surface_t* picture = cairo_image_surface_create_from_png(file.c_str());
    if (cairo_surface_status(picture) == CAIRO_STATUS_SUCCESS &&
        cairo_image_surface_get_width(picture) == LabelWidth &&
        cairo_image_surface_get_height(picture) == LabelHeight)
    {
        const unsigned char* data = cairo_image_surface_get_data(picture);
        const int stride = cairo_image_surface_get_stride(picture);
        for (int y = 0; y < LabelHeight; ++y)
            for (int x = 0; x < LabelWidth; ++x)
                levels.push_back(static_cast<int>(
                    (*reinterpret_cast<const std::uint32_t*>(data + y * stride + x * 4) >> 8) & 0xFF));
    }
    cairo_surface_destroy(picture);
    return levels;
}

int InkedGreyPixels(const std::vector<int>& levels)
{
    int inked = 0;
    for (int level : levels)
        inked += level > 0 ? 1 : 0;
    return inked;
}

/// For each column of a picture (GreyLevels), whether it has ink.
std::vector<bool> InkedColumns(const std::vector<int>& levels)
{
    std::vector<bool> columns(LabelWidth, false);
    for (std::size_t i = 0; i < levels.size(); ++i)
        if (levels[i] > 0)
            columns[i % LabelWidth] = true;
    return columns;
}

class ZQHostLabelFacesTest : public ZQHostTest
{
protected:
    /// What the editor shows of one label, white on black, in `family` (after
    /// the skin's `loads`).
    std::vector<int> Shown(const std::string& value, const std::string& family, const std::string& loads = "")
    {
        WriteSkinAndPreset(R"(<SKIN width="240" height="40" background_color="#000000" text_color="#FFFFFF">)" +
                           loads + R"(<COLUMN><TEXT value=")" + value + R"(" font_face=")" + family +
                           R"(" font_size="20"/></COLUMN></SKIN>)");
        fs::remove(File("shown.png"));
        const SRun run = Run({"editor", "--preset", "skin.preset", "--snapshot", "shown.png"});
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.err.find("zqhost editor: "), std::string::npos) << run.err;
        return GreyLevels(File("shown.png"));
    }
};

// A label in each of the three families shows its text, as the same label
// in the face's CFF copy (loaded by the skin under a family name of its own)
// does, for a text without the pairs the copy kerns ("xy": a Type 1 face
// keeps its kerning in a metrics file beside it, which is not read):
// its glyphs' ink stands in the same columns, a little lower (the Type 1
// face's ascent and descent are its glyphs' box, taller than the copy's, and
// the label is centred on them).
TEST_F(ZQHostLabelFacesTest, LabelsInFamiliesOfAType1FaceShowTheirText)
{
    const std::string copy = Orvex::Tests::RenamedNarrowCopy(ReadText(NarrowCFFFile));
    WriteText(File("copy.otf"), copy);
    const std::vector<int> inCopy = Shown("Narrow ABC", "Nimbus Copy Narrow", R"(<LOAD_FONT file="copy.otf"/>)");
    ASSERT_EQ(inCopy.size(), static_cast<std::size_t>(LabelWidth * LabelHeight));
    ASSERT_GT(InkedGreyPixels(inCopy), 300);

    for (const char* family : {"Nimbus Sans Narrow", "Helvetica Narrow", "Arial Narrow"})
    {
        SCOPED_TRACE(family);
        const std::vector<int> shown = Shown("Narrow ABC", family);
        EXPECT_GT(InkedGreyPixels(shown), 300) << "the label is blank";
        EXPECT_TRUE(InkedColumns(shown) == InkedColumns(inCopy));
    }
}

// Two characters no face has, in such a family, show the boxes they show in
// the user-interface font.
TEST_F(ZQHostLabelFacesTest, ACharacterNoFaceHasShowsABoxInAType1Family)
{
    const std::string unassigned = "\xF3\xB0\x80\x80\xF3\xB0\x80\x81";
    const std::vector<int> inDejaVu = Shown(unassigned, "DejaVu Sans");
    ASSERT_GT(InkedGreyPixels(inDejaVu), 50);
    EXPECT_TRUE(InkedColumns(Shown(unassigned, "Nimbus Sans Narrow")) == InkedColumns(inDejaVu));
}

} // namespace
