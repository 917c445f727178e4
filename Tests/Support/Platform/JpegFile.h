#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <jpeglib.h>

namespace Platform::Testing {

/// The bytes of a JPEG of `width` × `height` pixels all of one colour, given
/// as the components of one pixel: 1 (grey), 3 (red, green, blue) or 4 (CMYK).
/// With `scanCount` (1 to 127, grey only), a progressive JPEG of that many
/// scans.
inline std::string EncodeJpeg(int width, int height, const std::vector<unsigned char>& pixel, int scanCount = 0)
{
    jpeg_compress_struct encoder{};
    jpeg_error_mgr error{};
    encoder.err = jpeg_std_error(&error);
    jpeg_create_compress(&encoder);
    unsigned char* bytes = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&encoder, &bytes, &size);
    encoder.image_width = static_cast<JDIMENSION>(width);
    encoder.image_height = static_cast<JDIMENSION>(height);
    encoder.input_components = static_cast<int>(pixel.size());
    encoder.in_color_space = pixel.size() == 1 ? JCS_GRAYSCALE : pixel.size() == 3 ? JCS_RGB : JCS_CMYK;
    jpeg_set_defaults(&encoder);
    jpeg_set_quality(&encoder, 95, TRUE);
    std::vector<jpeg_scan_info> script;
    if (scanCount > 0)
    {
        // The DC coefficients, then each AC coefficient alone to within a
        // bit, then each refined to the last bit, as far as the count goes:
        // up to 127 scans, each valid.
        script.push_back({1, {0}, 0, 0, 0, 0});
        for (int refined = 0; refined < 2; ++refined)
            for (int k = 1; k < 64 && static_cast<int>(script.size()) < scanCount; ++k)
                script.push_back({1, {0}, k, k, refined, 1 - refined});
        encoder.scan_info = script.data();
        encoder.num_scans = static_cast<int>(script.size());
    }
    jpeg_start_compress(&encoder, TRUE);
    std::vector<unsigned char> row;
    for (int x = 0; x < width; ++x)
        row.insert(row.end(), pixel.begin(), pixel.end());
    while (encoder.next_scanline < encoder.image_height)
    {
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&encoder, rows, 1);
    }
    jpeg_finish_compress(&encoder);
    jpeg_destroy_compress(&encoder);
    std::string result(reinterpret_cast<const char*>(bytes), size);
    std::free(bytes);
    return result;
}

} // namespace Platform::Testing
