#include "Platform/Images/ImageFile.h"

#include "Platform/Drawing/DataProvider.h"
#include "Platform/Drawing/Image.h"
#include "Platform/FileSystem.h"
#include "Platform/Images/JpegFunctions.h"

#include <csetjmp>
#include <cstddef>
#include <cstdio>
#include <new>

#include <jpeglib.h>

namespace Platform::Images {

namespace {

// libjpeg's error manager with the place its errors jump back to.
struct SJpegError
{
    jpeg_error_mgr manager;
    std::jmp_buf jump;
};

void OnJpegError(j_common_ptr decoder)
{
    std::longjmp(reinterpret_cast<SJpegError*>(decoder->err)->jump, 1);
}

// Warnings (a file that ends early, say) are libjpeg's to recover from.
void IgnoreJpegMessage(j_common_ptr)
{
}

bool StartsLikeJpeg(std::FILE* file)
{
    unsigned char marker[3] = {0, 0, 0};
    const bool jpeg =
        std::fread(marker, 1, 3, file) == 3 && marker[0] == 0xFF && marker[1] == 0xD8 && marker[2] == 0xFF;
    std::rewind(file);
    return jpeg;
}

void DeletePixels(void*, const void* data, std::size_t)
{
    delete[] static_cast<const unsigned char*>(data);
}

// The decoded rows of a JPEG, 4 × width bytes each (blue, green, red, 255),
// from array new; null when libjpeg gives up or the picture the header claims
// exceeds `limits` (`result` says which). A libjpeg error jumps back into
// this function past the calls that failed, so it holds no object with a
// destructor, and what changes after setjmp and is used after the jump is
// volatile.
unsigned char* DecodeJpeg(std::FILE* file, const SImageLimits& limits, int& width, int& height,
                          EImageReadResult& result)
{
    jpeg_decompress_struct decoder{};
    SJpegError error{};
    unsigned char* volatile pixels = nullptr;
    decoder.err = jpeg_std_error(&error.manager);
    error.manager.error_exit = &OnJpegError;
    error.manager.output_message = &IgnoreJpegMessage;
    if (setjmp(error.jump) != 0)
    {
        jpeg_destroy_decompress(&decoder);
        delete[] pixels;
        return nullptr;
    }
    jpeg_create_decompress(&decoder);
    jpeg_stdio_src(&decoder, file);
    jpeg_read_header(&decoder, TRUE);
    // Starting the decompression of a progressive file already decodes it
    // whole into memory of the picture's size: the claim is judged before.
    // The output is the picture at its own size, as nothing scales it.
    result = CheckClaimedSize(decoder.image_width, decoder.image_height, limits);
    if (result != EImageReadResult::Decoded)
    {
        jpeg_destroy_decompress(&decoder);
        return nullptr;
    }
    result = EImageReadResult::Unreadable;
    decoder.out_color_space = JCS_EXT_BGRA;
    jpeg_start_decompress(&decoder);
    const std::size_t rowBytes = 4 * static_cast<std::size_t>(decoder.output_width);
    pixels = new (std::nothrow) unsigned char[rowBytes * decoder.output_height];
    if (pixels == nullptr)
    {
        jpeg_destroy_decompress(&decoder);
        return nullptr;
    }
    while (decoder.output_scanline < decoder.output_height)
    {
        JSAMPROW row = pixels + decoder.output_scanline * rowBytes;
        jpeg_read_scanlines(&decoder, &row, 1);
    }
    jpeg_finish_decompress(&decoder);
    result = EImageReadResult::Decoded;
    width = static_cast<int>(decoder.output_width);
    height = static_cast<int>(decoder.output_height);
    jpeg_destroy_decompress(&decoder);
    return pixels;
}

// An image adopting the decoded `pixels`; null, with the pixels freed, when
// there is no memory for it.
Drawing::CImage* MakeImage(unsigned char* pixels, int width, int height)
{
    const std::size_t size = 4 * static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    Drawing::CDataProvider* provider = nullptr;
    try
    {
        provider = Drawing::CDataProvider::CreateWithData(nullptr, pixels, size, &DeletePixels);
    }
    catch (const std::bad_alloc&)
    {
        delete[] pixels;
        return nullptr;
    }
    Drawing::CImage* image = nullptr;
    try
    {
        image = Drawing::CImage::Create(width, height, 4 * width, Drawing::EPixelFormat::BGRA32, provider);
    }
    catch (const std::bad_alloc&)
    {
        // The provider, released below, frees the pixels.
    }
    provider->Release();
    return image;
}

} // namespace

Drawing::CImage* ReadImageFile(const char* path, const SImageLimits& limits, EImageReadResult* result)
{
    EImageReadResult outcome = EImageReadResult::Unreadable;
    Drawing::CImage* image = nullptr;
    std::FILE* file = path != nullptr && path[0] != '\0' ? OpenRegularFileStream(path) : nullptr;
    if (file != nullptr)
    {
        int width = 0;
        int height = 0;
        unsigned char* pixels = StartsLikeJpeg(file) ? DecodeJpeg(file, limits, width, height, outcome) : nullptr;
        std::fclose(file);
        if (pixels != nullptr)
            image = MakeImage(pixels, width, height);
        if (image == nullptr && outcome == EImageReadResult::Decoded)
            outcome = EImageReadResult::Unreadable;
    }
    if (result != nullptr)
        *result = outcome;
    return image;
}

} // namespace Platform::Images
