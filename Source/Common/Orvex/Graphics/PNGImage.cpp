#include "Orvex/Graphics/PNGImage.h"

#include "Orvex/Graphics/BitmapContext.h"
#include "Platform/Drawing/Context.h"

#include <png.h>

#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace Orvex::Graphics {

using Platform::Drawing::CContext;

namespace {

void OnPNGError(png_structp png, png_const_charp)
{
    png_longjmp(png, 1);
}

// Warnings (an unknown ancillary chunk, say) leave the picture readable.
void IgnorePNGWarning(png_structp, png_const_charp)
{
}

// A context of CreateBitmapContext with its memory, which it does not own.
void DestroyBitmapContext(CContext* context)
{
    if (context == nullptr)
        return;
    delete[] static_cast<unsigned char*>(GetBitmapContextData(context));
    context->Release();
}

// Asks libpng for four 8-bit samples per pixel in the order alpha, red,
// green, blue, whatever the file holds.
void RequestARGB(png_structp png, png_infop info)
{
    const int colorType = png_get_color_type(png, info);
    const int bitDepth = png_get_bit_depth(png, info);
    const bool grey = colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA;
    const bool transparencyChunk = png_get_valid(png, info, PNG_INFO_tRNS) != 0;
    if (colorType == PNG_COLOR_TYPE_PALETTE)
        png_set_palette_to_rgb(png);
    if (transparencyChunk)
        png_set_tRNS_to_alpha(png);
    if (bitDepth == 16)
        png_set_strip_16(png);
    if (bitDepth < 8 && grey)
        png_set_expand_gray_1_2_4_to_8(png);
    else if (bitDepth < 8)
        png_set_packing(png);
    if (grey)
        png_set_gray_to_rgb(png);
    const bool alpha = (colorType & PNG_COLOR_MASK_ALPHA) != 0 || transparencyChunk;
    if (alpha)
        png_set_swap_alpha(png);
    else
        png_set_filler(png, 0xFF, PNG_FILLER_BEFORE);
    png_set_interlace_handling(png);
}

// Rewrites the decoded samples alpha, red, green, blue of every pixel as the
// premultiplied word 0xAARRGGBB; true when any alpha is not 255.
bool PremultiplyARGB(std::uint8_t* pixels, std::size_t count)
{
    bool translucent = false;
    std::uint32_t* words = reinterpret_cast<std::uint32_t*>(pixels);
    for (std::size_t i = 0; i < count; ++i)
    {
        const std::uint8_t* sample = pixels + 4 * i;
        const std::uint32_t alpha = sample[0];
        std::uint32_t red = sample[1];
        std::uint32_t green = sample[2];
        std::uint32_t blue = sample[3];
        if (alpha != 255)
        {
            translucent = true;
            red = red * alpha / 255;
            green = green * alpha / 255;
            blue = blue * alpha / 255;
        }
        words[i] = (alpha << 24) | (red << 16) | (green << 8) | blue;
    }
    return translucent;
}

// The picture of a PNG file as a top-down 32-bit context, or null. A libpng
// error jumps back into this function past the calls that failed, so it holds
// no object with a destructor, and what changes after setjmp and is used
// after the jump is volatile.
CContext* DecodePNG(std::FILE* file, bool& translucent)
{
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, &OnPNGError, &IgnorePNGWarning);
    if (png == nullptr)
        return nullptr;
    png_infop info = png_create_info_struct(png);
    if (info == nullptr)
    {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return nullptr;
    }
    CContext* volatile context = nullptr;
    png_bytep* volatile rows = nullptr;
    if (setjmp(png_jmpbuf(png)) != 0)
    {
        png_destroy_read_struct(&png, &info, nullptr);
        std::free(rows);
        DestroyBitmapContext(context);
        return nullptr;
    }
    png_init_io(png, file);
    // Larger pictures could never become a context: refuse them before
    // anything is decoded.
    png_set_user_limits(png, CContext::MaximumSide, CContext::MaximumSide);
    png_read_info(png, info);
    const png_uint_32 width = png_get_image_width(png, info);
    const png_uint_32 height = png_get_image_height(png, info);
    RequestARGB(png, info);
    context = CreateTopDownBitmapContext(Core::C2DSize(static_cast<int>(width), static_cast<int>(height)), 32);
    if (context != nullptr)
        rows = static_cast<png_bytep*>(std::malloc(height * sizeof(png_bytep)));
    if (rows == nullptr)
    {
        png_destroy_read_struct(&png, &info, nullptr);
        DestroyBitmapContext(context);
        return nullptr;
    }
    std::uint8_t* pixels = static_cast<std::uint8_t*>(GetBitmapContextData(context));
    for (png_uint_32 row = 0; row < height; ++row)
        rows[row] = pixels + static_cast<std::size_t>(row) * width * 4;
    png_read_image(png, rows);
    png_destroy_read_struct(&png, &info, nullptr);
    std::free(rows);
    translucent = PremultiplyARGB(pixels, static_cast<std::size_t>(width) * height);
    return context;
}

} // namespace

CContext* LoadPNGImage(const char* path, bool* hasAlpha)
{
    bool translucent = false;
    CContext* context = nullptr;
    std::FILE* file = path != nullptr ? std::fopen(path, "rb") : nullptr;
    if (file != nullptr)
    {
        context = DecodePNG(file, translucent);
        std::fclose(file);
    }
    if (hasAlpha != nullptr)
        *hasAlpha = context != nullptr && translucent;
    return context;
}

} // namespace Orvex::Graphics
