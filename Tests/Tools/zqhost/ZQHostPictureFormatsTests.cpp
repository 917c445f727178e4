// zqhost editor on a preset whose skin shows pictures of every format a skin
// author may ship: each shows in the editor's picture, whatever the file's
// name says.

#include "Support/Tools/ZQHostRun.h"

#include "Support/TestFiles.h"

#include <cairo.h>

namespace {

using namespace ZQHostTests;

/// How many pixels of the PNG picture at `path` are within `tolerance` of
/// `colour` (0xRRGGBB) in each channel; -1 when the picture does not read.
int CountPixelsOfColour(const fs::path& path, std::uint32_t colour, int tolerance)
{
    cairo_surface_t* picture = cairo_image_surface_create_from_png(path.c_str());
    int count = -1;
    if (cairo_surface_status(picture) == CAIRO_STATUS_SUCCESS)
    {
        count = 0;
        const unsigned char* data = cairo_image_surface_get_data(picture);
        const int stride = cairo_image_surface_get_stride(picture);
        for (int y = 0; y < cairo_image_surface_get_height(picture); ++y)
            for (int x = 0; x < cairo_image_surface_get_width(picture); ++x)
            {
                const std::uint32_t pixel = *reinterpret_cast<const std::uint32_t*>(data + y * stride + 4 * x);
                bool alike = true;
                for (int shift : {0, 8, 16})
                    alike = alike && std::abs(static_cast<int>((pixel >> shift) & 0xFF) -
                                              static_cast<int>((colour >> shift) & 0xFF)) <= tolerance;
                count += alike ? 1 : 0;
            }
    }
    cairo_surface_destroy(picture);
    return count;
}

TEST_F(ZQHostTest, PicturesOfEveryFormatShowInTheEditor)
{
    // Squares of 16 × 16 pixels, one colour each.
    const struct
    {
        const char* file;
        std::uint32_t colour;
    } swatches[] = {
        {"swatch.gif", 0xFA1414}, {"swatch.tif", 0x14FA14},  {"swatch.bmp", 0x1414FA},
        {"swatch.ico", 0xFAFA14}, {"swatch.webp", 0x14FAFA}, {"swatch-cmyk.jpg", 0xFA14FA}, // JPEG in CMYK
        {"swatch.img", 0xFA8214},                                                           // PNG data
    };
    std::string skin = "<SKIN><ROW>";
    for (const auto& swatch : swatches)
    {
        fs::copy_file(Orvex::Tests::TestFilePath(std::string("Tools/zqhost/Pictures/") + swatch.file),
                      File(swatch.file));
        skin += std::string("<IMAGE image=\"") + swatch.file + "\"/>";
    }
    WriteSkinAndPreset(skin + "</ROW></SKIN>");

    const SRun shown = Run({"editor", "--preset", "skin.preset", "--snapshot", "shown.png"});
    ASSERT_EQ(shown.status, 0) << shown.err;
    for (const auto& swatch : swatches)
        EXPECT_EQ(256, CountPixelsOfColour(File("shown.png"), swatch.colour, 4)) << swatch.file;
}

} // namespace
