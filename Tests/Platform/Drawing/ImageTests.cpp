/*
 * Wraps caller-owned bytes in providers and images, draws them into a canvas and reads the pixels
 * back. An image keeps its provider alive and a part cut from an image keeps the same data alive,
 * so the release callback may run only once the last of them is gone. CCanvas is top-down, and its
 * DrawUpright flips locally because images are drawn with their first row at the high end of y.
 * Pixels compare as 0xAARRGGBB.
 */
#include "Platform/Drawing/Context.h"
#include "Platform/Drawing/DataProvider.h"
#include "Platform/Drawing/Image.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace Platform::Drawing {
namespace {

struct SReleaseLog
{
    int calls = 0;
    const void* data = nullptr;
    std::size_t size = 0;
};

void LogRelease(void* info, const void* data, std::size_t size)
{
    // The provider hands back the info pointer it was created with, which is how the callback
    // finds its log without globals.
    SReleaseLog* log = static_cast<SReleaseLog*>(info);
    ++log->calls;
    log->data = data;
    log->size = size;
}

/// A BGRA32 context of its own memory, top-down.
class CCanvas
{
public:
    CCanvas(int width, int height)
        : m_Width(width), m_Memory(static_cast<std::size_t>(width * height), 0u),
          m_Context(CContext::CreateBitmapContext(m_Memory.data(), width, height, 4 * width, EPixelFormat::BGRA32))
    {
        m_Context->TranslateCTM(0.0, height);
        m_Context->ScaleCTM(1.0, -1.0);
    }
    // The body runs before the members are destroyed, so the context goes while the memory it
    // points into still exists.
    ~CCanvas() { m_Context->Release(); }

    CContext& Context() { return *m_Context; }
    std::uint32_t Pixel(int x, int y) const { return m_Memory[static_cast<std::size_t>(y * m_Width + x)]; }
    std::uint32_t* Data() { return m_Memory.data(); }

