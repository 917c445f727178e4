#pragma once

#include "Orvex/Core/2DPoint.h"

namespace Orvex::Graphics {

class IBitmap;
class IImage;
class ISharedBitmap;
class ISharedImage;

// Images turned into bitmaps: drawn into one, their alpha as a hit-test mask,
// and a colour picture combined with the brightness of another as its alpha.
// Masks are 8-bit grey bitmaps (depth code 1) of the image's size: level 0
// is outside the picture, 255 fully inside.
// Thread: GUI. Real-time safe: no. Ownership: the caller owns what is returned.

/// The depth code of the mask bitmaps.
constexpr int MaskDepthCode = 1;

/// Draws the whole image unscaled with its top-left corner at `destination`
/// on a surface of the bitmap (CreateSurface with `surfaceOption`, 0 for all
/// callers); pixels outside the image keep their values. Nothing when the
/// bitmap gives no surface.
void DrawImageToBitmap(IImage& image, IBitmap& bitmap, int surfaceOption, const Core::C2DPoint& destination);

/// The grey mask whose level is the image's alpha, pixel by pixel: 255 where
/// it is opaque, 0 where it is fully transparent.
ISharedBitmap* MakeAlphaMask(IImage& image);

/// The grey mask of the image drawn unscaled over black: its level follows
/// the picture's brightness where it is opaque, (b + 2 × g + r) / 4 of its
/// premultiplied colour.
ISharedBitmap* MakeBrightnessMask(IImage& image);

/// A new 32-bit bitmap of the colour bitmap's size: each colour pixel's blue,
/// green and red scaled by the mask pixel's grey level l = (m0 + 2 × m1 + m2) / 4
/// (each × l / 255, truncated), with alpha l. The colour's own alpha is
/// ignored. Both are read as 32-bit bitmaps; where the mask does not reach,
/// or when either is not 32-bit, the result stays transparent (all 0).
IBitmap* ApplyAlphaMask(IBitmap& colour, IBitmap& mask);

/// The colour image with the brightness of the alpha image as its opacity,
/// premultiplied: the alpha image is drawn over black at the colour image's
/// size, cut where it is larger and transparent where it is smaller. The result
/// shares the pixels of the bitmap it was made in.
ISharedImage* MakeCompositeImage(IImage& colourImage, IImage& alphaImage, int surfaceOption);

} // namespace Orvex::Graphics
