#pragma once

#include "Platform/Loading/LazyFunction.h"

#include <cstdio>
#include <jpeglib.h>

// The libjpeg functions of the image files, each opened from the library on
// first call (Platform/Loading/LazyFunction.h), so that a process that reads
// no JPEG file never maps libjpeg. libjpeg is not linked: a function the
// image files start to call fails the build until it is listed here
// (jpeg_create_decompress is a macro that calls jpeg_CreateDecompress).
#define PLATFORM_JPEG_FUNCTIONS(F)                                                                                  \
    F(jpeg_CreateDecompress)                                                                                        \
    F(jpeg_destroy_decompress)                                                                                      \
    F(jpeg_finish_decompress)                                                                                       \
    F(jpeg_has_multiple_scans)                                                                                      \
    F(jpeg_read_header)                                                                                             \
    F(jpeg_read_scanlines)                                                                                          \
    F(jpeg_start_decompress)                                                                                        \
    F(jpeg_std_error)                                                                                               \
    F(jpeg_stdio_src)

namespace Platform {

PLATFORM_JPEG_FUNCTIONS(PLATFORM_DECLARE_LAZY_FUNCTION)

} // namespace Platform
