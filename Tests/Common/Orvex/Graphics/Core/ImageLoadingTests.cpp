/*
 * Checks loading and saving of pictures down to the single pixel word, and what bad input or
 * oversized chunks lead to. Samples are built in memory, written to a temporary folder and read
 * back through the general loader or the PNG loader, whose context is copied out and then freed.
 * Pixels are expected as premultiplied 0xAARRGGBB words. The last two tests also limit the heap
 * peak and the bytes read, so a loader that gives the right pixels can still fail them.
 */
#include "Orvex/Graphics/Core/BitmapContext.h"
#include "Orvex/Graphics/Core/DIBBitmap.h"
#include "Orvex/Graphics/Core/ImageFile.h"
#include "Orvex/Graphics/Core/NativeImage.h"
#include "Orvex/Graphics/Core/PNGImage.h"
#include "Platform/Drawing/Context.h"
#include "Platform/Drawing/Image.h"

#include "Support/CraftedPictures.h"
#include "Support/Graphics/PNGFile.h"
#include "Support/HeapPeak.h"
#include "Support/Platform/ImagePixels.h"
#include "Support/Platform/JpegFile.h"
#include "Support/ProcessInputOutput.h"
#include "Support/TemporaryFolder.h"
#include "Support/TestFiles.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace Orvex::Graphics {
namespace {

using Testing::EncodePNG;
using Testing::SPNGPicture;
using Tests::CTemporaryFolder;
using Tests::WriteFileBytes;

/// What LoadPNGImage made of a file: its pixels as words 0xAARRGGBB, row by
/// row, and its flag. The context and its memory are freed.
struct SLoadedPNG
{
    bool loaded = false;
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> words;
    // Starts as true so that an opaque picture passes only if the loader clears the flag itself.
    bool hasAlpha = true;
};

// Copies everything out of the context before giving it up, so the result owns its data. A failed
// load returns early with no words and with the flag as the loader left it.
SLoadedPNG LoadPNG(const std::string& path)
{
    SLoadedPNG result;
    Platform::Drawing::CContext* context = LoadPNGImage(path.c_str(), &result.hasAlpha);
    if (context == nullptr)
        return result;
    result.loaded = true;
    result.width = context->GetWidth();
    result.height = context->GetHeight();
    EXPECT_EQ(32, context->GetBitsPerPixel());
    // Rows must follow each other without padding, since the words are copied below as one run of
    // width × height.
    EXPECT_EQ(4 * result.width, context->GetBytesPerRow());
    const std::uint32_t* words = static_cast<const std::uint32_t*>(context->GetData());
    result.words.assign(words, words + result.width * result.height);
    // The image takes over the context and its memory, and frees both.
    Platform::Drawing::ReleaseIfAny(ConvertBitmapContextToImage(context));
    return result;
}

// Each inner vector is one row in PNG's own packing, so rows of less than 8 bits per sample hold
// several pixels in a byte. Palette, transparency and interlacing are set on the result where a
// test needs them.
SPNGPicture Picture(int width, int height, int bitDepth, int colorType, std::vector<std::vector<unsigned char>> rows)
{
    SPNGPicture picture;
    picture.width = width;
    picture.height = height;
    picture.bitDepth = bitDepth;
    picture.colorType = colorType;
    picture.rows = std::move(rows);
    return picture;
}

// Gives each test a temporary folder of its own, as a new fixture object is made for every test.
// Within one test, writing the same name again replaces the earlier file.
class ImageLoading : public testing::Test
{
protected:
    /// Writes the bytes to a file of that name in the test's folder.
    std::string Write(const char* name, const std::string& bytes)
    {
        const std::string path = m_Folder.Join(name);
        WriteFileBytes(path, bytes);
        return path;
    }

