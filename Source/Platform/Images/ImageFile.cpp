#include "Platform/Images/ImageFile.h"

#include "Platform/Drawing/DataProvider.h"
#include "Platform/Drawing/Image.h"
#include "Platform/Files/RegularFiles.h"
#include "Platform/Images/JpegFunctions.h"
#include "Platform/Images/PixbufDecoder.h"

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

// A JPEG through libjpeg-turbo into `picture` (opaque), which stays empty
// when libjpeg gives up or the picture the header claims exceeds `limits`
// (`result` says which). False, with nothing decoded, for a JPEG in CMYK or
// YCCK, which libjpeg-turbo cannot turn into 32-bit pixels: gdk-pixbuf reads
// those. A libjpeg error jumps back into this function past the calls that
// failed, so it holds no object with a destructor, and what changes after
// setjmp and is used after the jump is volatile.
bool DecodeJpeg(std::FILE* file, const SImageLimits& limits, SDecodedPicture& picture, EImageReadResult& result)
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
        return true;
    }
    jpeg_create_decompress(&decoder);
    jpeg_stdio_src(&decoder, file);
    jpeg_read_header(&decoder, TRUE);
    if (decoder.jpeg_color_space == JCS_CMYK || decoder.jpeg_color_space == JCS_YCCK)
    {
        jpeg_destroy_decompress(&decoder);
        return false;
    }
    // Starting the decompression of a progressive file already decodes it
    // whole into memory of the picture's size: the claim is judged before.
    // The output is the picture at its own size, as nothing scales it.
    result = CheckClaimedSize(decoder.image_width, decoder.image_height, limits);
    if (result != EImageReadResult::Decoded)
    {
        jpeg_destroy_decompress(&decoder);
        return true;
    }
    result = EImageReadResult::Unreadable;
    decoder.out_color_space = JCS_EXT_BGRA;
    jpeg_start_decompress(&decoder);
    const std::size_t rowBytes = 4 * static_cast<std::size_t>(decoder.output_width);
    pixels = new (std::nothrow) unsigned char[rowBytes * decoder.output_height];
    if (pixels == nullptr)
    {
        jpeg_destroy_decompress(&decoder);
        return true;
    }
    while (decoder.output_scanline < decoder.output_height)
    {
        JSAMPROW row = pixels + decoder.output_scanline * rowBytes;
        jpeg_read_scanlines(&decoder, &row, 1);
    }
    jpeg_finish_decompress(&decoder);
    result = EImageReadResult::Decoded;
    picture.pixels = pixels;
    picture.width = static_cast<int>(decoder.output_width);
    picture.height = static_cast<int>(decoder.output_height);
    jpeg_destroy_decompress(&decoder);
    return true;
}

// The picture `file` holds, by its first bytes: JPEG through libjpeg-turbo,
// which opens in a fraction of the time gdk-pixbuf takes and decodes a
// little faster; everything else through gdk-pixbuf.
SDecodedPicture Decode(std::FILE* file, const SImageLimits& limits, EImageReadResult& result)
{
    SDecodedPicture picture;
    if (StartsLikeJpeg(file) && DecodeJpeg(file, limits, picture, result))
        return picture;
    std::rewind(file);
    return DecodeWithPixbuf(file, limits, result);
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

Drawing::CImage* ReadImageFile(const char* path, bool* hasAlpha, const SImageLimits& limits,
                               EImageReadResult* result)
{
    EImageReadResult outcome = EImageReadResult::Unreadable;
    Drawing::CImage* image = nullptr;
    bool translucent = false;
    std::FILE* file = path != nullptr && path[0] != '\0' ? OpenRegularFileStream(path) : nullptr;
    if (file != nullptr)
    {
        const SDecodedPicture picture = Decode(file, limits, outcome);
        std::fclose(file);
        if (picture.pixels != nullptr)
            image = MakeImage(picture.pixels, picture.width, picture.height);
        if (image == nullptr && outcome == EImageReadResult::Decoded)
            outcome = EImageReadResult::Unreadable;
        translucent = image != nullptr && picture.hasAlpha;
    }
    if (hasAlpha != nullptr)
        *hasAlpha = translucent;
    if (result != nullptr)
        *result = outcome;
    return image;
}

} // namespace Platform::Images
