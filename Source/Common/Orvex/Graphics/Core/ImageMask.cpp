#include "Orvex/Graphics/Core/ImageMask.h"

#include "Orvex/Graphics/Core/DIBBitmap.h"
#include "Orvex/Graphics/Core/DrawSurface.h"
#include "Orvex/Graphics/Core/SharedImage.h"

#include "Platform/Drawing/Image.h"

#include <algorithm>
#include <cstdint>
#include <memory>

namespace Orvex::Graphics {

namespace {

constexpr int ColourDepthCode = 32;

// The pixels of a 32-bit bitmap as words, rows of exactly its width.
std::uint32_t* WordsOf(IBitmap& bitmap)
{
    return bitmap.GetBitsPerPixel() == 32 ? static_cast<std::uint32_t*>(bitmap.GetData()) : nullptr;
}

enum class EMaskLevel
{
    Alpha,
    Brightness
};

// The grey level of one pixel as a mask shows it: the picture drawn over
// transparent black gives its own premultiplied bytes, so the alpha is the
// alpha byte and the brightness the grey conversion of the colour bytes.
std::uint8_t GetLevel(EMaskLevel level, Platform::Drawing::EPixelFormat format, const unsigned char* row, int x)
{
    using Platform::Drawing::EPixelFormat;
    std::uint32_t red = 0, green = 0, blue = 0;
    switch (format)
    {
    case EPixelFormat::BGRA32:
    {
        const unsigned char* pixel = row + 4 * x;
        if (level == EMaskLevel::Alpha)
            return pixel[3];
        blue = pixel[0];
        green = pixel[1];
        red = pixel[2];
        break;
    }
    case EPixelFormat::Grey8:
        if (level == EMaskLevel::Alpha)
            return 255;
        return row[x];
    case EPixelFormat::X555:
    {
        if (level == EMaskLevel::Alpha)
            return 255;
        const std::uint32_t word = std::uint32_t(row[2 * x]) | (std::uint32_t(row[2 * x + 1]) << 8);
        red = ((word >> 10) & 31u) * 8u;
        green = ((word >> 5) & 31u) * 8u;
        blue = (word & 31u) * 8u;
        break;
    }
    }
    return static_cast<std::uint8_t>((red + 2u * green + blue) / 4u);
}

// The levels are read straight from the picture's pixels into the mask: no
// bitmap to draw through, and the mask's memory written once. The bytes are
// those that drawing the picture over black into the mask would give.
ISharedBitmap* MakeMask(IImage& image, EMaskLevel level)
{
    const Core::C2DSize size = image.GetSize();
    CDIBBitmap* mask = new CDIBBitmap(size, MaskDepthCode);
    const Platform::Drawing::CImage* picture = image.GetNativeImage();
    auto* levels = static_cast<std::uint8_t*>(mask->GetData());
    if (picture == nullptr || levels == nullptr)
        return mask;
    Platform::Drawing::EPixelFormat maskFormat = Platform::Drawing::EPixelFormat::Grey8;
    int maskPitch = 0;
    int bitsPerComponent = 0;
    GetBitmapFormat(MaskDepthCode, size, maskFormat, maskPitch, bitsPerComponent);
    const Platform::Drawing::EPixelFormat format = picture->GetPixelFormat();
    const unsigned char* pixels = picture->GetPixels();
    const std::ptrdiff_t pitch = picture->GetBytesPerRow();
    // The usual case, a hit-test mask of a 32-bit picture (every knob's film
    // strip), in a loop of its own that takes the alpha bytes as they stand.
    const bool alphaBytes = level == EMaskLevel::Alpha && format == Platform::Drawing::EPixelFormat::BGRA32;
    for (int y = 0; y < size.height; ++y)
    {
        const unsigned char* row = pixels + std::ptrdiff_t(y) * pitch;
        std::uint8_t* out = levels + std::size_t(y) * std::size_t(maskPitch);
        if (alphaBytes)
            for (int x = 0; x < size.width; ++x)
                out[x] = row[4 * x + 3];
        else
            for (int x = 0; x < size.width; ++x)
                out[x] = GetLevel(level, format, row, x);
    }
    return mask;
}

} // namespace

void DrawImageToBitmap(IImage& image, IBitmap& bitmap, int surfaceOption, const Core::C2DPoint& destination)
{
    const std::unique_ptr<IDrawSurface> surface(bitmap.CreateSurface(surfaceOption));
    if (surface)
        surface->DrawImage(image, Core::C2DPoint(0, 0), destination, image.GetSize());
}

ISharedBitmap* MakeAlphaMask(IImage& image)
{
    return MakeMask(image, EMaskLevel::Alpha);
}

ISharedBitmap* MakeBrightnessMask(IImage& image)
{
    return MakeMask(image, EMaskLevel::Brightness);
}

IBitmap* ApplyAlphaMask(IBitmap& colour, IBitmap& mask)
{
    const Core::C2DSize size = colour.GetSize();
    CDIBBitmap* result = new CDIBBitmap(size, ColourDepthCode);
    const std::uint32_t* colourWords = WordsOf(colour);
    const std::uint32_t* maskWords = WordsOf(mask);
    std::uint32_t* resultWords = WordsOf(*result);
    if (colourWords == nullptr || maskWords == nullptr || resultWords == nullptr)
        return result;
    const Core::C2DSize maskSize = mask.GetSize();
    const int width = std::min(size.width, maskSize.width);
    const int height = std::min(size.height, maskSize.height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            const std::uint32_t c = colourWords[std::size_t(y) * std::size_t(size.width) + std::size_t(x)];
            const std::uint32_t m = maskWords[std::size_t(y) * std::size_t(maskSize.width) + std::size_t(x)];
            const std::uint32_t level = ((m & 0xFF) + 2 * ((m >> 8) & 0xFF) + ((m >> 16) & 0xFF)) / 4;
            const std::uint32_t blue = (c & 0xFF) * level / 255;
            const std::uint32_t green = ((c >> 8) & 0xFF) * level / 255;
            const std::uint32_t red = ((c >> 16) & 0xFF) * level / 255;
            resultWords[std::size_t(y) * std::size_t(size.width) + std::size_t(x)] =
                (level << 24) | (red << 16) | (green << 8) | blue;
        }
    return result;
}

ISharedImage* MakeCompositeImage(IImage& colourImage, IImage& alphaImage, int surfaceOption)
{
    const Core::C2DSize size = colourImage.GetSize();
    CDIBBitmap colour(size, ColourDepthCode);
    DrawImageToBitmap(colourImage, colour, surfaceOption, Core::C2DPoint(0, 0));
    CDIBBitmap alpha(size, ColourDepthCode);
    DrawImageToBitmap(alphaImage, alpha, surfaceOption, Core::C2DPoint(0, 0));
    const std::unique_ptr<IBitmap> result(ApplyAlphaMask(colour, alpha));
    return result->CreateImage();
}

} // namespace Orvex::Graphics
