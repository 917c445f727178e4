#pragma once

#include "Orvex/Core/2DSize.h"
#include "Orvex/Graphics/Core/TextFormat.h"

#include <functional>

namespace Platform::Drawing {
class CContext;
}

namespace Orvex::Graphics {

class CBitmapSurface;
class IAdaptedDrawSurface;
class IDrawSurface;
class IFont;

/// The software surface for a bitmap context, by its bits per pixel: 8, 16,
/// 24 and 32 a TDIBSurface of that format, any other depth a CBitmapSurface.
/// Null for a null context or one without pixel memory; the caller then keeps
/// its reference. Otherwise the surface takes over one reference to the context.
/// Thread: GUI. Real-time safe: no. Ownership: the caller deletes the surface.
CBitmapSurface* CreateBitmapContextSurface(Platform::Drawing::CContext* context);

/// The surface for any context: the software surface of a bitmap context with
/// pixel memory, else a CDrawSurface; null for a null context. The surface
/// takes over one reference to the context and releases it when destroyed,
/// unless DetachNativeContext was called.
/// Thread: GUI. Real-time safe: no. Ownership: the caller deletes the surface.
IAdaptedDrawSurface* CreateDrawSurface(Platform::Drawing::CContext* context);

/// The size of a text as `surface` formats it (GetFormattedTextSize with the
/// format and the width), in pixels. Without a surface a 2 × 2 32-bit bitmap
/// lends one for the call. The font, when given, is set on the surface first
/// and stays set on a surface of the caller's; its pen, clip and transform are
/// brought back. Ownership: the caller keeps `font` and `surface`.
/// Thread: GUI. Real-time safe: no.
Core::C2DSize MeasureText(const char* text, const CTextFormat& format, int width, IFont* font,
                          IDrawSurface* surface);

/// What `measure` finds on `surface` with `font` set first (when given),
/// lending a surface as MeasureText does; (0, 0) when none can be lent. The
/// pen, clip and transform of a caller's surface are brought back, its font
/// stays set. Ownership: the caller keeps `font` and `surface`.
/// Thread: GUI. Real-time safe: no.
Core::C2DSize MeasureOnSurface(IFont* font, IDrawSurface* surface,
                               const std::function<Core::C2DSize(IDrawSurface&)>& measure);

} // namespace Orvex::Graphics
