/*
 * Checks that PNG data is recognised by its content when the file name does not end in ".png".
 * Each sample is first loaded under a ".png" name, and that result is the reference for the same
 * bytes under four other names. The pixels and the alpha flag are compared, so the two ways of
 * loading must agree on every kind of PNG listed.
 */
#include "Orvex/Graphics/Core/ImageFile.h"
#include "Platform/Drawing/Image.h"

#include "Support/Graphics/PNGFile.h"
#include "Support/Platform/ImagePixels.h"
#include "Support/TemporaryFolder.h"
#include "Support/TestFiles.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace Orvex::Graphics {
namespace {

using Testing::EncodePNG;
using Testing::SPNGPicture;

// The row holds samples as PNG packs them, so its length follows from width, depth and colour
// type: four grey pixels of 2 bits fit in the one byte 0x1B, as levels 0, 1, 2 and 3.
SPNGPicture OneRowPicture(int width, int bitDepth, int colorType, std::vector<unsigned char> row)
{
    SPNGPicture picture;
    picture.width = width;
    picture.height = 1;
    picture.bitDepth = bitDepth;
    picture.colorType = colorType;
    picture.rows = {std::move(row)};
    return picture;
}

struct SLoadedPicture
{
    bool loaded = false;
    std::vector<std::uint32_t> words;
    bool hasAlpha = false;
};

// Copies the pixels out before releasing the image, so the result stays valid on its own. When
// loading fails, the words stay empty and loaded stays false.
SLoadedPicture LoadAnyName(const std::string& path)
{
    SLoadedPicture result;
    Platform::Drawing::CImage* image = LoadImageFile(path.c_str(), &result.hasAlpha);
    if (image == nullptr)
        return result;
    result.loaded = true;
    EXPECT_EQ(32, image->GetBitsPerPixel());
    result.words = Platform::Testing::ReadImageWords(*image);
    image->Release();
    return result;
}

// A PNG under any other name is read by its content, with the pixels and the
// flag the ".png" loader gives it.
TEST(ImageContent, PNGDataUnderAnyNameArrivesAsUnderItsOwn)
{
    // Index 0 is opaque red and index 1 is blue with alpha 0, so the transparency table must be
    // applied as well as the colours.
    SPNGPicture palette = OneRowPicture(2, 8, PNG_COLOR_TYPE_PALETTE, {0, 1});
    palette.palette = {png_color{255, 0, 0}, png_color{0, 0, 255}};
    palette.paletteAlpha = {255, 0};
    const struct
    {
        const char* kind;
        SPNGPicture picture;
    } cases[] = {
        {"rgba", OneRowPicture(2, 8, PNG_COLOR_TYPE_RGBA, {255, 0, 0, 128, 0, 255, 0, 255})},
        {"rgb", OneRowPicture(1, 8, PNG_COLOR_TYPE_RGB, {10, 20, 30})},
        {"grey+alpha", OneRowPicture(1, 8, PNG_COLOR_TYPE_GRAY_ALPHA, {200, 51})},
        {"palette with transparency", palette},
        {"rgba 16", OneRowPicture(1, 16, PNG_COLOR_TYPE_RGBA, {0xFF, 0xFF, 0, 0, 0, 0, 0x80, 0x00})},
        {"grey 2", OneRowPicture(4, 2, PNG_COLOR_TYPE_GRAY, {0x1B})},
    };
    Tests::CTemporaryFolder folder("orvex-image-content");
    for (const auto& c : cases)
    {
        const std::string png = EncodePNG(c.picture);
        const std::string own = folder.Join("picture.png");
        Tests::WriteFileBytes(own, png);
        const SLoadedPicture expected = LoadAnyName(own);
        // Stops the test if the reference is missing; otherwise two failed loads would compare as
        // equal.
        ASSERT_TRUE(expected.loaded) << c.kind;
        // A misleading second extension, no extension, an extension of no known format, and the
        // name of another format.
        for (const char* name : {"picture.png.jpg", "picture", "picture.img", "picture.gif"})
        {
            const std::string path = folder.Join(name);
            Tests::WriteFileBytes(path, png);
            const SLoadedPicture loaded = LoadAnyName(path);
            EXPECT_TRUE(loaded.loaded) << c.kind << " as " << name;
            EXPECT_EQ(expected.words, loaded.words) << c.kind << " as " << name;
            EXPECT_EQ(expected.hasAlpha, loaded.hasAlpha) << c.kind << " as " << name;
        }
    }
}

} // namespace
} // namespace Orvex::Graphics
