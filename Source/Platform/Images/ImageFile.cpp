#include "Platform/Images/ImageFile.h"

#include "Platform/Drawing/DataProvider.h"
#include "Platform/Drawing/Image.h"
#include "Platform/Files/RegularFiles.h"
#include "Platform/Images/JpegFunctions.h"
#include "Platform/Images/PictureHeader.h"
#include "Platform/Images/PixbufDecoder.h"

#include <csetjmp>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <new>

#include <jpeglib.h>
#include <sys/stat.h>

namespace Platform::Images {

namespace {

// A progressive JPEG may hold any number of scans, each a pass over the
// whole picture however few bytes it takes: a few kilobytes can keep a
// decoder busy for minutes. An encoder's progression takes about ten scans
// (a few dozen for a picture split finely), so a file with more is refused
// as damaged, as libjpeg's own tools can be asked to.
constexpr int MaximumJpegScans = 100;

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

// Called as libjpeg goes through the file: a scan past the bound ends the
// decode as an error does.
void OnJpegProgress(j_common_ptr decoder)
{
    if (reinterpret_cast<j_decompress_ptr>(decoder)->input_scan_number > MaximumJpegScans)
        OnJpegError(decoder);
}

void DeletePixels(void*, const void* data, std::size_t)
{
    delete[] static_cast<const unsigned char*>(data);
}

// The memory a decode of the JPEG whose header `decoder` read takes at its
// peak: the picture, and for a file of several scans the coefficients of
// the whole picture, which libjpeg gathers before it outputs a row (a block
// of 64 two-byte coefficients per 8 × 8 pixels of every component, in whole
// units of its sampling).
std::uint64_t JpegDecodingBytes(j_decompress_ptr decoder)
{
    std::uint64_t bytes = 4 * static_cast<std::uint64_t>(decoder->image_width) * decoder->image_height;
    if (jpeg_has_multiple_scans(decoder) == FALSE)
        return bytes;
    for (int i = 0; i < decoder->num_components; ++i)
    {
        const jpeg_component_info& component = decoder->comp_info[i];
        const auto roundUp = [](std::uint64_t value, std::uint64_t unit) {
            return (value + unit - 1) / unit * unit;
        };
        const std::uint64_t blocks =
            roundUp(component.width_in_blocks, static_cast<std::uint64_t>(component.h_samp_factor)) *
            roundUp(component.height_in_blocks, static_cast<std::uint64_t>(component.v_samp_factor));
        bytes += blocks * DCTSIZE2 * sizeof(JCOEF);
    }
    return bytes;
}

// A row of CMYK samples (as Adobe stores them, inverted: 255 is no ink) into
// opaque 32-bit pixels blue, green, red, alpha, in place: each pixel keeps
// its four bytes.
void ConvertAdobeCmykRow(unsigned char* row, JDIMENSION width)
{
    for (JDIMENSION x = 0; x < width; ++x, row += 4)
    {
        const unsigned black = row[3];
        const auto red = static_cast<unsigned char>(row[0] * black / 255);
        const auto green = static_cast<unsigned char>(row[1] * black / 255);
        const auto blue = static_cast<unsigned char>(row[2] * black / 255);
        row[0] = blue;
        row[1] = green;
        row[2] = red;
        row[3] = 255;
    }
}

// A JPEG through libjpeg-turbo into `picture` (opaque), which stays empty
// when libjpeg gives up, the file holds more scans than MaximumJpegScans,
// or its decode would take more than `limits` (`result` says which). A
// picture in CMYK or YCCK comes out as CMYK, turned into colour here. A
// libjpeg error jumps back into this function past the calls that failed,
// so it holds no object with a destructor, and what changes after setjmp
// and is used after the jump is volatile.
void DecodeJpeg(std::FILE* file, const SImageLimits& limits, SDecodedPicture& picture, EImageReadResult& result)
{
    jpeg_decompress_struct decoder{};
    SJpegError error{};
    jpeg_progress_mgr progress{};
    unsigned char* volatile pixels = nullptr;
    decoder.err = jpeg_std_error(&error.manager);
    error.manager.error_exit = &OnJpegError;
    error.manager.output_message = &IgnoreJpegMessage;
    progress.progress_monitor = &OnJpegProgress;
    if (setjmp(error.jump) != 0)
    {
        jpeg_destroy_decompress(&decoder);
        delete[] pixels;
        return;
    }
    jpeg_create_decompress(&decoder);
    decoder.progress = &progress;
    jpeg_stdio_src(&decoder, file);
    jpeg_read_header(&decoder, TRUE);
    // Starting the decompression of a progressive file already decodes it
    // whole into memory of the picture's size: the claim is judged before.
    // The output is the picture at its own size, as nothing scales it.
    result = CheckClaimedSize(decoder.image_width, decoder.image_height, limits);
    if (result == EImageReadResult::Decoded)
        result = CheckDecodeBytes(JpegDecodingBytes(&decoder), limits);
    if (result != EImageReadResult::Decoded)
    {
        jpeg_destroy_decompress(&decoder);
        return;
    }
    result = EImageReadResult::Unreadable;
    const bool cmyk = decoder.jpeg_color_space == JCS_CMYK || decoder.jpeg_color_space == JCS_YCCK;
    decoder.out_color_space = cmyk ? JCS_CMYK : JCS_EXT_BGRA;
    jpeg_start_decompress(&decoder);
    const std::size_t rowBytes = 4 * static_cast<std::size_t>(decoder.output_width);
    pixels = new (std::nothrow) unsigned char[rowBytes * decoder.output_height];
    if (pixels == nullptr)
    {
        jpeg_destroy_decompress(&decoder);
        return;
    }
    while (decoder.output_scanline < decoder.output_height)
    {
        JSAMPROW row = pixels + decoder.output_scanline * rowBytes;
        if (jpeg_read_scanlines(&decoder, &row, 1) == 1 && cmyk)
            ConvertAdobeCmykRow(row, decoder.output_width);
    }
    jpeg_finish_decompress(&decoder);
    result = EImageReadResult::Decoded;
    picture.pixels = pixels;
    picture.width = static_cast<int>(decoder.output_width);
    picture.height = static_cast<int>(decoder.output_height);
    jpeg_destroy_decompress(&decoder);
}

// The picture `file` (of `fileBytes` bytes) holds, by its first bytes: JPEG
// through libjpeg-turbo, the other formats read through gdk-pixbuf once
// their header's claim is judged, anything else not at all. A file larger
// than a decode may take is not read: no picture comes of more bytes than
// its decoded size, and some decoders gather the whole file first.
SDecodedPicture Decode(std::FILE* file, std::uint64_t fileBytes, const SImageLimits& limits,
                       EImageReadResult& result)
{
    SDecodedPicture picture;
    result = CheckDecodeBytes(fileBytes, limits);
    if (result != EImageReadResult::Decoded)
        return picture;
    SPictureHeader header;
    result = ReadPictureHeader(file, fileBytes, header);
    if (result != EImageReadResult::Decoded)
        return picture;
    result = EImageReadResult::Unreadable;
    if (header.format == EPictureFormat::Jpeg)
    {
        DecodeJpeg(file, limits, picture, result);
        return picture;
    }
    result = CheckClaimedSize(header.width, header.height, limits);
    if (result == EImageReadResult::Decoded)
        result = CheckDecodeBytes(header.decodingBytes, limits);
    if (result != EImageReadResult::Decoded)
        return picture;
    return DecodeWithPixbuf(file, header, limits, result);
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
    struct stat status = {};
    if (file != nullptr && fstat(fileno(file), &status) == 0)
    {
        const SDecodedPicture picture = Decode(file, static_cast<std::uint64_t>(status.st_size), limits, outcome);
        if (picture.pixels != nullptr)
            image = MakeImage(picture.pixels, picture.width, picture.height);
        if (image == nullptr && outcome == EImageReadResult::Decoded)
            outcome = EImageReadResult::Unreadable;
        translucent = image != nullptr && picture.hasAlpha;
    }
    if (file != nullptr)
        std::fclose(file);
    if (hasAlpha != nullptr)
        *hasAlpha = translucent;
    if (result != nullptr)
        *result = outcome;
    return image;
}

} // namespace Platform::Images
