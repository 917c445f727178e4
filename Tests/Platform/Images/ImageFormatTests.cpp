#include "Platform/Images/ImageFile.h"

#include "Platform/Drawing/Image.h"

#include "Support/Platform/ImagePixels.h"
#include "Support/TemporaryFolder.h"
#include "Support/TestFiles.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Platform::Images {
namespace {

using Orvex::Tests::CTemporaryFolder;
using Orvex::Tests::ReadFileBytes;
using Orvex::Tests::TestFilePath;
using Orvex::Tests::WriteFileBytes;

std::string PicturePath(const std::string& name)
{
    return TestFilePath("Platform/Images/Pictures/" + name);
}

// The pictures kept beside this file are 3 × 2 pixels: opaque red, green and
// blue; then red at alpha 128, nothing, and (200, 100, 50). As 0xAARRGGBB
// words, premultiplied:
const std::vector<std::uint32_t> Translucent = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF,
                                                0x80800000, 0x00000000, 0xFFC86432};
// The same with every alpha 255 (the empty pixel black).
const std::vector<std::uint32_t> Opaque = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFF0000, 0xFF000000, 0xFFC86432};
// A GIF's transparency is all or nothing: the half-transparent red is opaque.
const std::vector<std::uint32_t> Masked = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFF0000, 0x00000000, 0xFFC86432};

const char* const SmallPictures[] = {"png-data.img",     "translucent.tif", "opaque32.tif",
                                     "translucent.bmp",  "opaque.bmp",      "translucent.ico",
                                     "translucent.webp", "opaque.webp",     "masked.gif"};

