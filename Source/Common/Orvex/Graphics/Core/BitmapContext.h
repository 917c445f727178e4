#pragma once

#include "Orvex/Core/2DSize.h"
#include "Orvex/Graphics/Core/NativeRefHolder.h"

#include <cstddef>

namespace Platform::Drawing {
class CContext;
class CImage;
enum class EPixelFormat;
} // namespace Platform::Drawing

namespace Orvex::Graphics {

// Native bitmap contexts: the platform's drawing contexts over pixel memory
// the framework allocates, in the formats of the depth codes:
//
//   depth code  memory                                      row pitch (w pixels)
//   1, 8        8-bit grey                                  w rounded up to a multiple of 4
//   16          16-bit x555, little-endian                  2 × (w rounded up to even)
//   24, 32      32-bit BGRA, premultiplied                  4 × w
//
// The memory of a context made here is a zeroed block of
// Platform::Drawing::CPixelMemory that the context does not own: whoever drops
// the last reference to the bitmap holder of the context frees it there
// (bitmaps and images, see Bitmap.h).
// Thread: GUI. Real-time safe: no.

/// The shared store of a bitmap's pixels: the context with its use count.
using CBitmapHolder = TNativeRefHolder<Platform::Drawing::CContext>;

/// The context format of a depth code for `size`: the pixel format, the row
/// pitch in bytes and the bits per component (8, or 5 for code 16). A depth
/// code outside the table gives a pitch and bits per component of 0: no format.
void GetBitmapFormat(int depthCode, const Core::C2DSize& size, Platform::Drawing::EPixelFormat& format,
                     int& rowPitch, int& bitsPerComponent);

/// A context over new zeroed memory, device y upwards (row 0 of memory at the
/// top of device space). Null when a dimension is 0 or less, the depth code
/// has no format, or the memory cannot be had. Ownership: the caller owns the context's one reference and
/// the memory.
Platform::Drawing::CContext* CreateBitmapContext(const Core::C2DSize& size, int depthCode);

/// CreateBitmapContext, with user y growing downwards from the first row of
/// memory and the text matrix flipped so that glyphs stand upright.
Platform::Drawing::CContext* CreateTopDownBitmapContext(const Core::C2DSize& size, int depthCode);

/// The context itself when it is not null and has pixel memory, else null.
Platform::Drawing::CContext* AsBitmapContext(Platform::Drawing::CContext* context);
/// Pixel memory, bits per pixel and size of a context; null, 0 and (0, 0)
/// for a null context.
void* GetBitmapContextData(Platform::Drawing::CContext* context);
int GetBitmapContextBitsPerPixel(Platform::Drawing::CContext* context);
Core::C2DSize GetBitmapContextSize(Platform::Drawing::CContext* context);

/// The release callback of images over a context's memory: `info` is null or
/// the image's bitmap holder, `data` the memory.
using ReleaseImageDataCallback = void (*)(void* info, const void* data, std::size_t size);

/// An image that reads the context's memory directly (null for a null
/// context); `release` runs with `info` when the image is done with it. With
/// `adopt` the image owns the pixels (without a callback of the caller's they
/// are array-deleted after the last use) and the context's reference is given
/// back here; without it the caller keeps both.
/// Ownership: the caller owns the image's one reference.
Platform::Drawing::CImage* CreateImageFromBitmapContext(Platform::Drawing::CContext* context, bool adopt,
                                                        ReleaseImageDataCallback release, void* info);

/// CreateImageFromBitmapContext with adopt set, no callback and no info.
Platform::Drawing::CImage* ConvertBitmapContextToImage(Platform::Drawing::CContext* context);

/// An image over the holder's context that keeps the holder alive: the holder
/// gains a reference when the image is made and loses it (ReleaseImageData)
/// when the image is done, the last reference freeing the memory. Null, with
/// the holder's count unchanged, when no image can be made.
Platform::Drawing::CImage* CreateSharedImageFromHolder(CBitmapHolder* holder);

/// The callback of CreateSharedImageFromHolder: drops the image's reference to
/// the holder `info` (when not null) and array-deletes `data` when that was
/// the last one.
void ReleaseImageData(void* info, const void* data, std::size_t size);

/// Drops one reference; with the last the context is released and the holder
/// deleted. The memory is the caller's business (see Bitmap.h).
void ReleaseBitmapHolder(CBitmapHolder* holder);

} // namespace Orvex::Graphics
