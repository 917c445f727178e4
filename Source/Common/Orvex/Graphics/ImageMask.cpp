/*
 * Makes masks and masked pictures by painting into 32-bit bitmaps and then working on their pixels
 * as words. MakeCompositeImage paints a colour and an alpha picture into bitmaps of equal size and
 * lets ApplyAlphaMask join them, the mask's brightness becoming the alpha. MakeAlphaMask goes the
 * other way and turns a picture's alpha into grey levels. The returned bitmaps and images belong
 * to the caller.
 */
#include "Orvex/Graphics/ImageMask.h"

#include "Orvex/Graphics/DIBBitmap.h"
#include "Orvex/Graphics/DrawSurface.h"
#include "Orvex/Graphics/SharedImage.h"

#include <algorithm>
#include <cstdint>
#include <memory>

namespace Orvex::Graphics {

namespace {

constexpr int ColourDepthCode = 32;

// The pixels of a 32-bit bitmap as words, rows of exactly its width.
std::uint32_t* WordsOf(IBitmap& bitmap)
{
    // Null for any other depth, so callers must check before they index.
    return bitmap.GetBitsPerPixel() == 32 ? static_cast<std::uint32_t*>(bitmap.GetData()) : nullptr;
}

} // namespace

void DrawImageToBitmap(IImage& image, IBitmap& bitmap, int surfaceOption, const Core::C2DPoint& destination)
{
    // Without a surface the bitmap is left as it was.
    const std::unique_ptr<IDrawSurface> surface(bitmap.CreateSurface(surfaceOption));
    if (surface)
        surface->DrawImage(image, Core::C2DPoint(0, 0), destination, image.GetSize());
}

ISharedBitmap* MakeAlphaMask(IImage& image)
{
    const Core::C2DSize size = image.GetSize();
    CDIBBitmap alpha(size, ColourDepthCode);
    // The picture is blended onto what the bitmap holds, so leftovers would end up in the alpha
    // read below.
    alpha.Clear();
    if (const std::unique_ptr<IDrawSurface> surface{alpha.CreateSurface(0)})
        surface->DrawImageWithOpacity(image, Core::C2DPoint(0, 0), Core::C2DPoint(0, 0), size, 255);
    // Each pixel becomes opaque grey at the level of its alpha.
    if (std::uint32_t* words = WordsOf(alpha))
        for (std::size_t i = 0, count = std::size_t(size.width) * std::size_t(size.height); i < count; ++i)
        {
            // The top byte is the alpha: 0x80402010 gives level 0x80 and becomes 0xFF808080.
            const std::uint32_t level = words[i] >> 24;
            words[i] = 0xFF000000u | (level << 16) | (level << 8) | level;
        }
    CDIBBitmap* mask = new CDIBBitmap(size, MaskDepthCode);
    // Drawing the grey pixels through a surface leaves the conversion to the mask's own depth to
    // the drawing code.
    if (const std::unique_ptr<IDrawSurface> surface{mask->CreateSurface(0)})
        surface->DrawBitmap(alpha, Core::C2DPoint(0, 0), Core::C2DPoint(0, 0), size);
    return mask;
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
    // Only the part that both bitmaps cover is combined, which keeps the reads inside the smaller
    // one.
    const int width = std::min(size.width, maskSize.width);
    const int height = std::min(size.height, maskSize.height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            // Each bitmap is indexed with its own width, because the rows of the two may differ in
            // length.
            const std::uint32_t c = colourWords[std::size_t(y) * std::size_t(size.width) + std::size_t(x)];
            const std::uint32_t m = maskWords[std::size_t(y) * std::size_t(maskSize.width) + std::size_t(x)];
            // Brightness with green counted twice; dividing by 4 keeps it within 0 to 255. Pure
            // green, 0x00FF00, gives 510 / 4 = 127.
            const std::uint32_t level = ((m & 0xFF) + 2 * ((m >> 8) & 0xFF) + ((m >> 16) & 0xFF)) / 4;
            // The channels are stored multiplied by the alpha, so none exceeds it: 200 at level
            // 127 becomes 99.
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
    // The alpha bitmap takes the colour picture's size, and the alpha picture is drawn unscaled
    // from the top-left corner, so whatever reaches beyond is cut off.
    CDIBBitmap alpha(size, ColourDepthCode);
    DrawImageToBitmap(alphaImage, alpha, surfaceOption, Core::C2DPoint(0, 0));
    const std::unique_ptr<IBitmap> result(ApplyAlphaMask(colour, alpha));
    return result->CreateImage();
}

} // namespace Orvex::Graphics
