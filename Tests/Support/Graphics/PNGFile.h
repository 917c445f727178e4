#pragma once

#include <png.h>

#include <csetjmp>
#include <string>
#include <vector>

namespace Orvex::Graphics::Testing {

/// A picture to write as a PNG: the header fields, the rows as libpng takes
/// them (samples packed, 16-bit samples high byte first), for palette
/// pictures the palette and the alpha of its first entries, and compressed
/// text chunks before the pixels, each holding `text`.
struct SPNGPicture
{
    int width = 1;
    int height = 1;
    int bitDepth = 8;
    int colorType = PNG_COLOR_TYPE_RGB;
    bool interlaced = false;
    std::vector<std::vector<unsigned char>> rows;
    std::vector<png_color> palette;
    std::vector<unsigned char> paletteAlpha;
    int textChunks = 0;
    std::string text;
};

namespace Detail {

inline void AppendPNGBytes(png_structp png, png_bytep data, png_size_t size)
{
    static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), size);
}

inline void FlushNothing(png_structp)
{
}

// libpng's errors jump back here: no object with a destructor lives in it.
inline bool EncodePNG(const SPNGPicture& picture, png_bytep* rows, std::string* bytes)
{
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    if (info == nullptr)
    {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    if (setjmp(png_jmpbuf(png)) != 0)
    {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, bytes, &AppendPNGBytes, &FlushNothing);
    png_set_IHDR(png, info, static_cast<png_uint_32>(picture.width), static_cast<png_uint_32>(picture.height),
                 picture.bitDepth, picture.colorType, picture.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (!picture.palette.empty())
        png_set_PLTE(png, info, picture.palette.data(), static_cast<int>(picture.palette.size()));
    if (!picture.paletteAlpha.empty())
        png_set_tRNS(png, info, picture.paletteAlpha.data(), static_cast<int>(picture.paletteAlpha.size()), nullptr);
    png_text chunk{};
    chunk.compression = PNG_TEXT_COMPRESSION_zTXt;
    chunk.key = const_cast<png_charp>("Comment");
    chunk.text = const_cast<png_charp>(picture.text.c_str());
    chunk.text_length = picture.text.size();
    for (int i = 0; i < picture.textChunks; ++i)
        png_set_text(png, info, &chunk, 1);
    png_write_info(png, info);
    png_write_image(png, rows);
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}

} // namespace Detail

/// The bytes of the picture as a PNG file; empty when libpng refuses it.
inline std::string EncodePNG(const SPNGPicture& picture)
{
    std::vector<png_bytep> rows;
    for (const std::vector<unsigned char>& row : picture.rows)
        rows.push_back(const_cast<png_bytep>(row.data()));
    std::string bytes;
    if (!Detail::EncodePNG(picture, rows.data(), &bytes))
        bytes.clear();
    return bytes;
}

} // namespace Orvex::Graphics::Testing
