#pragma once

#include "Platform/Images/ImageLimits.h"

namespace Platform::Drawing {
class CImage;
}

namespace Platform::Images {

/// Decodes an image file of a format other than PNG, which the framework reads
/// with its own loader; a PNG under another name is read here too. The format
/// is told by the file's first bytes, not its name: JPEG (baseline and
/// progressive, grey, colour and CMYK) through libjpeg-turbo, and the rest
/// through gdk-pixbuf (DecodeWithPixbuf: PNG, GIF and WebP by their first
/// frame, TIFF, BMP, ICO, WebP where its loader is installed). Any other
/// format, a missing or unreadable file, anything but a regular file (a FIFO
/// is never waited on), a damaged file, a JPEG of more than 100 scans, or one
/// without memory for its picture gives null. A JPEG whose data ends early
/// keeps what was decoded, the rest grey, as libjpeg leaves it; a file of
/// another format that ends early gives null.
///
/// Nothing is decoded of a file larger than `limits.maximumBytes`, nor of one
/// whose header claims a picture beyond `limits`, or whose decode would take
/// more memory than `limits.maximumBytes` at its peak (every buffer the
/// decoder makes on the way counted), nor of one whose header gives lengths
/// beyond the end of the file, nor of one holding more blocks besides its
/// picture (comments, extensions, chunks) than MaximumHeaderBlocks.
/// `result`, when not null, tells how the read ended.
///
/// The result is an image in 32-bit memory (bytes blue, green, red, alpha,
/// the colour premultiplied by alpha), rows of 4 × width bytes, which it
/// owns. `hasAlpha`, when not null, is set to whether the source carries
/// alpha (SDecodedPicture::hasAlpha; JPEG never does), false without image.
/// Thread: any, one call at a time per file. Real-time safe: no.
/// Ownership: the caller owns the image's one reference.
Drawing::CImage* ReadImageFile(const char* path, bool* hasAlpha = nullptr, const SImageLimits& limits = {},
                               EImageReadResult* result = nullptr);

} // namespace Platform::Images
