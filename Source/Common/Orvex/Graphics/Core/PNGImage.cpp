#include "Orvex/Graphics/Core/PNGImage.h"

#include "Orvex/Graphics/Core/Bitmap.h"
#include "Orvex/Graphics/Core/BitmapContext.h"
#include "Platform/Drawing/Context.h"
#include "Platform/Drawing/PixelMemory.h"
#include "Platform/Files/RegularFiles.h"

#include <png.h>
#include <sys/stat.h>

#include <algorithm>
#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace Orvex::Graphics {

using Platform::Drawing::CContext;
using Platform::Images::EImageReadResult;
using Platform::Images::SImageLimits;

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
    Platform::Drawing::CPixelMemory::Free(GetBitmapContextData(context));
    context->Release();
}

// libpng keeps every ancillary chunk it knows until the picture is read,
// text decompressed, up to a thousand chunks of 8 MB each: a file of a few
// hundred kilobytes can hold gigabytes of text. The pixels need none of them
// but the transparency, which libpng goes on reading with the critical
// chunks; the others are skipped unread. The chunks kept, and their size
// once decompressed, are bounded too, as libpng advises for files from
// strangers, at the size of libpng's own builds.
void IgnoreAncillaryChunks(png_structp png)
{
    constexpr png_uint_32 KeptChunks = 32;
    constexpr png_alloc_size_t ChunkBytes = 8000000;
    png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, nullptr, -1);
    png_set_chunk_cache_max(png, KeptChunks);
    png_set_chunk_malloc_max(png, ChunkBytes);
}

// Asks libpng for four 8-bit samples per pixel in the order red, green,
// blue, alpha, whatever the file holds: the order 8-bit RGBA files hold, so
// that libpng decodes the usual picture without a pass of its own over it.
void RequestRGBA(png_structp png, png_infop info)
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
    if (!alpha)
        png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
}

// Where each sample of a pixel stored red, green, blue, alpha stands in the
// 32-bit word read from its four bytes.
constexpr bool LittleEndian = __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__;
constexpr unsigned RedShift = LittleEndian ? 0 : 24;
constexpr unsigned GreenShift = LittleEndian ? 8 : 16;
constexpr unsigned BlueShift = LittleEndian ? 16 : 8;
constexpr unsigned AlphaShift = LittleEndian ? 24 : 0;

// colour * alpha / 255 rounded down, as the division gives it for every
// colour and alpha up to 255, in shifts and adds that vectorise.
constexpr std::uint32_t Premultiplied(std::uint32_t colour, std::uint32_t alpha)
{
    const std::uint32_t product = colour * alpha;
    return (product + 1 + (product >> 8)) >> 8;
}

// Rewrites the decoded samples red, green, blue, alpha of every pixel as the
// premultiplied word 0xAARRGGBB; true when any alpha is not 255.
bool PremultiplyRGBA(std::uint8_t* pixels, std::size_t count)
{
    std::uint32_t* words = reinterpret_cast<std::uint32_t*>(pixels);
    std::uint32_t alphas = 0xFF;
    for (std::size_t i = 0; i < count; ++i)
    {
        const std::uint32_t samples = words[i];
        const std::uint32_t alpha = (samples >> AlphaShift) & 0xFF;
        alphas &= alpha;
        words[i] = (alpha << 24) | (Premultiplied((samples >> RedShift) & 0xFF, alpha) << 16) |
                   (Premultiplied((samples >> GreenShift) & 0xFF, alpha) << 8) |
                   Premultiplied((samples >> BlueShift) & 0xFF, alpha);
    }
    return alphas != 0xFF;
}

// The picture of a PNG file as a top-down 32-bit context, or null when it
// cannot be read or the picture its header claims exceeds `limits` (`result`
// says which). A libpng error jumps back into this function past the calls
// that failed, so it holds no object with a destructor, and what changes
// after setjmp and is used after the jump is volatile.
CContext* DecodePNG(std::FILE* file, const SImageLimits& limits, bool& translucent, EImageReadResult& result)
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
    // Any size the format allows is read from the header, to be judged here
    // before a row is decoded.
    png_set_user_limits(png, PNG_UINT_31_MAX, PNG_UINT_31_MAX);
    IgnoreAncillaryChunks(png);
    png_read_info(png, info);
    const png_uint_32 width = png_get_image_width(png, info);
    const png_uint_32 height = png_get_image_height(png, info);
    result = Platform::Images::CheckClaimedSize(width, height, limits);
    // The picture and the table of its rows.
    if (result == EImageReadResult::Decoded)
        result = Platform::Images::CheckDecodeBytes(
            4 * static_cast<std::uint64_t>(width) * height + sizeof(png_bytep) * std::uint64_t{height}, limits);
    if (result != EImageReadResult::Decoded)
    {
        png_destroy_read_struct(&png, &info, nullptr);
        return nullptr;
    }
    result = EImageReadResult::Unreadable;
    RequestRGBA(png, info);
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
    translucent = PremultiplyRGBA(pixels, static_cast<std::size_t>(width) * height);
    result = EImageReadResult::Decoded;
    return context;
}