    CTemporaryFolder m_Folder{"orvex-graphics"};
};

TEST_F(ImageLoading, EveryKindOfPNGArrivesAsPremultiplied32BitPixels)
{
    // The second entry is blue with alpha 0, so premultiplying must turn it into the word 0 with
    // no blue left.
    SPNGPicture palette = Picture(2, 1, 8, PNG_COLOR_TYPE_PALETTE, {{0, 1}});
    palette.palette = {png_color{255, 0, 0}, png_color{0, 0, 255}};
    palette.paletteAlpha = {255, 0};
    // At 4 bits the high half of the byte is the first pixel: 0x10 means index 1, then index 0, so
    // blue comes before red. It has no transparency table, so its flag must be false.
    SPNGPicture smallPalette = Picture(2, 1, 4, PNG_COLOR_TYPE_PALETTE, {{0x10}});
    smallPalette.palette = palette.palette;
    struct SCase
    {
        const char* name;
        SPNGPicture picture;
        std::vector<std::uint32_t> words;
        bool hasAlpha;
    };
    // Red 255 at alpha 128 becomes 255 × 128 / 255 = 128, hence 0x80800000. The low-depth greys
    // are read from the high bits down: 0xB0 starts with bits 1, 0, 1, 1; 0x1B holds levels 0 to
    // 3, each scaled by 85; 0x8F holds 8 and 15, scaled by 17 to 0x88 and 0xFF.
    const SCase cases[] = {
        {"rgba",
         Picture(2, 1, 8, PNG_COLOR_TYPE_RGBA, {{255, 0, 0, 128, 0, 255, 0, 255}}),
         {0x80800000u, 0xFF00FF00u},
         true},
        {"rgb", Picture(1, 1, 8, PNG_COLOR_TYPE_RGB, {{10, 20, 30}}), {0xFF0A141Eu}, false},
        {"grey", Picture(1, 1, 8, PNG_COLOR_TYPE_GRAY, {{100}}), {0xFF646464u}, false},
        // 200 × 51 / 255 = 40.
        {"grey+alpha", Picture(1, 1, 8, PNG_COLOR_TYPE_GRAY_ALPHA, {{200, 51}}), {0x33282828u}, true},
        {"palette with transparency", palette, {0xFFFF0000u, 0x00000000u}, true},
        {"4-bit palette", smallPalette, {0xFF0000FFu, 0xFFFF0000u}, false},
        // 16-bit samples keep their high byte.
        {"rgb 16",
         Picture(1, 1, 16, PNG_COLOR_TYPE_RGB, {{0xAB, 0xCD, 0x12, 0x34, 0xFF, 0x00}}),
         {0xFFAB12FFu},
         false},
        {"rgba 16",
         Picture(1, 1, 16, PNG_COLOR_TYPE_RGBA, {{0xFF, 0xFF, 0, 0, 0, 0, 0x80, 0x00}}),
         {0x80800000u},
         true},
        // Grey of fewer bits is scaled to 0-255.
        {"grey 1",
         Picture(4, 1, 1, PNG_COLOR_TYPE_GRAY, {{0xB0}}),
         {0xFFFFFFFFu, 0xFF000000u, 0xFFFFFFFFu, 0xFFFFFFFFu},
         false},
        {"grey 2",
         Picture(4, 1, 2, PNG_COLOR_TYPE_GRAY, {{0x1B}}),
         {0xFF000000u, 0xFF555555u, 0xFFAAAAAAu, 0xFFFFFFFFu},
         false},
        {"grey 4", Picture(2, 1, 4, PNG_COLOR_TYPE_GRAY, {{0x8F}}), {0xFF888888u, 0xFFFFFFFFu}, false},
    };
    for (const SCase& c : cases)
    {
        const SLoadedPNG loaded = LoadPNG(Write("picture.png", EncodePNG(c.picture)));
        // Stops at the first sample that does not load, before its words are compared.
        ASSERT_TRUE(loaded.loaded) << c.name;
        EXPECT_EQ(c.picture.width, loaded.width) << c.name;
        EXPECT_EQ(c.words, loaded.words) << c.name;
        EXPECT_EQ(c.hasAlpha, loaded.hasAlpha) << c.name;
    }

    // In memory: blue, green, red, alpha.
    const SLoadedPNG translucent = LoadPNG(Write("red.png", EncodePNG(cases[0].picture)));
    // Compares bytes, not words, because the order in memory matters to code that reads the pixels
    // bytewise. The first pixel, 0x80800000, lies there with its lowest byte first.
    unsigned char bytes[4];
    std::memcpy(bytes, translucent.words.data(), 4);
    EXPECT_EQ((std::vector<unsigned char>{0, 0, 128, 128}), std::vector<unsigned char>(bytes, bytes + 4));
}

TEST_F(ImageLoading, EveryColourAndAlphaPremultipliesAsTheDivisionRoundsDown)
{
    // Row a holds alpha a under every colour c, in each channel a different
    // one, so that every product rounds once in each place of the word.
    std::vector<std::vector<unsigned char>> rows(256);
    // The 256 × 256 picture covers every pair of colour and alpha once: the row is the alpha, the
    // column the colour. Red takes the colour, green its complement and blue the colour with some
    // bits flipped.
    for (unsigned alpha = 0; alpha < 256; ++alpha)
        for (unsigned colour = 0; colour < 256; ++colour)
            rows[alpha].insert(rows[alpha].end(),
                               {static_cast<unsigned char>(colour), static_cast<unsigned char>(255 - colour),
                                static_cast<unsigned char>(colour ^ 0x5A), static_cast<unsigned char>(alpha)});
    const SLoadedPNG loaded =
        LoadPNG(Write("products.png", EncodePNG(Picture(256, 256, 8, PNG_COLOR_TYPE_RGBA, rows))));
    ASSERT_TRUE(loaded.loaded);
    for (std::uint32_t alpha = 0; alpha < 256; ++alpha)
        for (std::uint32_t colour = 0; colour < 256; ++colour)
        {
            // The division binds tighter than the shift, so each product is rounded down before it
            // moves to its place. Colour 200 at alpha 100 gives red 20000 / 255 = 78, green 5500 /
            // 255 = 21 and blue 14600 / 255 = 57.
            const std::uint32_t expected = (alpha << 24) | (colour * alpha / 255 << 16) |
                                           ((255 - colour) * alpha / 255 << 8) | ((colour ^ 0x5A) * alpha / 255);
            ASSERT_EQ(expected, loaded.words[alpha * 256 + colour]) << "colour " << colour << ", alpha " << alpha;
        }
    EXPECT_TRUE(loaded.hasAlpha);
}

TEST_F(ImageLoading, InterlacedPicturesAreReadWholeTopRowFirst)
{
    // PNG interlacing works in blocks of 8 × 8, and 9 × 7 fills whole blocks in neither direction,
    // so the passes have uneven widths and heights.
    SPNGPicture picture = Picture(9, 7, 8, PNG_COLOR_TYPE_RGB, {});
    picture.interlaced = true;
    std::vector<std::uint32_t> expected;
    for (int y = 0; y < 7; ++y)
    {
        std::vector<unsigned char> row;
        for (int x = 0; x < 9; ++x)
        {
            const unsigned char red = static_cast<unsigned char>(25 * x);
            const unsigned char green = static_cast<unsigned char>(30 * y);
            // Numbers the pixels from 0 to 62, so each has a colour of its own and any swapped
            // pixel or row shows.
            const unsigned char blue = static_cast<unsigned char>(x + 9 * y);
            row.insert(row.end(), {red, green, blue});
            expected.push_back(0xFF000000u | (std::uint32_t(red) << 16) | (std::uint32_t(green) << 8) | blue);
        }
        picture.rows.push_back(row);
    }
    const SLoadedPNG loaded = LoadPNG(Write("interlaced.png", EncodePNG(picture)));
    ASSERT_TRUE(loaded.loaded);
    EXPECT_EQ(7, loaded.height);
    EXPECT_EQ(expected, loaded.words);
    EXPECT_FALSE(loaded.hasAlpha);
}

TEST_F(ImageLoading, DamagedMissingAndForeignFilesGiveNull)
{
    std::vector<std::vector<unsigned char>> rows(40, std::vector<unsigned char>(4 * 40, 0x5A));
    const std::string png = EncodePNG(Picture(40, 40, 8, PNG_COLOR_TYPE_RGBA, rows));
    // Makes sure that the cuts and the changed byte below fall inside the file and after its
    // header.
    ASSERT_GT(png.size(), 60u);
    std::string corrupt = png;
    // The end chunk takes the last 12 bytes and the checksum before it 4 more, so a byte 20 from
    // the end is still chunk data, and flipping a bit there breaks that checksum.
    corrupt[png.size() - 20] = static_cast<char>(corrupt[png.size() - 20] ^ 0x40); // inside the image data
    // The 33 bytes of the header-only file are the 8-byte signature and the 25-byte header chunk.
    // The GIF has nothing after its size fields, so it fails although its signature is right.
    const struct
    {
        const char* name;
        std::string bytes;
    } files[] = {
        {"truncated.png", png.substr(0, png.size() / 2)},
        {"header-only.png", png.substr(0, 33)},
        {"corrupt.png", corrupt},
        {"text.png", "not a picture at all"},
        {"empty.png", ""},
        {"picture.gif", "GIF89a\x01\x00\x01\x00"},
    };
    for (const auto& file : files)
    {
        const std::string path = Write(file.name, file.bytes);
        // Set to true before each load, so that false afterwards proves the loader wrote it on
        // failure too.
        bool hasAlpha = true;
        EXPECT_EQ(nullptr, LoadImageFile(path.c_str(), &hasAlpha)) << file.name;
        EXPECT_FALSE(hasAlpha) << file.name;
    }
    bool hasAlpha = true;
    EXPECT_EQ(nullptr, LoadImageFile(m_Folder.Join("missing.png").c_str(), &hasAlpha));
    EXPECT_FALSE(hasAlpha);
    hasAlpha = true;
    EXPECT_EQ(nullptr, LoadPNGImage(m_Folder.Join("missing.png").c_str(), &hasAlpha));
    EXPECT_FALSE(hasAlpha);
    // An empty path leaves the flag as it was.
    hasAlpha = true;
    EXPECT_EQ(nullptr, LoadImageFile("", &hasAlpha));
    // With no path and no flag, the loader must return null without writing through the null flag
    // pointer.
    EXPECT_EQ(nullptr, LoadImageFile(nullptr, nullptr));
    EXPECT_TRUE(hasAlpha);
}

TEST_F(ImageLoading, SavedBitmapsLoadBackWithTheirPixels)
{
    // Opaque colours, nothing, and premultiplied translucent colours, whose
    // straight form rounds once each way.
    const std::uint32_t words[] = {0xFF102030, 0xFFFFFFFF, 0x00000000, 0x80402010, 0x40404040, 0x01010000};
    CDIBBitmap bitmap(Core::C2DSize(3, 2), 32);
    // Copies six words of 4 bytes over 3 × 2 pixels, which relies on rows of 32-bit pixels having
    // no padding.
    std::memcpy(bitmap.GetData(), words, sizeof words);
    const std::string path = m_Folder.Join("saved.png");
    ASSERT_TRUE(SavePNGImage(bitmap, path.c_str()));

    const SLoadedPNG loaded = LoadPNG(path);
    ASSERT_TRUE(loaded.loaded);
    EXPECT_EQ(3, loaded.width);
    EXPECT_EQ(2, loaded.height);
    EXPECT_TRUE(loaded.hasAlpha);
    for (std::size_t i = 0; i < loaded.words.size(); ++i)
        for (int shift : {0, 8, 16, 24})
            EXPECT_LE(std::abs(static_cast<int>((loaded.words[i] >> shift) & 0xFF) -
                               static_cast<int>((words[i] >> shift) & 0xFF)),
                      1)
                << "pixel " << i << " channel at bit " << shift;
}

TEST_F(ImageLoading, ABitmapThatCannotBeSavedLeavesNoFile)
{
    CDIBBitmap grey(Core::C2DSize(2, 2), 8);
    CDIBBitmap empty(Core::C2DSize(0, 0), 32);
    CDIBBitmap colour(Core::C2DSize(2, 2), 32);
    // Both refused bitmaps, the grey and the empty one, are aimed at this path, so the check at
    // the end proves that neither left a file behind.
    const std::string path = m_Folder.Join("refused.png");
    EXPECT_FALSE(SavePNGImage(grey, path.c_str())) << "not 32 bits";
    EXPECT_FALSE(SavePNGImage(empty, path.c_str())) << "no pixels";
    EXPECT_FALSE(SavePNGImage(colour, nullptr));
    // The folder in this path does not exist, so a bitmap that could be saved fails at opening the
    // file.
    EXPECT_FALSE(SavePNGImage(colour, m_Folder.Join("missing/folder.png").c_str()));
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST_F(ImageLoading, TheExtensionChoosesTheDecoder)
{
    // Each row has 12 bytes, three RGBA pixels with all samples 128, so the alpha flag must come
    // out true.
    const std::string png = EncodePNG(Picture(
        3, 2, 8, PNG_COLOR_TYPE_RGBA, {std::vector<unsigned char>(12, 128), std::vector<unsigned char>(12, 128)}));
    // The extension must be matched without regard to case.
    for (const char* name : {"upper.PNG", "lower.png", "mixed.Png"})
    {
        bool hasAlpha = false;
        Platform::Drawing::CImage* image = LoadImageFile(Write(name, png).c_str(), &hasAlpha);
        ASSERT_NE(nullptr, image) << name;
        EXPECT_EQ(Core::C2DSize(3, 2), GetImageSize(image));
        EXPECT_EQ(32, GetImageBitsPerPixel(image));
        EXPECT_TRUE(hasAlpha);
        image->Release();
    }

    const std::string jpeg = Platform::Testing::EncodeJpeg(5, 4, {0, 0, 255});
    // Starts as true because a JPEG has no alpha and the loader must clear the flag.
    bool hasAlpha = true;
    Platform::Drawing::CImage* image = LoadImageFile(Write("blue.jpg", jpeg).c_str(), &hasAlpha);
    ASSERT_NE(nullptr, image);
    EXPECT_FALSE(hasAlpha);
    EXPECT_EQ(Core::C2DSize(5, 4), GetImageSize(image));
    const std::vector<std::uint32_t> words = Platform::Testing::ReadImageWords(*image);
    // Alpha must be exactly 255, while blue may be off by 2, since JPEG compression does not keep
    // colours exactly.
    EXPECT_EQ(0xFFu, words[0] >> 24);
    EXPECT_NEAR(255, static_cast<int>(words[0] & 0xFF), 2);
    image->Release();
    // A ".png" name commits the loader to the PNG decoder: JPEG data under it gives null, with no
    // second attempt by content.
    EXPECT_EQ(nullptr, LoadImageFile(Write("jpeg.png", jpeg).c_str(), &hasAlpha));
}

// A PNG may carry any number of compressed text chunks of megabytes each
// once decompressed, which libpng would keep until the picture is read and
// no skin reads: whichever decoder the file's name chooses, the picture
// costs its pixels, and its text nothing.
TEST_F(ImageLoading, TextChunksCostNothing)
{
    std::vector<unsigned char> row;
    for (int x = 0; x < 8; ++x)
        row.insert(row.end(), {255, 0, 0, 128});
    SPNGPicture picture = Picture(8, 8, 8, PNG_COLOR_TYPE_RGBA, std::vector<std::vector<unsigned char>>(8, row));
    const std::string plain = EncodePNG(picture);
    // Sixteen texts of 4 MiB come to 64 MiB once decompressed.
    picture.textChunks = 16;
    picture.text.assign(std::size_t(4) << 20, 'a');
    const std::string texts = EncodePNG(picture);
    // Confirms that the texts were stored compressed: the file stays below 1 MiB, so its own size
    // cannot explain a high peak.
    ASSERT_LT(texts.size(), std::size_t(1) << 20);
    for (const char* name : {"texts.png", "texts.img"})
    {
        SCOPED_TRACE(name);
        // The decoder is opened, with the tables it keeps, before memory counts.
        Platform::Drawing::ReleaseIfAny(LoadImageFile(Write("plain.img", plain).c_str(), nullptr));
        const std::string path = Write(name, texts);
        // Counting starts after the file is written and its path built, so that the peak belongs
        // to the load.
        const Tests::CHeapPeak heap;
        bool hasAlpha = false;
        Platform::Drawing::CImage* image = LoadImageFile(path.c_str(), &hasAlpha);
        // Read before the pixels are copied into a vector, which would add to the peak.
        const std::uint64_t peak = heap.GetPeakBytes();
        ASSERT_NE(nullptr, image);
        EXPECT_TRUE(hasAlpha);
        const std::vector<std::uint32_t> words = Platform::Testing::ReadImageWords(*image);
        image->Release();
        EXPECT_EQ(std::vector<std::uint32_t>(64, 0x80800000u), words);
        // The limit is checked only where heap counting is active; elsewhere the test still
        // compares the pixels.
        if (Tests::CHeapPeak::IsCounting())
        {
            // The pixels take 8 × 8 × 4 = 256 bytes, and 2 MiB is less than a single decompressed
            // text, so keeping even one of them exceeds the limit.
            EXPECT_LT(peak, std::uint64_t(2) << 20);
        }
    }
}

// libpng gathers a chunk whole before it reads it, but for the image data;
// fed piece by piece, as a picture read by its content is, it grows its
// buffer by each piece and copies it, so that a chunk of megabytes before
// the pixels took a minute. Whichever decoder the name chooses, the picture
// comes out as libpng's own reading makes it (a palette or transparency
// longer than the format allows ignored, an unknown critical chunk refused),
// and read by its content the chunk is never read at all.
TEST_F(ImageLoading, ChunksOfMegabytesCostTheirContentNothing)
{
    std::vector<unsigned char> row;
    for (int x = 0; x < 8; ++x)
        row.insert(row.end(), {255, 0, 0, 128});
    const std::string plain =
        EncodePNG(Picture(8, 8, 8, PNG_COLOR_TYPE_RGBA, std::vector<std::vector<unsigned char>>(8, row)));
    // The signature and the header chunk, the image data, the end chunk.
    const std::string header = plain.substr(0, 33);
    // An end chunk without data is 12 bytes: length, type and checksum, 4 each. What lies between
    // the header and this end is taken as the image data.
    const std::string end = plain.substr(plain.size() - 12);
    const std::string pixels = plain.substr(header.size(), plain.size() - header.size() - end.size());
    // Puts one crafted chunk between the header and the image data, where a decoder meets it
    // before any pixel.
    const auto beforePixels = [&](const char* type, const std::string& data) {
        return header + Tests::CraftPNGChunk(type, data) + pixels + end;
    };
    const std::string data(std::size_t(4) << 20, '\x11');
    // The length 12 is given because the string contains zero bytes and would otherwise end after
    // "Comment". For iTXt the five zeros end the keyword, mark the text as uncompressed and leave
    // language and translated keyword empty.
    const std::string text = std::string("Comment\0\0\0\0\0", 12) + data;
    // The palette data is cut to a multiple of 3, as each entry has three bytes: 4194304 becomes
    // 4194303. A chunk type that starts with a capital letter is critical, so "HUGE" may not be
    // skipped. The cut text keeps 8 bytes of length and type plus its data, and loses the 4
    // checksum bytes and the end chunk.
    const struct
    {
        const char* kind;
        std::string bytes;
        bool loads;
    } cases[] = {
        {"palette", beforePixels("PLTE", data.substr(0, data.size() / 3 * 3)), true},
        {"transparency", beforePixels("tRNS", data), true},
        {"unknown critical", beforePixels("HUGE", data), false},
        {"text", beforePixels("iTXt", text), true},
        {"end with data", header + pixels + Tests::CraftPNGChunk("IEND", data), true},
        // The file ends before the text's checksum.
        {"text cut short", header + pixels + Tests::CraftPNGChunk("zTXt", text).substr(0, 8 + text.size()), true},
    };
    for (const auto& c : cases)
    {
        for (const char* name : {"chunk.png", "chunk.img"})
        {
            SCOPED_TRACE(std::string(c.kind) + " as " + name);
            const std::string path = Write(name, c.bytes);
            bool hasAlpha = false;
            // Counted after the file is written, so the difference between the two readings covers
            // the load alone.
            const Tests::SInputOutput before = Tests::CountInputOutput();
            Platform::Drawing::CImage* image = LoadImageFile(path.c_str(), &hasAlpha);
            const Tests::SInputOutput after = Tests::CountInputOutput();
            ASSERT_EQ(c.loads, image != nullptr);
            // The flag follows the outcome: true for the translucent picture, false when the chunk
            // is refused.
            EXPECT_EQ(c.loads, hasAlpha);
            if (image != nullptr)
            {
                EXPECT_EQ(std::vector<std::uint32_t>(64, 0x80800000u), Platform::Testing::ReadImageWords(*image));
                image->Release();
            }
            // Only the name read by content has this limit. With 64 KiB allowed against a chunk of
            // about 4 MiB, the loader must step over the chunk's data instead of reading it.
            if (std::strcmp(name, "chunk.img") == 0)
            {
                EXPECT_LT(after.read - before.read, 64u * 1024);
            }
        }
    }
}

} // namespace
} // namespace Orvex::Graphics
