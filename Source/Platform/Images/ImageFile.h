#pragma once

#include "Platform/Images/ImageLimits.h"

namespace Platform::Drawing {
class CImage;
}

namespace Platform::Images {

/// Decodes an image file of a format other than PNG, which the framework reads
/// with its own loader. The format is told by the file's first bytes, not its
/// name. JPEG (baseline and progressive, grey and colour, through
/// libjpeg-turbo) is the only format read; any other, a missing or unreadable
/// file, anything but a regular file (a FIFO is never waited on), a JPEG that
/// libjpeg rejects or one without memory for its picture gives null. A JPEG
/// whose data ends early keeps what was decoded, the rest grey, as libjpeg
/// leaves it. A JPEG whose header claims a picture beyond `limits` gives null
/// before anything is decoded. `result`, when not null, tells how the read
/// ended.
///
/// The result is an opaque image in 32-bit memory (bytes blue, green, red,
/// alpha 255), rows of 4 × width bytes, which it owns.
/// Thread: any, one call at a time per file. Real-time safe: no.
/// Ownership: the caller owns the image's one reference.
Drawing::CImage* ReadImageFile(const char* path, const SImageLimits& limits = {},
                               EImageReadResult* result = nullptr);

} // namespace Platform::Images
