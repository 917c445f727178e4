#pragma once

#include "Platform/Images/ImageLimits.h"

namespace Platform::Drawing {
class CContext;
}

namespace Orvex::Graphics {

class IBitmap;

/// Decodes a PNG file with libpng into a new top-down 32-bit bitmap context
/// (BitmapContext.h): bytes blue, green, red, alpha per pixel, the colour
/// premultiplied by alpha as colour × alpha / 255 truncated. Every PNG colour
/// type and depth is read: palettes and transparency chunks become alpha,
/// 16-bit samples keep their high byte, grey of 1, 2 or 4 bits is scaled to
/// 0–255, interlaced pictures are read whole.
///
/// `hasAlpha`, when not null, is written on every path: true when at least one
/// pixel's alpha is not 255, false on failure. A missing file, anything but a
/// regular file (a FIFO is never waited on), a file that is not a PNG, a
/// damaged or truncated one, or a picture without memory for it gives null;
/// so does a picture whose header claims more than `limits`, before a row is
/// decoded. `result`, when not null, tells how the load ended. Nothing is
/// reported, the file is closed and every libpng structure freed on every
/// path.
/// Thread: any, one call at a time per file. Real-time safe: no.
/// Ownership: the caller owns the context's reference and its memory (see
/// BitmapContext.h; ConvertBitmapContextToImage hands both to an image).
Platform::Drawing::CContext* LoadPNGImage(const char* path, bool* hasAlpha,
                                          const Platform::Images::SImageLimits& limits = {},
                                          Platform::Images::EImageReadResult* result = nullptr);

/// Encodes a 32-bit bitmap (top row first, premultiplied as LoadPNGImage
/// makes them) as an 8-bit RGBA PNG file with straight alpha, so that
/// LoadPNGImage reads back the same pixels (translucent colours to within the
/// rounding of one division). False, with no file left behind, for a bitmap
/// without pixels or of another depth, a file that cannot be written, or a
/// libpng failure.
/// Thread: any, one call at a time per bitmap and file. Real-time safe: no.
bool SavePNGImage(const IBitmap& bitmap, const char* path);

} // namespace Orvex::Graphics
