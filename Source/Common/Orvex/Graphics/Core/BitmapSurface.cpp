/*
 * Pairs a draw surface with a bitmap view of the same context. The surface alone owns the context
 * reference, so the destructor detaches the view before the view's own destructor runs.
 */
#include "Orvex/Graphics/Core/BitmapSurface.h"

#include "Platform/Drawing/Context.h"

namespace Orvex::Graphics {

namespace {

int Rounded(double value)
{
    return static_cast<int>(value + 0.5);
}

} // namespace

CBitmapSurface::CBitmapSurface(Platform::Drawing::CContext* context) : CDrawSurface(context), m_Bitmap(context)
{
}

CBitmapSurface::~CBitmapSurface()
{
    // The view borrows the context: neither it nor its memory is the view's.
    m_Bitmap.DetachNativeContext();
}

Core::C2DPoint CBitmapSurface::GetTranslation() const
{
    const Platform::Drawing::CContext* context = GetNativeContext();
    if (context == nullptr)
        return Core::C2DPoint(0, 0);
    // The flip puts the origin at ty = H: with height 100, Translate (5, 7) leaves ty at 93, and
    // 100 - 93 gives back 7.
    const Platform::Drawing::SAffineTransform ctm = context->GetCTM();
    return Core::C2DPoint(Rounded(ctm.tx), context->GetHeight() - Rounded(ctm.ty));
}

IBitmap* CBitmapSurface::GetBitmap()
{
    return &m_Bitmap;
}

const IBitmap* CBitmapSurface::GetBitmap() const
{
    return &m_Bitmap;
}

} // namespace Orvex::Graphics
