// Hostile picture files of a few bytes, or sparse ones of 2 GiB, whose
// headers make decoders read, write or allocate far more than the picture
// could ever be worth: each is judged from its header, and the memory a
// decode takes, counted by the buffers it asks for, stays within the limits.
#include "Platform/Images/ImageFile.h"

#include "Platform/Drawing/Image.h"

#include "Support/CraftedPictures.h"
#include "Support/HeapPeak.h"
#include "Support/Platform/ImagePixels.h"
#include "Support/Platform/JpegFile.h"
#include "Support/ProcessInputOutput.h"
#include "Support/TemporaryFolder.h"
#include "Support/TestFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

namespace Platform::Images {
namespace {

using Orvex::Tests::CHeapPeak;
using Orvex::Tests::CountInputOutput;
using Orvex::Tests::CTemporaryFolder;
using Orvex::Tests::ReadFileBytes;
using Orvex::Tests::SInputOutput;
using Orvex::Tests::TestFilePath;
using Orvex::Tests::WriteFileBytes;

constexpr std::size_t MiB = std::size_t(1) << 20;
// What the decoders take besides the buffers counted: their tables and
// working rows.
constexpr std::uint64_t WorkingSlack = MiB;

std::string PictureBytes(const std::string& name)
{
    return ReadFileBytes(TestFilePath("Platform/Images/Pictures/" + name));
}

std::string LittleEndian(std::uint64_t value, int count)
{
    std::string bytes;
    for (int i = 0; i < count; ++i)
        bytes.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
    return bytes;
}

// A WebP animation of `frames` frames on a canvas of `width` × `height`,
// each the 3 × 2 picture of translucent.webp at the top-left corner, after
// `emptyChunks` chunks of no data.
std::string AnimatedWebP(std::uint32_t width, std::uint32_t height, int frames, int emptyChunks = 0)
{
    const std::string picture = PictureBytes("translucent.webp").substr(12);
    std::string body = "WEBPVP8X" + LittleEndian(10, 4) + std::string("\x12\0\0\0", 4) + LittleEndian(width - 1, 3) +
                       LittleEndian(height - 1, 3);
    body += "ANIM" + LittleEndian(6, 4) + std::string(6, '\0');
    for (int i = 0; i < emptyChunks; ++i)
        body += "JUNK" + LittleEndian(0, 4);
    const std::string frame = LittleEndian(0, 6) + LittleEndian(2, 3) + LittleEndian(1, 3) + LittleEndian(100, 3) +
                              std::string(1, '\0') + picture;
    for (int i = 0; i < frames; ++i)
        body += "ANMF" + LittleEndian(frame.size(), 4) + frame;
    return "RIFF" + LittleEndian(body.size(), 4) + body;
}

// A GIF of one pixel and `frames` frames, the first red, the others green.
std::string ManyFrameGif(int frames)
{
    std::string gif = std::string("GIF89a\x01\x00\x01\x00\x80\x00\x00", 13) + std::string("\xFF\0\0\0\xFF\0", 6);
    for (int i = 0; i < frames; ++i)
    {
        // One code of 3 bits for the colour index between "clear" and "end".
        gif += std::string("\x2C\0\0\0\0\x01\0\x01\0\0\x02\x02", 12);
        gif += i == 0 ? "\x44" : "\x4C";
        gif += std::string("\x01\0", 2);
    }
    return gif + "\x3B";
}

// A BMP of one pixel whose headers state `pixelsOffset`, an info header of
// `infoBytes` and a palette of `colours`, in a file of 58 bytes.
std::string ClaimingBmp(std::uint32_t pixelsOffset, std::uint32_t infoBytes, std::uint32_t colours)
{
    std::string bmp = "BM" + LittleEndian(58, 4) + LittleEndian(0, 4) + LittleEndian(pixelsOffset, 4);
    bmp += LittleEndian(infoBytes, 4) + LittleEndian(1, 4) + LittleEndian(1, 4) + LittleEndian(1, 2) +
           LittleEndian(32, 2) + LittleEndian(0, 4) + LittleEndian(4, 4) + LittleEndian(0, 8) +
           LittleEndian(colours, 4) + LittleEndian(0, 4);
    return bmp + std::string(4, '\x7F');
}

// A TIFF of `width` × `height` pixels of `samples` bytes each, in one strip
// of a few bytes of deflated data: the strip decoded holds every sample of
// the picture.
std::string ManySampleTiff(std::uint32_t width, std::uint32_t height, std::uint32_t samples)
{
    const std::string strip("\x78\x9c\x03\x00\x00\x00\x00\x01", 8);
    const struct
    {
        std::uint32_t tag;
        std::uint32_t value;
    } entries[] = {{256, width},   {257, height}, {258, 8},
                   {259, 8},       {262, 1},      {273, 8},
                   {277, samples}, {278, height}, {279, static_cast<std::uint32_t>(strip.size())}};
    std::string tiff =
        std::string("II*\0", 4) + LittleEndian(8 + strip.size(), 4) + strip + LittleEndian(std::size(entries), 2);
    for (const auto& entry : entries)
        tiff += LittleEndian(entry.tag, 2) + LittleEndian(4, 2) + LittleEndian(1, 4) + LittleEndian(entry.value, 4);
    return tiff + LittleEndian(0, 4);
}

struct SHostileCase
{
    const char* name;
    std::string bytes;
    /// When not 0, the file is made this long, its end a hole of zeros.
    std::uint64_t sparseBytes;
    std::size_t maximumBytes;
    EImageReadResult result;
};

TEST(PictureBounds, HostileHeadersAreJudgedBeforeAnythingIsDecodedOrCopied)
{
    CTemporaryFolder folder("orvex-picture-bounds");
    constexpr std::uint64_t TwoGiB = std::uint64_t(2) << 30;
    const std::size_t budget = 256 * MiB;
    const SHostileCase cases[] = {
        // An animation whose every frame decoded is a gigabyte, and one
        // whose frames are many: only the first frame is decoded.
        {"animation-huge.webp", AnimatedWebP(16383, 16383, 10), 0, budget, EImageReadResult::LargerThanBytes},
        {"animation-long.webp", AnimatedWebP(2048, 2048, 40), 0, 64 * MiB, EImageReadResult::Decoded},
        {"many-frames.gif", ManyFrameGif(20000), 0, budget, EImageReadResult::Decoded},
        // Files far larger than any picture the budget allows, which some
        // decoders gather whole (TIFF) or copy to a temporary file (XPM)
        // before they look at the size.
        {"sparse.tif", PictureBytes("translucent.tif"), TwoGiB, budget, EImageReadResult::LargerThanBytes},
        {"sparse.img", PictureBytes("png-data.img"), TwoGiB, budget, EImageReadResult::LargerThanBytes},
        {"sparse-xpm.img", "/* XPM */\nstatic char *p[] = {\"1 1 1 1\", \"a c #FF0000\", \"a\"};\n", TwoGiB,
         SIZE_MAX, EImageReadResult::Unreadable},
        // libtiff decodes a strip into a buffer of every sample of its
        // pixels, whatever the file holds: 64 MiB for 130 bytes here.
        {"samples.tif", ManySampleTiff(16, 64, 65535), 0, 16 * MiB, EImageReadResult::LargerThanBytes},
        // Headers stating lengths that gdk-pixbuf would allocate for as stated.
        {"pixels-far.bmp", ClaimingBmp(0xFFFFFFF0u, 40, 0), 0, budget, EImageReadResult::Unreadable},
        {"info-far.bmp", ClaimingBmp(58, 0xFFFFFFF0u, 0), 0, budget, EImageReadResult::Unreadable},
        {"palette-far.bmp", ClaimingBmp(58, 40, 0x40000000u), 0, budget, EImageReadResult::Unreadable},
        {"entry-far.ico",
         std::string("\0\0\1\0\1\0\x10\x10\0\0\1\0\x20\0", 14) + LittleEndian(0xFFFFFF00u, 4) + LittleEndian(22, 4),
         0, budget, EImageReadResult::Unreadable},
        // A progressive JPEG gathers its coefficients, half again the
        // picture for a grey one, before it outputs a row.
        {"coefficients.jpg", Testing::EncodeJpeg(1024, 1024, {90}, 10), 0, 4 * MiB,
         EImageReadResult::LargerThanBytes},
        {"coefficients-fit.jpg", Testing::EncodeJpeg(1024, 1024, {90}, 10), 0, 6 * MiB + 64 * 1024,
         EImageReadResult::Decoded},
        // Every scan is a pass over the whole picture: past 100 of them the
        // file is refused; 100 are read.
        {"many-scans.jpg", Testing::EncodeJpeg(64, 64, {90}, 101), 0, budget, EImageReadResult::Unreadable},
        {"enough-scans.jpg", Testing::EncodeJpeg(64, 64, {90}, 100), 0, budget, EImageReadResult::Decoded},
    };
    // Each decoder is opened, with the tables it keeps, before memory counts.
    for (const char* name :
         {"translucent.webp", "masked.gif", "translucent.tif", "translucent.bmp", "translucent.ico"})
    {
        const Testing::CHeldImage warm(
            ReadImageFile(TestFilePath(std::string("Platform/Images/Pictures/") + name).c_str()));
        ASSERT_TRUE(warm) << name;
    }
    for (const SHostileCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::string path = folder.Join(c.name);
        WriteFileBytes(path, c.bytes);
        if (c.sparseBytes != 0)
        {
            ASSERT_EQ(0, truncate(path.c_str(), static_cast<off_t>(c.sparseBytes)));
        }
        SImageLimits limits;
        limits.maximumBytes = c.maximumBytes;
        EImageReadResult result = EImageReadResult::Unreadable;
        bool hasAlpha = false;
        const SInputOutput before = CountInputOutput();
        const CHeapPeak heap;
        const Testing::CHeldImage image(ReadImageFile(path.c_str(), &hasAlpha, limits, &result));
        const std::uint64_t peak = heap.GetPeakBytes();
        const SInputOutput after = CountInputOutput();
        EXPECT_EQ(c.result, result);
        EXPECT_EQ(c.result == EImageReadResult::Decoded, image != nullptr);
        // No file is read much beyond its header or first frame (a few
        // buffers, at most half of a file made of many frames), nor copied.
        EXPECT_LT(after.read - before.read, 64 * 1024 + c.bytes.size() / 2);
        EXPECT_LT(after.written - before.written, 64 * 1024u);
        if (CHeapPeak::IsCounting())
        {
            EXPECT_LE(peak, std::min<std::uint64_t>(c.maximumBytes, 64 * MiB) + WorkingSlack);
        }
    }
}

// Headers of millions of empty blocks take a file of a few kilobytes once
// compressed; each block costs a decoder a step and a header reader a read.
// A picture holding as many blocks as an encoder could ever write loads; one
// block more is refused, its header read no further.
TEST(PictureBounds, HeadersOfMoreBlocksThanAnEncoderWritesAreRefused)
{
    CTemporaryFolder folder("orvex-picture-bounds");
    const int bound = static_cast<int>(MaximumHeaderBlocks);
    const struct
    {
        const char* name;
        std::string bytes;
        EImageReadResult result;
    } cases[] = {
        {"comments.gif", Orvex::Tests::CraftGIF(bound, 0), EImageReadResult::Decoded},
        {"more-comments.gif", Orvex::Tests::CraftGIF(bound + 1, 0), EImageReadResult::TooManyBlocks},
        {"long-comment.gif", Orvex::Tests::CraftGIF(1, bound - 1), EImageReadResult::Decoded},
        {"longer-comment.gif", Orvex::Tests::CraftGIF(1, bound), EImageReadResult::TooManyBlocks},
        {"chunks.webp", AnimatedWebP(5, 4, 2, bound - 8), EImageReadResult::Decoded},
        {"more-chunks.webp", AnimatedWebP(5, 4, 2, bound + 1), EImageReadResult::TooManyBlocks},
        {"texts.img", Orvex::Tests::CraftPNGClaim(1, 1, bound + 1), EImageReadResult::TooManyBlocks},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::string path = folder.Join(c.name);
        WriteFileBytes(path, c.bytes);
        EImageReadResult result = EImageReadResult::Unreadable;
        const Testing::CHeldImage image(ReadImageFile(path.c_str(), nullptr, {}, &result));
        EXPECT_EQ(c.result, result);
        EXPECT_EQ(c.result == EImageReadResult::Decoded, image != nullptr);
    }
}

TEST(PictureBounds, AnAnimationShowsItsFirstFrameOnItsCanvas)
{
    CTemporaryFolder folder("orvex-picture-bounds");
    const struct
    {
        const char* name;
        std::string bytes;
        std::uint32_t word; // the top-left pixel, 0xAARRGGBB
        int width;
    } cases[] = {
        {"animation.webp", AnimatedWebP(5, 4, 3), 0xFFFF0000, 5},
        {"animation.gif", ManyFrameGif(3), 0xFFFF0000, 1},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::string path = folder.Join(c.name);
        WriteFileBytes(path, c.bytes);
        bool hasAlpha = false;
        const Testing::CHeldImage image(ReadImageFile(path.c_str(), &hasAlpha));
        ASSERT_TRUE(image);
        EXPECT_TRUE(hasAlpha);
        ASSERT_EQ(c.width, image->GetWidth());
        const std::vector<std::uint32_t> words = Testing::ReadImageWords(*image);
        EXPECT_EQ(c.word, words.front());
        if (c.width == 5)
        {
            // translucent.webp's 3 × 2 pixels, then nothing around them.
            EXPECT_EQ(0x80800000u, words[5]);
            EXPECT_EQ(0u, words[3]);
            EXPECT_EQ(0u, words.back());
        }
    }
}

} // namespace
} // namespace Platform::Images