    // Draws the image upright (row 0 at the top) into the rectangle.
    void DrawUpright(const CImage& image, const SRect& rect)
    {
        m_Context->SaveState();
        // Moves the origin to the rectangle's lower edge and turns y upwards again. For y = 1 and
        // height 2, inner y maps to 3 - y, so the image's top at inner y = 2 lands on canvas row
        // 1. The saved state keeps this out of later drawing.
        m_Context->TranslateCTM(0.0, rect.y + rect.height);
        m_Context->ScaleCTM(1.0, -1.0);
        m_Context->DrawImage(SRect{rect.x, 0.0, rect.width, rect.height}, image);
        m_Context->RestoreState();
    }

private:
    int m_Width;
    std::vector<std::uint32_t> m_Memory;
    CContext* m_Context;
};

TEST(DrawingImage, TheProviderIsReleasedOnceAfterTheLastImageReadingIt)
{
    const std::uint32_t pixels[4] = {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu, 0xFFFFFFFFu};
    SReleaseLog log;
    CDataProvider* provider = CDataProvider::CreateWithData(&log, pixels, sizeof pixels, &LogRelease);
    CImage* image = CImage::Create(2, 2, 8, EPixelFormat::BGRA32, provider);
    ASSERT_NE(nullptr, image);
    // Three rows of 8 bytes need 24, and the provider has 16.
    EXPECT_EQ(nullptr, CImage::Create(2, 3, 8, EPixelFormat::BGRA32, provider)); // more rows than the data
    // Three pixels need 12 bytes, and a row has 8.
    EXPECT_EQ(nullptr, CImage::Create(3, 2, 8, EPixelFormat::BGRA32, provider)); // rows too short
    // Gives up the test's own reference; from here on only the images keep the provider alive.
    provider->Release();
    CImage* part = CImage::CreateWithImageInRect(*image, SRect{1.0, 0.0, 1.0, 2.0});
    ASSERT_NE(nullptr, part);
    EXPECT_EQ(1, part->GetWidth());
    EXPECT_EQ(2, part->GetHeight());
    EXPECT_EQ(32, part->GetBitsPerPixel());
    // Starts at x = 2, just past the last column, so nothing of the image is left to cut out.
    EXPECT_EQ(nullptr, CImage::CreateWithImageInRect(*image, SRect{2.0, 0.0, 1.0, 1.0}));
    image->Release();
    // The part still reads the same bytes, so the first image's end must not free them.
    EXPECT_EQ(0, log.calls);
    part->Release();
    EXPECT_EQ(1, log.calls);
    EXPECT_EQ(pixels, log.data);
    EXPECT_EQ(sizeof pixels, log.size);
}

TEST(DrawingImage, ImagesAreDrawnFromTheProvidersMemoryWithTheirFirstRowAtTheTopOfAFlippedSpace)
{
    std::uint32_t pixels[4] = {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu, 0xFFFFFFFFu};
    CDataProvider* provider = CDataProvider::CreateWithData(nullptr, pixels, sizeof pixels, nullptr);
    CImage* image = CImage::Create(2, 2, 8, EPixelFormat::BGRA32, provider);
    provider->Release();
    pixels[3] = 0xFF808080u; // read at drawing time, not copied
    CCanvas canvas(4, 3);
    canvas.DrawUpright(*image, SRect{1.0, 1.0, 2.0, 2.0});
    EXPECT_EQ(0u, canvas.Pixel(0, 0));
    EXPECT_EQ(0xFFFF0000u, canvas.Pixel(1, 1));
    EXPECT_EQ(0xFF00FF00u, canvas.Pixel(2, 1));
    EXPECT_EQ(0xFF0000FFu, canvas.Pixel(1, 2));
    EXPECT_EQ(0xFF808080u, canvas.Pixel(2, 2));

    // Takes the lower row alone, which then has to appear as row 0 of the part: blue, then the
    // grey written after the image was made.
    CImage* part = CImage::CreateWithImageInRect(*image, SRect{0.0, 1.0, 2.0, 1.0});
    canvas.DrawUpright(*part, SRect{0.0, 0.0, 2.0, 1.0});
    EXPECT_EQ(0xFF0000FFu, canvas.Pixel(0, 0));
    EXPECT_EQ(0xFF808080u, canvas.Pixel(1, 0));
    part->Release();
    image->Release();
}

TEST(DrawingImage, ScaledImagesKeepTheirEdgesAndTakeTheContextsAlpha)
{
    const std::uint32_t red = 0xFFFF0000u;
    CDataProvider* provider = CDataProvider::CreateWithData(nullptr, &red, sizeof red, nullptr);
    CImage* image = CImage::Create(1, 1, 4, EPixelFormat::BGRA32, provider);
    provider->Release();
    CCanvas canvas(5, 5);
    canvas.Context().SetFillColor(1.0, 1.0, 1.0, 1.0);
    canvas.Context().FillRect(SRect{0.0, 0.0, 5.0, 5.0});
    // One pixel is stretched over nine. The white pixels beside it must stay pure, so scaling may
    // not blend past the image's edge into transparency.
    canvas.DrawUpright(*image, SRect{1.0, 1.0, 3.0, 3.0});
    EXPECT_EQ(red, canvas.Pixel(1, 1));
    EXPECT_EQ(red, canvas.Pixel(3, 3));
    EXPECT_EQ(0xFFFFFFFFu, canvas.Pixel(0, 2));
    EXPECT_EQ(0xFFFFFFFFu, canvas.Pixel(4, 2));

    canvas.Context().SetAlpha(0.5);
    canvas.DrawUpright(*image, SRect{0.0, 4.0, 5.0, 1.0});
    // Half red over white: red stays at 255, while green and blue fall from 255 to about 128. The
    // result stays opaque because the canvas under it was.
    const std::uint32_t blended = canvas.Pixel(2, 4);
    EXPECT_EQ(0xFFu, blended >> 24);
    EXPECT_EQ(0xFFu, (blended >> 16) & 0xFFu);
    EXPECT_NEAR(0x80, (blended >> 8) & 0xFF, 1);
    EXPECT_NEAR(0x80, blended & 0xFF, 1);
    image->Release();
}

TEST(DrawingImage, GreyAndX555ImagesAreOpaque)
{
    const std::uint8_t grey[4] = {10, 200, 0, 0}; // two pixels and the row's padding
    // Only the first word is a pixel; the second fills the row up to its 4 bytes.
    const std::uint16_t x555[2] = {(31 << 10) | (16 << 5) | 1, 0};
    CDataProvider* greyData = CDataProvider::CreateWithData(nullptr, grey, sizeof grey, nullptr);
    CDataProvider* x555Data = CDataProvider::CreateWithData(nullptr, x555, sizeof x555, nullptr);
    CImage* greyImage = CImage::Create(2, 1, 4, EPixelFormat::Grey8, greyData);
    CImage* x555Image = CImage::Create(1, 1, 4, EPixelFormat::X555, x555Data);
    greyData->Release();
    x555Data->Release();
    ASSERT_NE(nullptr, greyImage);
    ASSERT_NE(nullptr, x555Image);
    EXPECT_EQ(8, greyImage->GetBitsPerPixel());
    CCanvas canvas(3, 1);
    canvas.DrawUpright(*greyImage, SRect{0.0, 0.0, 2.0, 1.0});
    canvas.DrawUpright(*x555Image, SRect{2.0, 0.0, 1.0, 1.0});
    // Grey 10 is 0x0A and 200 is 0xC8, repeated in all three components with full alpha.
    EXPECT_EQ(0xFF0A0A0Au, canvas.Pixel(0, 0));
    EXPECT_EQ(0xFFC8C8C8u, canvas.Pixel(1, 0));
    // The five-bit fields widen by a shift of three: 31 gives 0xF8, 16 gives 0x80 and 1 gives
    // 0x08.
    EXPECT_EQ(0xFFF88008u, canvas.Pixel(2, 0));
    greyImage->Release();
    x555Image->Release();
}

TEST(DrawingImage, AnImageMadeFromAContextIsACopy)
{
    CCanvas canvas(2, 1);
    canvas.Context().SetFillColor(0.0, 0.0, 1.0, 1.0);
    canvas.Context().FillRect(SRect{0.0, 0.0, 2.0, 1.0});
    CImage* snapshot = CImage::CreateFromContext(canvas.Context());
    ASSERT_NE(nullptr, snapshot);
    EXPECT_EQ(2, snapshot->GetWidth());
    // Paints over the source after the snapshot. The snapshot must still draw blue, unlike the
    // images over a provider, which follow later writes.
    canvas.Context().SetFillColor(0.0, 1.0, 0.0, 1.0);
    canvas.Context().FillRect(SRect{0.0, 0.0, 2.0, 1.0});
    CCanvas other(2, 1);
    other.DrawUpright(*snapshot, SRect{0.0, 0.0, 2.0, 1.0});
    EXPECT_EQ(0xFF0000FFu, other.Pixel(1, 0));
    snapshot->Release();
}

} // namespace
} // namespace Platform::Drawing
