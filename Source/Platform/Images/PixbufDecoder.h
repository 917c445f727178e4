#pragma once

#include "Platform/Images/ImageLimits.h"
#include "Platform/Images/PictureHeader.h"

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

/// Decodes the picture `file` holds, of the format and by the pieces that
/// `header` gives (ReadPictureHeader, whose claim the caller has judged),
/// through gdk-pixbuf: PNG, GIF (its first frame), TIFF, BMP, ICO, and WebP
/// where its loader is installed (the first frame of an animation, placed
/// on its canvas). The bytes are handed over in small pieces until the
/// loader announces the picture's size, and a size beyond the header's claim
/// ends the read there: nothing more is decoded. A file that gdk-pixbuf
/// takes for another format than the header's, a damaged file, or one
/// without memory for its picture gives no pixels; so does a file that ends
/// before its last row is decoded, but for a WebP, whose loader gives no
/// sign of it (the rows missing come out empty).
///
/// The has-alpha flag follows the source: RGB pictures (PNG, BMP, WebP
/// without alpha) give false; pictures with alpha, and those the decoder
/// always gives an alpha channel (TIFF, GIF, ICO, a WebP frame smaller than
/// its canvas), give true.
///
/// `result` tells how the read ended (Decoded exactly when there are pixels).
/// Thread: any, one call at a time per file (gdk-pixbuf's loaders are made
/// once, under its own lock). Real-time safe: no (opens gdk-pixbuf on first
/// use, allocates).
SDecodedPicture DecodeWithPixbuf(std::FILE* file, const SPictureHeader& header, const SImageLimits& limits,
                                 EImageReadResult& result);

} // namespace Platform::Images
