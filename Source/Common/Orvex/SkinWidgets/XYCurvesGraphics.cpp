/*
 * Samples two curve viewers at a common parameter t and draws the points as dots or polylines.
 * Draw derives the sample count from the stored positions count and the drawer's size, sets the
 * pen and calls DrawFigure, whose Point type selects float or integer coordinates. Two commands
 * tie the drawer to its sources: one passes zoom and size events on as extra-pixel notifications,
 * the other turns curve changes into redraw requests.
 */
#include "Orvex/SkinWidgets/XYCurvesGraphics.h"

#include "Orvex/Core/2DFloatPoint.h"
#include "Orvex/Core/AssignIfChanged.h"
#include "Orvex/Graphics/Core/DrawSurface.h"
#include "Orvex/SkinWidgets/PixelCoordinate.h"
#include "Orvex/SkinWidgets/SampleCount.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace Orvex::DataModel::GUIWidgets {

namespace {

// The point of value positions (u, v) on a drawer of `size`: position 0 at
// the left or bottom edge, 1 at the right or top edge.
Core::C2DFloatPoint PointAt(float u, float v, const Core::C2DSize& size, const Core::C2DFloatPoint*)
{
    // Before HoldCoordinate, a size of 101 by 51 puts u = 0.5 at x = 50, v = 0 at y = 51 - 0 - 1 =
    // 50 and v = 1 at y = 51 - 50 - 1 = 0. The y axis runs downwards, hence the subtraction.
    const float width = static_cast<float>(size.width);
    const float height = static_cast<float>(size.height);
    return Core::C2DFloatPoint(HoldCoordinate(u * (width - 1.0f)),
                               HoldCoordinate(height - v * (height - 1.0f) - 1.0f));
}

// The unnamed last pointer is never read; its type alone lets DrawFigure pick this overload or the
// float one.
Core::C2DPoint PointAt(float u, float v, const Core::C2DSize& size, const Core::C2DPoint*)
{
    // ToPixel works on the distance from the bottom edge, and the flip is then done in whole
    // pixels.
    return Core::C2DPoint(ToPixel(u * static_cast<float>(size.width - 1)),
                          (size.height - 1) - ToPixel(v * static_cast<float>(size.height - 1)));
}

} // namespace

CXYCurvesGraphics::CXYCurvesGraphics(Controls::ICurveViewer& xViewer, Controls::ICurveViewer& yViewer)
    : m_XViewer(xViewer), m_YViewer(yViewer)
{
    m_XViewer.GetZoomChangedEventProvider().AddListener(m_ExtraPixelsCommand);
    m_YViewer.GetZoomChangedEventProvider().AddListener(m_ExtraPixelsCommand);
    GetSizeEventProvider().AddListener(m_ExtraPixelsCommand);
    m_XViewer.GetChangedEventProvider().AddListener(m_RedrawCommand);
    m_YViewer.GetChangedEventProvider().AddListener(m_RedrawCommand);
}

CXYCurvesGraphics::~CXYCurvesGraphics()
{
    // The viewers outlive the drawer, so a command left registered would be called after its
    // destruction. Each registration made in the constructor needs its counterpart here.
    m_XViewer.GetZoomChangedEventProvider().RemoveListener(&m_ExtraPixelsCommand);
    m_YViewer.GetZoomChangedEventProvider().RemoveListener(&m_ExtraPixelsCommand);
    GetSizeEventProvider().RemoveListener(&m_ExtraPixelsCommand);
    m_XViewer.GetChangedEventProvider().RemoveListener(&m_RedrawCommand);
    m_YViewer.GetChangedEventProvider().RemoveListener(&m_RedrawCommand);
}

void CXYCurvesGraphics::SetColor(const Graphics::CColor& color)
{
    if (Core::AssignIfChanged(m_Color, color))
        RequestRedraw();
}

void CXYCurvesGraphics::SetPenStyle(int style)
{
    if (Core::AssignIfChanged(m_PenStyle, style))
        RequestRedraw();
}

void CXYCurvesGraphics::SetGraphStyle(EGraphStyle style)
{
    if (Core::AssignIfChanged(m_GraphStyle, style))
        RequestRedraw();
}

void CXYCurvesGraphics::SetAntiAlias(bool antiAlias)
{
    if (Core::AssignIfChanged(m_AntiAlias, antiAlias))
        RequestRedraw();
}

void CXYCurvesGraphics::SetPositionsCount(int count)
{
    if (Core::AssignIfChanged(m_PositionsCount, count))
        RequestRedraw();
}

float CXYCurvesGraphics::GetXExtraPixels() const
{
    // Zoom 1 adds nothing; zoom 1.5 on a width of 200 gives 100 pixels.
    return (m_XViewer.GetConstYConfig().GetZoom() - 1.0f) * static_cast<float>(GetSize().width);
}

float CXYCurvesGraphics::GetYExtraPixels() const
{
    return (m_YViewer.GetConstYConfig().GetZoom() - 1.0f) * static_cast<float>(GetSize().height);
}

// Needs a count of at least 2, which Draw ensures, because the step divides by count - 1.
template <class Point>
void CXYCurvesGraphics::DrawFigure(Graphics::IDrawSurface& surface, int count) const
{
    const Core::C2DSize size = GetSize();
    const bool joined = m_GraphStyle == CurveStyle;
    std::vector<Point> points;
    points.reserve(static_cast<std::size_t>(count));
    // One polyline per run of points that a gap does not break.
    const auto drawRun = [&] {
        // A lone point between two gaps has no segment to draw and is dropped in the joined style.
        if (points.size() > 1)
            surface.DrawPolyline(points.data(), static_cast<int>(points.size()));
        points.clear();
    };
    // With a count of 5 the step is 0.25, and t visits 0, 0.25, 0.5, 0.75 and 1, both ends
    // included.
    const float dt = 1.0f / static_cast<float>(count - 1);
    float t = 0.0f;
    for (int i = 0; i < count; ++i, t += dt)
    {
        const float u = m_XViewer.GetCurvePosition(t, false);
        const float v = m_YViewer.GetCurvePosition(t, false);
        // In the dots style a gap merely leaves its point out: the vector keeps growing and is
        // drawn once after the loop.
        if (std::isfinite(u) && std::isfinite(v))
            points.push_back(PointAt(u, v, size, static_cast<const Point*>(nullptr)));
        else if (joined)
            drawRun();
    }
    if (joined)
        drawRun();
    else
        surface.DrawPoints(points.data(), static_cast<int>(points.size()));
}

void CXYCurvesGraphics::Draw(Graphics::IDrawSurface& surface, const Graphics::ISimple2DRegion*) const
{
    const Core::C2DSize size = GetSize();
    // A figure crossing the drawer passes at most about width + height pixels.
    const int pixels = std::min(size.width, MaxSamplesPerAxis) + std::min(size.height, MaxSamplesPerAxis);
    const int count = ClampSampleCount(static_cast<float>(m_PositionsCount), pixels);
    if (count <= 1)
        return;
    // RestoreState at the end undoes the pen and background settings made here, so they do not
    // leak into what is drawn next.
    surface.SaveState();
    surface.SetTransparentBackground(true);
    surface.SetPenColor(m_Color);
    surface.SetPenStyle(m_PenStyle);
    if (m_AntiAlias)
        DrawFigure<Core::C2DFloatPoint>(surface, count);
    else
        DrawFigure<Core::C2DPoint>(surface, count);
    surface.RestoreState();
}

} // namespace Orvex::DataModel::GUIWidgets
