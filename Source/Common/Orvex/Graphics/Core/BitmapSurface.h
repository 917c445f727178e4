#pragma once

#include "Orvex/Graphics/Core/BitmapAdapter.h"
#include "Orvex/Graphics/Core/DrawSurface.h"

namespace Orvex::Graphics {

/// The draw surface over a bitmap context whose pixel memory it can see: it
/// draws as CDrawSurface does, answers its bitmap view at once, and reads the
/// translation as the pixel position of the user origin. The software
/// surfaces (TDIBSurface) derive from it and rasterise lines and points
/// themselves; on its own it serves the depths they do not handle.
/// It assumes the context's transform is the top-down flip followed by
/// translations only.
/// Thread: GUI. Real-time safe: no.
/// Ownership: as CDrawSurface: one reference to the context, released when the
/// surface is destroyed unless it was detached.
class CBitmapSurface : public CDrawSurface
{
public:
    /// Takes over one reference to `context`, a bitmap context with memory.
    explicit CBitmapSurface(Platform::Drawing::CContext* context);
    ~CBitmapSurface() override;

    /// (tx, H − ty), each of tx and ty rounded: tx and ty the translation of
    /// the context's transform, H the bitmap's height; (0, 0) once detached.
    /// A fresh top-down bitmap reads (0, 0) and Translate (5, 7) makes it (5, 7).
    Core::C2DPoint GetTranslation() const override;

    /// The view over the surface's context, never null. It keeps naming the
    /// context after DetachNativeContext until the surface is destroyed.
    /// Ownership: the surface's.
    IBitmap* GetBitmap() override;
    const IBitmap* GetBitmap() const override;

private:
    CBitmapAdapter m_Bitmap;
};

} // namespace Orvex::Graphics
