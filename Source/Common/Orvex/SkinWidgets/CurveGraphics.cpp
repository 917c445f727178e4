/*
 * Samples the viewer's curve across the drawing and strokes it as a polyline or as bars. Draw
 * settles the number of samples and their spacing in pixels, then picks DrawCurve or DrawBars with
 * float or whole-pixel points. Both turn a pixel offset into an axis position, ask the viewer for
 * the value there and let MakePoint place it, with TPolylinePieces splitting the curve at values
 * that are not finite. No samples are kept between redraws, so HitTest asks the viewer again.
 */
#include "Orvex/SkinWidgets/CurveGraphics.h"

#include "Orvex/Core/AssignIfChanged.h"
#include "Orvex/Graphics/Core/DrawSurface.h"
#include "Orvex/SkinWidgets/PixelCoordinate.h"
#include "Orvex/SkinWidgets/SampleCount.h"

#include <cmath>
#include <vector>

namespace Orvex::DataModel::GUIWidgets {

using Core::C2DFloatPoint;
using Core::C2DPoint;
using Core::C2DSize;

namespace {

/// Where a sample lands: `along` on the curve's x axis (pixels from the left,
/// or from the top when vertical), `value` the y position (0 to 1 in view).
C2DFloatPoint MakePoint(C2DFloatPoint*, bool vertical, const C2DSize& size, float along, float value)
{
    if (vertical)
        return C2DFloatPoint(HoldCoordinate(value * static_cast<float>(size.width - 1)), along);
    // Rows count downward, so the value is flipped: at height 101, value 1 lands on row 0 and
    // value 0 on row 100.
    return C2DFloatPoint(
        along, HoldCoordinate(static_cast<float>(size.height) - value * static_cast<float>(size.height - 1) - 1.0f));
}

// The unnamed pointer only selects the overload by point type; callers pass null and it is not
// read.
C2DPoint MakePoint(C2DPoint*, bool vertical, const C2DSize& size, float along, float value)
{
    if (vertical)
        return C2DPoint(ToPixel(value * static_cast<float>(size.width - 1)), ToPixel(along));
    return C2DPoint(ToPixel(along), (size.height - 1) - ToPixel(value * static_cast<float>(size.height - 1)));
}

/// The along-axis coordinate at which the curve is evaluated: whole pixels
/// without anti-aliasing, as the bars are drawn there.
float BarAlong(C2DFloatPoint*, float along)
{
    return along;
}

// Snaps to the pixel the bar will occupy, so that the curve is evaluated where the bar is drawn
// and not a fraction beside it.
float BarAlong(C2DPoint*, float along)
{
    return static_cast<float>(ToPixel(along));
}

/// A polyline through finite samples only: a sample that is not finite ends
/// the piece so far, which is stroked when it has two points and dotted when
/// it has one.
template <class Point>
class TPolylinePieces
{
public:
    TPolylinePieces(Graphics::IDrawSurface& surface, int capacity) : m_Surface(surface)
    {
        // One slot per sample, so adding the points of a curve does not reallocate.
        m_Points.reserve(static_cast<std::size_t>(capacity));
    }
    // Strokes the piece still open, which is how the returns in DrawCurve get their last piece
    // drawn. The surface must therefore outlive this object.
    ~TPolylinePieces() { Break(); }

