/*
 * Draws lines and points straight into a bitmap's memory, while the base class keeps drawing
 * everything else through the context. Prepare reads alpha, translation and clip from the context
 * before a primitive or batch; the Rasterise overloads then shift coordinates by that translation
 * and hand them to the rasterizer. Base and rasterizer each hold the pen, so a change or restore
 * must reach both.
 */
#include "Orvex/Graphics/Core/DIBSurface.h"

#include "Orvex/Graphics/Core/BitmapContext.h"
#include "Platform/Drawing/Context.h"

namespace Orvex::Graphics {

template <class I>
TDIBSurface<I>::TDIBSurface(Platform::Drawing::CContext* context)
    : CBitmapSurface(context), m_Rasterizer(GetBitmapContextData(context), GetBitmapContextSize(context).width,
                                            GetBitmapContextSize(context).height)
{
}

template <class I>
bool TDIBSurface<I>::Prepare()
{
    const Platform::Drawing::CContext* context = GetNativeContext();
    if (context == nullptr)
        return false;
    // The alpha a view is drawn with lives in the context; fills take it from
    // there, and strokes written into the memory must fade alike.
    m_Rasterizer.SetOpacity(static_cast<int>(context->GetAlpha() * 255.0 + 0.5));
    m_Translation = GetTranslation();
    Core::C2DRectangle clip = GetClipRect();
    // The points get the same shift, so clip and coordinates meet in one space.
    clip += m_Translation;
    m_Rasterizer.SetClip(clip);
    return true;
}

template <class I>
void TDIBSurface<I>::SetPenColor(const CColor& color)
{
    CBitmapSurface::SetPenColor(color);
    m_Rasterizer.SetPen(color);
}

template <class I>
void TDIBSurface<I>::RestoreState()
{
    CBitmapSurface::RestoreState();
    // Must follow the base call, which brings back the pen colour read here.
    m_Rasterizer.SetPen(GetPenColor());
}

template <class I>
Platform::Drawing::CContext* TDIBSurface<I>::DetachNativeContext()
{
    m_Rasterizer.Detach();
    return CBitmapSurface::DetachNativeContext();
}

template <class I>
void TDIBSurface<I>::Rasterise(const Core::C2DPoint& from, const Core::C2DPoint& to)
{
    m_Rasterizer.DrawLine(ToPixelX(from.x), ToPixelY(from.y), ToPixelX(to.x), ToPixelY(to.y));
}

template <class I>
void TDIBSurface<I>::Rasterise(const Core::C2DFloatPoint& from, const Core::C2DFloatPoint& to)
{
    m_Rasterizer.DrawAntialiasedLine(ToPixelX(from.x), ToPixelY(from.y), ToPixelX(to.x), ToPixelY(to.y));
}

template <class I>
void TDIBSurface<I>::Rasterise(const Core::C2DPoint& point)
{
    m_Rasterizer.DrawPoint(ToPixelX(point.x), ToPixelY(point.y));
}

template <class I>
void TDIBSurface<I>::Rasterise(const Core::C2DFloatPoint& point)
{
    m_Rasterizer.DrawAntialiasedPoint(ToPixelX(point.x), ToPixelY(point.y));
}

// The header declares these instantiations extern and the members are defined only here, so a new
// pixel format needs a line in both places to link.
template class TDIBSurface<CDIB8MonoIterator>;
template class TDIBSurface<CDIB16BGRIterator>;
template class TDIBSurface<CDIB24BGRIterator>;
template class TDIBSurface<CDIB32BGRIterator>;

} // namespace Orvex::Graphics
