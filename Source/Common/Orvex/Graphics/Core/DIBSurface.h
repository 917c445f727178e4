#pragma once

#include "Orvex/Graphics/Core/BitmapSurface.h"
#include "Orvex/Graphics/Core/DIBRasterizer.h"
#include "Orvex/Graphics/Core/RGBPixelAccess.h"

namespace Orvex::Graphics {

/// The software surface of one pixel format (I: CDIB8MonoIterator,
/// CDIB16BGRIterator, CDIB24BGRIterator or CDIB32BGRIterator). Lines and
/// points are rasterised straight into the bitmap's memory (TDIBRasterizer):
/// integer ones in the plain pen value, float ones anti-aliased. Fills,
/// images, bitmaps, layers and text go through the context as on
/// CBitmapSurface. Every primitive reads the translation and the clip's
/// bounding box of the moment, so Translate, ClipToRect, SaveState and
/// RestoreState apply to rasterised and context drawing alike; so does the
/// context's alpha (the opacity of the view being drawn): below 1 lines and
/// points are composited with it, as fills are.
/// Thread: GUI. Real-time safe: no (the context's drawing allocates; the
/// rasterised primitives do not).
/// Ownership: as CBitmapSurface; the bitmap's memory must outlive the surface.
template <class I>
class TDIBSurface : public CBitmapSurface
{
public:
    /// Takes over one reference to `context`, a bitmap context with memory
    /// in I's format; pen black.
    explicit TDIBSurface(Platform::Drawing::CContext* context);

    /// The context's pen colour and the raster pen together.
    void SetPenColor(const CColor& color) override;

    /// Exactly the pixels of the line, both ends included (Bresenham).
    void DrawLine(const Core::C2DPoint& from, const Core::C2DPoint& to) override { RasteriseLine(from, to); }
    /// Each line on its own: a shared corner is drawn twice.
    void DrawPolyline(const Core::C2DPoint* points, int count) override { RasterisePolyline(points, count); }
    /// The pixel, when it lies inside the clip.
    void DrawPoint(const Core::C2DPoint& point) override { RasterisePoints(&point, 1); }
    void DrawPoints(const Core::C2DPoint* points, int count) override { RasterisePoints(points, count); }
    /// Anti-aliased lines and points (see TDIBRasterizer).
    void DrawLine(const Core::C2DFloatPoint& from, const Core::C2DFloatPoint& to) override
    {
        RasteriseLine(from, to);
    }
    void DrawPolyline(const Core::C2DFloatPoint* points, int count) override { RasterisePolyline(points, count); }
    void DrawPoint(const Core::C2DFloatPoint& point) override { RasterisePoints(&point, 1); }
    void DrawPoints(const Core::C2DFloatPoint* points, int count) override { RasterisePoints(points, count); }

    /// Brings back the raster pen with the pen colour.
    void RestoreState() override;
    /// Afterwards the rasterised primitives draw nothing.
    Platform::Drawing::CContext* DetachNativeContext() override;

private:
    // Takes the translation, the clip and the alpha of the moment; false
    // without pixels.
    bool Prepare();
    // One line or point, already prepared: integer ones plain, float ones
    // anti-aliased.
    void Rasterise(const Core::C2DPoint& from, const Core::C2DPoint& to);
    void Rasterise(const Core::C2DFloatPoint& from, const Core::C2DFloatPoint& to);
    void Rasterise(const Core::C2DPoint& point);
    void Rasterise(const Core::C2DFloatPoint& point);
    // The primitives of either kind of point, each prepared once.
    template <class Point>
    void RasteriseLine(const Point& from, const Point& to)
    {
        if (Prepare())
            Rasterise(from, to);
    }
    template <class Point>
    void RasterisePolyline(const Point* points, int count)
    {
        if (count < 2 || !Prepare())
            return;
        for (int i = 1; i < count; ++i)
            Rasterise(points[i - 1], points[i]);
    }
    template <class Point>
    void RasterisePoints(const Point* points, int count)
    {
        if (count <= 0 || !Prepare())
            return;
        for (int i = 0; i < count; ++i)
            Rasterise(points[i]);
    }
    std::int64_t ToPixelX(int x) const { return std::int64_t(x) + m_Translation.x; }
    std::int64_t ToPixelY(int y) const { return std::int64_t(y) + m_Translation.y; }
    float ToPixelX(float x) const { return x + static_cast<float>(m_Translation.x); }
    float ToPixelY(float y) const { return y + static_cast<float>(m_Translation.y); }

    TDIBRasterizer<I> m_Rasterizer;
    Core::C2DPoint m_Translation;
};

extern template class TDIBSurface<CDIB8MonoIterator>;
extern template class TDIBSurface<CDIB16BGRIterator>;
extern template class TDIBSurface<CDIB24BGRIterator>;
extern template class TDIBSurface<CDIB32BGRIterator>;

} // namespace Orvex::Graphics
