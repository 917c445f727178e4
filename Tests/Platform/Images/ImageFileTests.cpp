/*
 * Writes small JPEGs and broken files into a temporary folder and reads them back through
 * ReadImageFile, checking size, layout and pixels for the good ones and a null result for the
 * rest.
 */
#include "Platform/Images/ImageFile.h"

#include "Platform/Drawing/Image.h"

#include "Support/Platform/ImagePixels.h"
#include "Support/Platform/JpegFile.h"
#include "Support/TemporaryFolder.h"
#include "Support/TestFiles.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace Platform::Images {
namespace {

using Orvex::Tests::CTemporaryFolder;
using Orvex::Tests::WriteFileBytes;

// Picks one byte of a 0xAARRGGBB word: shift 24 is alpha, 16 red, 8 green, 0 blue. For 0xFFC86432,
// shift 16 gives 0xC8, that is 200. The result is signed, so a difference from an expected level
// can go below zero.
int Channel(std::uint32_t word, int shift)
{
    return static_cast<int>((word >> shift) & 0xFF);
}

TEST(ImageFile, JpegsBecomeOpaque32BitImages)
{
    CTemporaryFolder folder("orvex-images");
    struct SCase
    {
        std::vector<unsigned char> pixel;
        int red, green, blue;
    };
    // The second pixel has a single component, a grey JPEG, whose level must come back in all
    // three colour channels.
    const SCase cases[] = {{{200, 100, 50}, 200, 100, 50}, {{90}, 90, 90, 90}};
    for (const SCase& c : cases)
    {
        const std::string path = folder.Join("picture.jpeg");
        WriteFileBytes(path, Testing::EncodeJpeg(17, 9, c.pixel));
        const Testing::CHeldImage image(ReadImageFile(path.c_str()));
        // A null must end the test here, as the checks below dereference the image.
        ASSERT_TRUE(image);
        EXPECT_EQ(17, image->GetWidth());
        EXPECT_EQ(9, image->GetHeight());
        EXPECT_EQ(32, image->GetBitsPerPixel());
        // 17 pixels of 4 bytes make 68, so a row has no padding.
        EXPECT_EQ(68, image->GetBytesPerRow());
        for (std::uint32_t word : Testing::ReadImageWords(*image))
        {
            // A flat colour survives JPEG's rounding to within a level or two.
            EXPECT_EQ(255, Channel(word, 24));
            EXPECT_NEAR(c.red, Channel(word, 16), 2);
            EXPECT_NEAR(c.green, Channel(word, 8), 2);
            EXPECT_NEAR(c.blue, Channel(word, 0), 2);
        }
    }
}

TEST(ImageFile, WhatIsNoReadableJpegGivesNull)
{
    CTemporaryFolder folder("orvex-images");
    // A valid picture, so that its first 20 bytes fail only because the rest is cut off.
    const std::string jpeg = Testing::EncodeJpeg(8, 8, {10, 20, 30});
    const struct
    {
        const char* name;
        std::string bytes;
    } files[] = {
        {"garbage.jpg", std::string("\xFF\xD8\xFF\xE0 not a JPEG at all")},
        {"header-only.jpg", jpeg.substr(0, 20)},
        {"picture.png", std::string("\x89PNG\r\n\x1A\n", 8) + "rest"},
        {"empty.jpg", std::string()},
    };
    for (const auto& file : files)
    {
        const std::string path = folder.Join(file.name);
        WriteFileBytes(path, file.bytes);
        EXPECT_EQ(nullptr, ReadImageFile(path.c_str())) << file.name;
    }
    // Here no file can be opened as a picture at all, and the null path must be handled as well as
    // the empty one.
    EXPECT_EQ(nullptr, ReadImageFile(folder.Join("missing.jpg").c_str()));
    EXPECT_EQ(nullptr, ReadImageFile(folder.GetPath().c_str())); // a folder
    EXPECT_EQ(nullptr, ReadImageFile(""));
    EXPECT_EQ(nullptr, ReadImageFile(nullptr));
}

} // namespace
} // namespace Platform::Images