TEST(ImageFormats, EveryFormatArrivesAsPremultiplied32BitPixels)
{
    const struct
    {
        const char* name;
        const std::vector<std::uint32_t>& words;
        bool hasAlpha;
    } cases[] = {
        {"png-data.img", Translucent, true},
        {"translucent.tif", Translucent, true},
        // A 32-bit TIFF reports alpha though no pixel is transparent.
        {"opaque32.tif", Opaque, true},
        {"translucent.bmp", Translucent, true},
        {"opaque.bmp", Opaque, false},
        {"translucent.ico", Translucent, true},
        {"translucent.webp", Translucent, true},
        {"opaque.webp", Opaque, false},
        {"masked.gif", Masked, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        bool hasAlpha = !c.hasAlpha;
        EImageReadResult result = EImageReadResult::Unreadable;
        const Testing::CHeldImage image(ReadImageFile(PicturePath(c.name).c_str(), &hasAlpha, {}, &result));
        ASSERT_TRUE(image);
        EXPECT_EQ(EImageReadResult::Decoded, result);
        EXPECT_EQ(c.hasAlpha, hasAlpha);
        EXPECT_EQ(32, image->GetBitsPerPixel());
        EXPECT_EQ(12, image->GetBytesPerRow());
        EXPECT_EQ(c.words, Testing::ReadImageWords(*image));
    }
}

TEST(ImageFormats, CmykJpegsArriveInColourWithoutAlpha)
{
    // An 8 × 8 JPEG in Adobe's CMYK of the colour (0, 128, 255).
    bool hasAlpha = true;
    const Testing::CHeldImage image(ReadImageFile(PicturePath("cmyk.jpg").c_str(), &hasAlpha));
    ASSERT_TRUE(image);
    EXPECT_FALSE(hasAlpha);
    EXPECT_EQ(8, image->GetWidth());
    EXPECT_EQ(8, image->GetHeight());
    for (std::uint32_t word : Testing::ReadImageWords(*image))
    {
        EXPECT_EQ(0xFFu, word >> 24);
        EXPECT_NEAR(0, static_cast<int>((word >> 16) & 0xFF), 3);
        EXPECT_NEAR(128, static_cast<int>((word >> 8) & 0xFF), 3);
        EXPECT_NEAR(255, static_cast<int>(word & 0xFF), 3);
    }
}

TEST(ImageFormats, DamagedAndUnreadFormatsGiveNull)
{
    CTemporaryFolder folder("orvex-image-formats");
    std::vector<std::pair<std::string, std::string>> files = {
        {"header-only.gif", "GIF89a\x03\x00\x02\x00"},
        {"drawing.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"3\" height=\"2\"/>"},
        {"text.xpm", "/* XPM */\nstatic char *p[] = {\"1 1 1 1\", \"a c #FF0000\", \"a\"};\n"},
        {"portable.ppm", "P6\n1 1\n255\n\xFF\x00\x00"},
    };
    // Every picture cut off halfway, but a WebP: its loader gives no sign
    // that the file ended early.
    for (const std::string name : SmallPictures)
    {
        if (name.find(".webp") != std::string::npos)
            continue;
        const std::string bytes = ReadFileBytes(PicturePath(name));
        ASSERT_GT(bytes.size(), 40u) << name;
        files.emplace_back("cut-" + name, bytes.substr(0, bytes.size() / 2));
    }
    for (const auto& [name, bytes] : files)
    {
        const std::string path = folder.Join(name);
        WriteFileBytes(path, bytes);
        bool hasAlpha = true;
        EImageReadResult result = EImageReadResult::Decoded;
        EXPECT_EQ(nullptr, ReadImageFile(path.c_str(), &hasAlpha, {}, &result)) << name;
        EXPECT_FALSE(hasAlpha) << name;
        EXPECT_EQ(EImageReadResult::Unreadable, result) << name;
    }
}

TEST(ImageFormats, PicturesBeyondTheLimitsAreRefusedFromTheirHeaders)
{
    // Files of a few dozen bytes whose headers claim 20000 × 20000 pixels
    // (30000 for the GIF, 16383 for the WebP, its largest): decoding them
    // would take gigabytes.
    SImageLimits budget;
    budget.maximumBytes = std::size_t(256) << 20;
    const struct
    {
        const char* name;
        EImageReadResult result;
    } claims[] = {
        {"huge.png", EImageReadResult::LargerThanSide},   {"huge.gif", EImageReadResult::LargerThanSide},
        {"huge.bmp", EImageReadResult::LargerThanSide},   {"huge.tif", EImageReadResult::LargerThanSide},
        {"huge.webp", EImageReadResult::LargerThanBytes},
    };
    for (const auto& claim : claims)
    {
        bool hasAlpha = true;
        EImageReadResult result = EImageReadResult::Decoded;
        EXPECT_EQ(nullptr, ReadImageFile(PicturePath(claim.name).c_str(), &hasAlpha, budget, &result)) << claim.name;
        EXPECT_EQ(claim.result, result) << claim.name;
        EXPECT_FALSE(hasAlpha) << claim.name;
    }
    // The small pictures take 24 bytes decoded: a budget one byte short is
    // refused, whatever the format, as is a side one pixel short; a budget of
    // a few kilobytes, which covers the decoders' own buffers and the files
    // they gather too, reads them.
    for (const char* name : SmallPictures)
    {
        SImageLimits limits;
        limits.maximumBytes = 23;
        EImageReadResult result = EImageReadResult::Decoded;
        EXPECT_EQ(nullptr, ReadImageFile(PicturePath(name).c_str(), nullptr, limits, &result)) << name;
        EXPECT_EQ(EImageReadResult::LargerThanBytes, result) << name;
        limits.maximumBytes = 4096;
        limits.maximumSide = 2;
        EXPECT_EQ(nullptr, ReadImageFile(PicturePath(name).c_str(), nullptr, limits, &result)) << name;
        EXPECT_EQ(EImageReadResult::LargerThanSide, result) << name;
        limits.maximumSide = 3;
        const Testing::CHeldImage image(ReadImageFile(PicturePath(name).c_str(), nullptr, limits, &result));
        EXPECT_TRUE(image) << name;
        EXPECT_EQ(EImageReadResult::Decoded, result) << name;
    }
}

} // namespace
} // namespace Platform::Images
