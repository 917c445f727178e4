#pragma once

#include "Platform/Images/ImageLimits.h"

namespace Platform::Drawing {
class CImage;
}

namespace Orvex::Graphics {

// Loading the picture files that skins name into native images. Every image
// loaded has 32 bits per pixel (bytes blue, green, red, alpha, premultiplied),
// and each load tells whether the picture has transparency, which decides how
// the graphic resources cache hit-tests and draws it.
// A picture whose file claims more than `limits` is refused before it is
// decoded; `result`, when not null, tells how a load ended. A lack of memory
// anywhere in a load makes it fail, as a damaged file does.
// Thread: any, one call at a time per file. Real-time safe: no.
// Ownership: the caller owns the one reference of an image returned.
// Failures give null and a false flag; nothing is reported.

/// By the path's extension (from its last ".", compared in lower case): ".png"
/// through LoadPNGImage, whose context the image adopts; anything else through
/// LoadImageWithImageIO. Null for a null or empty path, which leaves
/// `hasAlpha` unwritten.
Platform::Drawing::CImage* LoadImageFile(const char* path, bool* hasAlpha,
                                         const Platform::Images::SImageLimits& limits = {},
                                         Platform::Images::EImageReadResult* result = nullptr);

/// Through the platform's image reader, which tells formats by their content
/// (Platform::Images::ReadImageFile: JPEG, PNG, GIF, TIFF, BMP, ICO, WebP).
/// `hasAlpha`, when not null, is set to false first and to true for a source
/// with alpha (a 32-bit one), whether or not any pixel is transparent.
Platform::Drawing::CImage* LoadImageWithImageIO(const char* path, bool* hasAlpha,
                                                const Platform::Images::SImageLimits& limits = {},
                                                Platform::Images::EImageReadResult* result = nullptr);

} // namespace Orvex::Graphics