    void Add(const Point& point) { m_Points.push_back(point); }
    void Break()
    {
        if (m_Points.size() >= 2)
            m_Surface.DrawPolyline(m_Points.data(), static_cast<int>(m_Points.size()));
        else if (m_Points.size() == 1)
            m_Surface.DrawPoint(m_Points.front());
        m_Points.clear();
    }
    /// The last point of the piece being built; none after a break.
    const Point* Last() const { return m_Points.empty() ? nullptr : &m_Points.back(); }

private:
    Graphics::IDrawSurface& m_Surface;
    std::vector<Point> m_Points;
};

} // namespace

CCurveGraphics::CCurveGraphics(Controls::ICurveViewer* viewer) : m_Viewer(viewer)
{
    // The viewer must not be null. Zoom and size changes feed the extra-pixels notification, while
    // the viewer's own change event asks for a redraw.
    m_Viewer->GetZoomChangedEventProvider().AddListener(m_ExtraPixelsCommand);
    GetSizeEventProvider().AddListener(m_ExtraPixelsCommand);
    m_Viewer->GetChangedEventProvider().AddListener(m_RedrawCommand);
}

CCurveGraphics::~CCurveGraphics()
{
    // The viewer outlives this object, so each registration made in the constructor has to be
    // undone here, or it would notify a destroyed command.
    m_Viewer->GetZoomChangedEventProvider().RemoveListener(&m_ExtraPixelsCommand);
    GetSizeEventProvider().RemoveListener(&m_ExtraPixelsCommand);
    m_Viewer->GetChangedEventProvider().RemoveListener(&m_RedrawCommand);
}

void CCurveGraphics::Draw(Graphics::IDrawSurface& surface, const Graphics::ISimple2DRegion*) const
{
    const C2DSize size = GetSize();
    // Positions divide by width − 1 and height − 1.
    if (size.width < 2 || size.height < 2)
        return;
    const bool vertical = m_Viewer->IsVertical();
    const int length = vertical ? size.height : size.width;
    // A rate of 0 leaves the step at 0, which ends a continuous graph at the check before drawing;
    // a stepped axis replaces this value.
    float stepX = m_SampleRate != 0.0f ? 1.0f / m_SampleRate : 0.0f;
    float stepY = stepX;
    const float stepsInView = m_Viewer->GetConstXConfig().GetStepsCountInView();
    int count = 0;
    if (stepsInView == -1.0f)
    {
        // At 300 pixels, a rate of 0.5 wants 150 samples 2 pixels apart. A rate of 10 wants 3000
        // but is held to 4 a pixel, 1200, so the step widens from 0.1 to 300 / 1200 = 0.25.
        const float wanted = static_cast<float>(length) * m_SampleRate + 0.5f;
        count = ClampSampleCount(wanted, length);
        // Fewer samples than asked still span the whole axis.
        if (wanted >= static_cast<float>(count + 1) && stepX > 0.0f && count > 0)
            stepX = stepY = static_cast<float>(length) / static_cast<float>(count);
    }
    else
    {
        count = ClampSampleCount(std::trunc(stepsInView), length);
        if (count < 2)
            return;
        // The first and last steps sit on the first and last pixels: 5 steps over 101 pixels are
        // 100 / 4 = 25 apart, at 0, 25, 50, 75 and 100. The return above keeps the divisor from
        // being 0.
        stepX = static_cast<float>(size.width - 1) / static_cast<float>(count - 1);
        stepY = static_cast<float>(size.height - 1) / static_cast<float>(count - 1);
    }
    if (stepX <= 0.0f || count < 2 || stepY <= 0.0f)
        return;

    surface.SetTransparentBackground(true);
    surface.SetPenColor(m_Color);
    surface.SetPenStyle(m_PenStyle);
    const float step = vertical ? stepY : stepX;
    if (m_GraphStyle == 0)
    {
        if (m_AntiAlias)
            DrawCurve<C2DFloatPoint>(surface, count, step);
        else
            DrawCurve<C2DPoint>(surface, count, step);
    }
    else if (m_AntiAlias)
        DrawBars<C2DFloatPoint>(surface, count, step);
    else
        DrawBars<C2DPoint>(surface, count, step);
}

template <class Point>
void CCurveGraphics::DrawCurve(Graphics::IDrawSurface& surface, int count, float step) const
{
    const C2DSize size = GetSize();
    const bool vertical = m_Viewer->IsVertical();
    // The last pixel stands for position 1, so offsets are divided by length - 1.
    const float last = static_cast<float>((vertical ? size.height : size.width) - 1);
    TPolylinePieces<Point> pieces(surface, count);
    float along = 0.0f;
    float lastAlong = 0.0f;
    for (int i = 0; i < count; ++i, along += step)
    {
        lastAlong = along;
        const float value = m_Viewer->GetCurvePosition(along / last, false);
        if (std::isfinite(value))
            pieces.Add(MakePoint(static_cast<Point*>(nullptr), vertical, size, along, value));
        else
            pieces.Break();
    }
    // The samples may stop short of the end: 150 of them 2 pixels apart reach 298 of 299. A
    // closing line then runs to position 1, unless the last sample was not finite and there is no
    // point to start from.
    if (lastAlong >= last || pieces.Last() == nullptr)
        return;
    const float end = m_Viewer->GetCurvePosition(1.0f, false);
    if (!std::isfinite(end))
        return;
    // Copied because Last points into the vector that Break empties.
    const Point from = *pieces.Last();
    pieces.Break();
    surface.DrawLine(from, MakePoint(static_cast<Point*>(nullptr), vertical, size, last, end));
}

template <class Point>
void CCurveGraphics::DrawBars(Graphics::IDrawSurface& surface, int count, float step) const
{
    const C2DSize size = GetSize();
    const bool vertical = m_Viewer->IsVertical();
    const float base = m_Viewer->GetConstYConfig().GetDefaultPosition(false);
    // Bars stand on the default value; without one there is nothing to stand on.
    if (!std::isfinite(base))
        return;
    const int length = vertical ? size.height : size.width;
    const float last = static_cast<float>(length - 1);
    // The accumulated position may land one sample short of the end.
    const int bars = count + 1;
    // The extra bar is tried only while it still falls inside the axis: with 5 steps over 101
    // pixels the sixth would be at 125 and ends the loop.
    float along = 0.0f;
    for (int i = 0; i < bars && along < static_cast<float>(length); ++i, along += step)
    {
        const float at = BarAlong(static_cast<Point*>(nullptr), along);
        const float value = m_Viewer->GetCurvePosition(at / last, false);
        if (!std::isfinite(value))
            continue;
        const Point top = MakePoint(static_cast<Point*>(nullptr), vertical, size, at, value);
        const Point bottom = MakePoint(static_cast<Point*>(nullptr), vertical, size, at, base);
        // A value that lands on the base gives a bar of no length, which is marked by a dot
        // instead of a line.
        if (top.x == bottom.x && top.y == bottom.y)
            surface.DrawPoint(top);
        else
            surface.DrawLine(bottom, top);
    }
}

bool CCurveGraphics::HitTest(const C2DPoint& point) const
{
    const C2DSize size = GetSize();
    if (size.width < 2 || size.height < 2)
        return false;
    const float value =
        m_Viewer->GetCurvePosition(static_cast<float>(point.x) / static_cast<float>(size.width - 1), false);
    if (!std::isfinite(value))
        return false;
    const int curveRow = ToPixel((1.0f - value) * static_cast<float>(size.height - 1));
    // The upper bound is exclusive: a curve on row 40 is hit from row 38 to row 41.
    if (m_GraphStyle == 0)
        return curveRow - 2 <= point.y && point.y < curveRow + 2;
    const float base = m_Viewer->GetConstYConfig().GetDefaultPosition(false);
    if (!std::isfinite(base))
        return false;
    const int baseRow = ToPixel((1.0f - base) * static_cast<float>(size.height - 1));
    // Above the base row the point must not be higher than the curve; from the base row down it
    // must not be lower. With the base on row 80 and the curve on row 30, row 50 hits and row 20
    // misses; with the curve on row 95, row 90 hits.
    if (baseRow > point.y)
        return point.y >= curveRow;
    return point.y <= curveRow;
}

void CCurveGraphics::SetColor(const Graphics::CColor& color)
{
    if (Core::AssignIfChanged(m_Color, color))
        RequestRedraw();
}

void CCurveGraphics::SetPenStyle(int style)
{
    if (Core::AssignIfChanged(m_PenStyle, style))
        RequestRedraw();
}

void CCurveGraphics::SetGraphStyle(int style)
{
    if (Core::AssignIfChanged(m_GraphStyle, style))
        RequestRedraw();
}

void CCurveGraphics::SetAntiAlias(bool antiAlias)
{
    if (Core::AssignIfChanged(m_AntiAlias, antiAlias))
        RequestRedraw();
}

void CCurveGraphics::SetSampleRate(float rate)
{
    // Both comparisons are false for NaN as well as for an equal rate, so neither is stored.
    if (!(rate < m_SampleRate || rate > m_SampleRate))
        return;
    m_SampleRate = rate;
    RequestRedraw();
}

float CCurveGraphics::GetXExtraPixels() const
{
    // Zoom 1 adds nothing; zoom 3 over a width of 200 adds 400 pixels.
    return (m_Viewer->GetConstXConfig().GetZoom() - 1.0f) * static_cast<float>(GetSize().width);
}

float CCurveGraphics::GetYExtraPixels() const
{
    return (m_Viewer->GetConstYConfig().GetZoom() - 1.0f) * static_cast<float>(GetSize().height);
}

} // namespace Orvex::DataModel::GUIWidgets