// One row of premultiplied words 0xAARRGGBB as straight samples red, green,
// blue, alpha, each colour rounded back to its nearest straight value.
void UnpremultiplyRow(const std::uint32_t* words, int width, std::uint8_t* samples)
{
    for (int x = 0; x < width; ++x)
    {
        const std::uint32_t word = words[x];
        const std::uint32_t alpha = word >> 24;
        std::uint32_t channels[3] = {(word >> 16) & 0xFF, (word >> 8) & 0xFF, word & 0xFF};
        for (std::uint32_t& channel : channels)
        {
            if (alpha == 0)
                channel = 0;
            else if (alpha != 255)
                channel = std::min<std::uint32_t>(255, (channel * 255 + alpha / 2) / alpha);
            *samples++ = static_cast<std::uint8_t>(channel);
        }
        *samples++ = static_cast<std::uint8_t>(alpha);
    }
}

// As DecodePNG: a libpng error jumps back here, past calls holding nothing
// with a destructor.
bool EncodePNG(std::FILE* file, png_bytep* rows, png_uint_32 width, png_uint_32 height)
{
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, &OnPNGError, &IgnorePNGWarning);
    if (png == nullptr)
        return false;
    png_infop info = png_create_info_struct(png);
    if (info == nullptr)
    {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    if (setjmp(png_jmpbuf(png)) != 0)
    {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file);
    // Drawn pictures (flat colours, sharp edges, film strips of near copies)
    // compress smaller unfiltered than under libpng's filter choice, and
    // decode in about half the time: an editor's opening reads dozens.
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    png_write_image(png, rows);
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}

} // namespace

CContext* LoadPNGImage(const char* path, bool* hasAlpha, const SImageLimits& limits, EImageReadResult* result)
{
    bool translucent = false;
    EImageReadResult outcome = EImageReadResult::Unreadable;
    CContext* context = nullptr;
    std::FILE* file = Platform::OpenRegularFileStream(path);
    struct stat status = {};
    if (file != nullptr && fstat(fileno(file), &status) == 0)
    {
        // No picture comes of more bytes than it takes decoded: a larger
        // file is not read.
        outcome = Platform::Images::CheckDecodeBytes(static_cast<std::uint64_t>(status.st_size), limits);
        if (outcome == EImageReadResult::Decoded)
            context = DecodePNG(file, limits, translucent, outcome);
    }
    if (file != nullptr)
        std::fclose(file);
    if (hasAlpha != nullptr)
        *hasAlpha = context != nullptr && translucent;
    if (result != nullptr)
        *result = outcome;
    return context;
}

bool SavePNGImage(const IBitmap& bitmap, const char* path)
{
    const Core::C2DSize size = bitmap.GetSize();
    const auto* words = static_cast<const std::uint32_t*>(bitmap.GetData());
    if (path == nullptr || words == nullptr || bitmap.GetBitsPerPixel() != 32 || size.width <= 0 || size.height <= 0)
        return false;
    const std::size_t rowBytes = static_cast<std::size_t>(size.width) * 4;
    std::vector<std::uint8_t> samples(rowBytes * static_cast<std::size_t>(size.height));
    std::vector<png_bytep> rows(static_cast<std::size_t>(size.height));
    for (int y = 0; y < size.height; ++y)
    {
        rows[static_cast<std::size_t>(y)] = samples.data() + rowBytes * static_cast<std::size_t>(y);
        UnpremultiplyRow(words + static_cast<std::size_t>(y) * static_cast<std::size_t>(size.width), size.width,
                         rows[static_cast<std::size_t>(y)]);
    }
    std::FILE* file = std::fopen(path, "wb");
    if (file == nullptr)
        return false;
    const bool encoded =
        EncodePNG(file, rows.data(), static_cast<png_uint_32>(size.width), static_cast<png_uint_32>(size.height));
    const bool closed = std::fclose(file) == 0;
    if (encoded && closed)
        return true;
    std::remove(path);
    return false;
}

} // namespace Orvex::Graphics
