#pragma once

#include "Platform/Images/ImageLimits.h"

#include <cstdio>

namespace Platform::Images {

/// A picture decoded into the memory of a 32-bit image: rows of 4 × width
/// bytes blue, green, red, alpha, the colour premultiplied by alpha.
struct SDecodedPicture
{
    /// From array new; null when nothing was decoded. Ownership: whoever
    /// receives the picture frees the pixels.
    unsigned char* pixels = nullptr;
    int width = 0;
    int height = 0;
    /// Whether the decoded picture carries alpha (a 32-bit source), whether
    /// or not any pixel is transparent.
    bool hasAlpha = false;
};

/// Decodes the image that `file` holds from its current position through
/// gdk-pixbuf, which tells the format by the content: PNG, JPEG (CMYK too),
/// GIF (its first frame), TIFF, BMP, ICO, and WebP where its loader is
/// installed; any other format gdk-pixbuf knows is not read. The file is read
/// in small pieces until the picture's size is known, and a size beyond
/// `limits` ends the read there: nothing more is decoded. A damaged file, or
/// one without memory for its picture, gives no pixels; so does a file that
/// ends before its last row is decoded, but for a WebP, whose loader gives no
/// sign of it (the rows missing come out empty), and a CMYK JPEG, which keeps
/// what was decoded as libjpeg leaves it.
///
/// The has-alpha flag follows the source: RGB pictures (JPEG always, and
/// PNG, BMP, WebP without alpha) give false; pictures with alpha, and those
/// the decoder always gives an alpha channel (TIFF, GIF, ICO), give true.
///
/// `result` tells how the read ended (Decoded exactly when there are pixels).
/// Thread: any, one call at a time per file (gdk-pixbuf's loaders are made
/// once, under its own lock). Real-time safe: no (opens gdk-pixbuf on first
/// use, allocates).
SDecodedPicture DecodeWithPixbuf(std::FILE* file, const SImageLimits& limits, EImageReadResult& result);

} // namespace Platform::Images
