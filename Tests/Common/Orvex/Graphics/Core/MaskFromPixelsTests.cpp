// Masks are read straight from a picture's pixels; these tests hold them to
// the bytes that drawing the picture over black gives, for every pixel format
// a picture can have and for pictures that are a part of another.

#include "Orvex/Graphics/Core/BitmapContext.h"
#include "Orvex/Graphics/Core/DIBBitmap.h"
#include "Orvex/Graphics/Core/DrawSurface.h"
#include "Orvex/Graphics/Core/ImageMask.h"
#include "Orvex/Graphics/Core/SharedImage.h"
#include "Platform/Drawing/Context.h"
#include "Platform/Drawing/Image.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace Orvex::Graphics {
namespace {

using Core::C2DPoint;
using Core::C2DSize;

/// The mask's levels row by row, without the padding of its rows.
std::vector<std::uint8_t> LevelsOf(IBitmap& mask)
{
    const C2DSize size = mask.GetSize();
    const int pitch = (size.width + 3) & ~3;
    const auto* levels = static_cast<const std::uint8_t*>(mask.GetData());
    std::vector<std::uint8_t> rows;
    for (int y = 0; y < size.height; ++y)
        rows.insert(rows.end(), levels + y * pitch, levels + y * pitch + size.width);
    return rows;
}

/// The levels the picture leaves in a grey bitmap it is drawn into over black.
std::vector<std::uint8_t> DrawnBrightness(IImage& image)
{
    CDIBBitmap grey(image.GetSize(), 1);
    DrawImageToBitmap(image, grey, 0, C2DPoint(0, 0));
    return LevelsOf(grey);
}

/// The alpha the picture leaves in a transparent 32-bit bitmap it is drawn into.
std::vector<std::uint8_t> DrawnAlpha(IImage& image)
{
    const C2DSize size = image.GetSize();
    CDIBBitmap colour(size, 32);
    if (const std::unique_ptr<IDrawSurface> surface{colour.CreateSurface(0)})
        surface->DrawImageWithOpacity(image, C2DPoint(0, 0), C2DPoint(0, 0), size, 255);
    const auto* words = static_cast<const std::uint32_t*>(colour.GetData());
    std::vector<std::uint8_t> levels;
    for (int i = 0; i < size.width * size.height; ++i)
        levels.push_back(static_cast<std::uint8_t>(words[i] >> 24));
    return levels;
}

/// A picture of `depthCode` (8, 16 or 32) filled with random bytes; 32-bit
/// pixels are kept premultiplied (no colour byte above the alpha), and
/// every alpha from 0 to 255 turns up.
std::unique_ptr<ISharedImage> MakeRandomImage(const C2DSize& size, int depthCode, unsigned seed)
{
    Platform::Drawing::CContext* context = CreateBitmapContext(size, depthCode);
    auto* bytes = static_cast<std::uint8_t*>(GetBitmapContextData(context));
    std::mt19937 random(seed);
    const std::size_t count = std::size_t(context->GetBytesPerRow()) * std::size_t(size.height);
    for (std::size_t i = 0; i < count; ++i)
        bytes[i] = static_cast<std::uint8_t>(random());
    if (depthCode == 32)
        for (std::size_t i = 0; i + 3 < count; i += 4)
        {
            bytes[i + 3] = static_cast<std::uint8_t>(i / 4);
            for (std::size_t c = 0; c < 3; ++c)
                bytes[i + c] = static_cast<std::uint8_t>(bytes[i + 3] == 0 ? 0 : bytes[i + c] % (bytes[i + 3] + 1));
        }
    return std::make_unique<CSharedImage>(ConvertBitmapContextToImage(context));
}

TEST(MaskFromPixels, GivesTheBytesThatDrawingOverBlackGives)
{
    struct SCase
    {
        int depthCode;
        C2DSize size;
    };
    // Odd widths pad the mask's rows; 16-bit pictures pad their own.
    const SCase cases[] = {{32, C2DSize(37, 9)}, {32, C2DSize(16, 16)}, {8, C2DSize(13, 5)}, {16, C2DSize(11, 7)}};
    unsigned seed = 1;
    for (const SCase& c : cases)
    {
        const std::unique_ptr<ISharedImage> image = MakeRandomImage(c.size, c.depthCode, seed++);
        const std::string name = "depth " + std::to_string(c.depthCode) + ", width " + std::to_string(c.size.width);
        const std::unique_ptr<ISharedBitmap> brightness(MakeBrightnessMask(*image));
        ASSERT_EQ(c.size, brightness->GetSize()) << name;
        EXPECT_EQ(DrawnBrightness(*image), LevelsOf(*brightness)) << name;
        const std::unique_ptr<ISharedBitmap> alpha(MakeAlphaMask(*image));
        ASSERT_EQ(c.size, alpha->GetSize()) << name;
        EXPECT_EQ(DrawnAlpha(*image), LevelsOf(*alpha)) << name;
    }
}

TEST(MaskFromPixels, APartOfAPictureReadsOnlyItsOwnPixels)
{
    const std::unique_ptr<ISharedImage> whole = MakeRandomImage(C2DSize(40, 20), 32, 7);
    Platform::Drawing::CImage* part = Platform::Drawing::CImage::CreateWithImageInRect(
        *whole->GetNativeImage(), Platform::Drawing::SRect{5.0, 3.0, 17.0, 11.0});
    ASSERT_NE(nullptr, part);
    CSharedImage image(part);
    const std::unique_ptr<ISharedBitmap> brightness(MakeBrightnessMask(image));
    EXPECT_EQ(DrawnBrightness(image), LevelsOf(*brightness));
    const std::unique_ptr<ISharedBitmap> alpha(MakeAlphaMask(image));
    EXPECT_EQ(DrawnAlpha(image), LevelsOf(*alpha));
}

TEST(MaskFromPixels, APictureWithoutPixelsGivesAnEmptyMask)
{
    CSharedImage none(static_cast<Platform::Drawing::CImage*>(nullptr));
    const std::unique_ptr<ISharedBitmap> alpha(MakeAlphaMask(none));
    const std::unique_ptr<ISharedBitmap> brightness(MakeBrightnessMask(none));
    EXPECT_EQ(C2DSize(0, 0), alpha->GetSize());
    EXPECT_EQ(nullptr, alpha->GetData());
    EXPECT_EQ(C2DSize(0, 0), brightness->GetSize());
}

} // namespace
} // namespace Orvex::Graphics
