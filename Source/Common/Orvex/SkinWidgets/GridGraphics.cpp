/*
 * Draws main, subdivision and origin lines for two axes whose steps, origin and zoom come from
 * viewer configs. Draw turns each config into an SAxis; DrawAxis then walks it from the origin
 * both ways through DrawPass and fills in the cell where each walk stopped. Later lines cover
 * earlier ones, so the order of the calls decides what stays visible. Config, zoom and size events
 * reach the grid through two commands that are listeners from construction to destruction.
 */
#include "Orvex/SkinWidgets/GridGraphics.h"

#include "Orvex/Core/AssignIfChanged.h"
#include "Orvex/Graphics/Core/DrawSurface.h"
#include "Orvex/SkinWidgets/AxisWalk.h"
#include "Orvex/SkinWidgets/PixelCoordinate.h"
#include "Orvex/SkinWidgets/SampleCount.h"

#include <cmath>
#include <vector>

namespace Orvex::DataModel::GUIWidgets {

using Core::C2DPoint;

/// One axis as the grid draws it: columns for the x axis, rows (larger
/// positions higher up) for the y axis.
struct CGridGraphics::SAxis
{
    bool columns;
    int width;
    int height;
    /// Pixels along the axis.
    int pixels;
    // Where the walks start, in position units: 0 to 1 spans the view. It may be non-finite, which
    // DrawAxis checks.
    float origin;
    /// A cell in position units.
    float step;
    /// The most cells a walk from the origin takes.
    int walkLimit;
    /// Offsets of the subdivision lines from a main line, in pixels.
    std::vector<int> subdivisions;

    int PixelOf(float position) const
    {
        // Position 1 must land on the last pixel, hence the less 1. Of 101 rows, position 0.25 is
        // 25 pixels up from the bottom, row 75.
        const float span = static_cast<float>(pixels - 1);
        return columns ? ToPixel(position * span) : (pixels - 1) - ToPixel(position * span);
    }
    /// Whether a line at pixel `at` lies inside the widget.
    bool InView(int at) const { return at >= 0 && at < pixels; }
    void Line(Graphics::IDrawSurface& surface, int at) const
    {
        if (columns)
            surface.DrawLine(C2DPoint(at, 0), C2DPoint(at, height));
        else
            surface.DrawLine(C2DPoint(0, at), C2DPoint(width, at));
    }
};

CGridGraphics::CGridGraphics(Controls::IParamViewerConfig* xConfig, Controls::IParamViewerConfig* yConfig)
    : m_XConfig(xConfig), m_YConfig(yConfig)
{
    // Both configs are used at once and again in the destructor, so neither may be null and both
    // must outlive the grid.
    m_XConfig->GetConfigChangedEventProvider().AddListener(m_RedrawCommand);
    m_YConfig->GetConfigChangedEventProvider().AddListener(m_RedrawCommand);
    GetSizeEventProvider().AddListener(m_ExtraPixelsCommand);
    m_XConfig->GetZoomChangedEventProvider().AddListener(m_ExtraPixelsCommand);
    m_YConfig->GetZoomChangedEventProvider().AddListener(m_ExtraPixelsCommand);
}

CGridGraphics::~CGridGraphics()
{
    // The commands are members, so each registration has to go before they are destroyed.
    m_XConfig->GetConfigChangedEventProvider().RemoveListener(&m_RedrawCommand);
    m_YConfig->GetConfigChangedEventProvider().RemoveListener(&m_RedrawCommand);
    GetSizeEventProvider().RemoveListener(&m_ExtraPixelsCommand);
    m_XConfig->GetZoomChangedEventProvider().RemoveListener(&m_ExtraPixelsCommand);
    m_YConfig->GetZoomChangedEventProvider().RemoveListener(&m_ExtraPixelsCommand);
}

void CGridGraphics::UsePen(Graphics::IDrawSurface& surface, const SPen& pen)
{
    surface.SetPenColor(pen.color);
    surface.SetPenStyle(pen.style);
}

void CGridGraphics::Draw(Graphics::IDrawSurface& surface, const Graphics::ISimple2DRegion*) const
{
    const Core::C2DSize size = GetSize();
    if (size.width < 1 || size.height < 1)
        return;
    surface.SaveState();
    surface.SetTransparentBackground(true);

    const auto makeAxis = [&size](bool columns, const Controls::IParamViewerConfig& config, int subdivCount) {
        const int pixels = columns ? size.width : size.height;
        // A count of -1 means one position per pixel: 101 pixels then give a step of 1/100,
        // exactly one pixel.
        float count = config.GetStepsCountInView();
        if (count == -1.0f)
            count = static_cast<float>(pixels);
        SAxis axis{columns, size.width, size.height, pixels, 0.0f, 0.0f, 0, {}};
        // Written as a negation so that NaN is turned away too. The walk limit stays 0, which
        // makes DrawAxis draw nothing, and a count of 1 never reaches the division below.
        if (!(count > 1.0f))
            return axis;
        axis.origin = config.GetDefaultPosition(false);
        // The count is of positions, not cells: 5 positions make 4 cells of 0.25.
        axis.step = 1.0f / (count - 1.0f);
        axis.walkLimit = WalkLimit(count, pixels);
        const int subdivisions = ClampSampleCount(static_cast<float>(subdivCount), pixels);
        const float span = static_cast<float>(pixels - 1);
        // Each offset is computed from the main line, so rounding does not add up. A step of 0.25
        // with 3 subdivisions on 101 pixels gives 6.25, 12.5 and 18.75 before ToPixel.
        for (int k = 1; k <= subdivisions; ++k)
            axis.subdivisions.push_back(
                ToPixel(static_cast<float>(k) * axis.step / static_cast<float>(subdivisions + 1) * span));
        return axis;
    };
    if (m_XOn)
        DrawAxis(surface, makeAxis(true, *m_XConfig, m_XSubdivCount));
    if (m_YOn)
    {
        const SAxis rows = makeAxis(false, *m_YConfig, m_YSubdivCount);
        if (rows.walkLimit > 0 && std::isfinite(rows.origin) && std::isfinite(rows.step))
        {
            // Drawn before the rows, whose lines therefore cover it where they coincide.
            UsePen(surface, m_OriginPen);
            rows.Line(surface, rows.PixelOf(rows.origin));
        }
        DrawAxis(surface, rows);
    }
    // The vertical origin line goes over everything else, also for an axis
    // with a single step.
    const float xCount = m_XConfig->GetStepsCountInView();
    const float xOrigin = m_XConfig->GetDefaultPosition(false);
    if (m_XOn && (xCount > 0.0f || xCount == -1.0f) && std::isfinite(xOrigin))
    {
        UsePen(surface, m_OriginPen);
        surface.DrawLine(C2DPoint(ToPixel(static_cast<float>(size.width - 1) * xOrigin), 0),
                         C2DPoint(ToPixel(static_cast<float>(size.width - 1) * xOrigin), size.height));
    }
    surface.RestoreState();
}

void CGridGraphics::DrawAxis(Graphics::IDrawSurface& surface, const SAxis& axis) const
{
    if (axis.walkLimit == 0 || !std::isfinite(axis.origin) || !std::isfinite(axis.step))
        return;
    for (int direction : {1, -1})
    {
        // The partial cell where the walk left the widget.
        const int stop = DrawPass(surface, axis, direction);
        // Columns grow with the position and rows shrink with it, so the way back to the origin
        // has opposite signs in pixels.
        const int towardOrigin = axis.columns ? -direction : direction;
        UsePen(surface, m_SubdivPen);
        for (int offset : axis.subdivisions)
        {
            // The main line at `stop` may be out of view while some of its subdivisions are not:
            // with stop 110 on 101 pixels, offset 12 gives 98 and is drawn, offset 6 gives 104 and
            // is skipped.
            const long at = static_cast<long>(stop) + towardOrigin * static_cast<long>(offset);
            if (at >= 0 && at < axis.pixels)
                axis.Line(surface, static_cast<int>(at));
        }
    }
}

// Draws the cells in one direction and returns the pixel of the first main line not drawn, from
// which DrawAxis finishes the partial cell.
int CGridGraphics::DrawPass(Graphics::IDrawSurface& surface, const SAxis& axis, int direction) const
{
    const float signedStep = static_cast<float>(direction) * axis.step;
    float position = FirstWalkPosition(axis.origin, signedStep, 0.0f, 1.0f);
    const int towardOrigin = axis.columns ? -direction : direction;
    int at = axis.PixelOf(position);
    // The cell limit also ends a walk whose step is too small to change the position, which would
    // otherwise stay in view for ever.
    for (int cell = 0; cell < axis.walkLimit && axis.InView(at); ++cell)
    {
        UsePen(surface, m_SubdivPen);
        for (int offset : axis.subdivisions)
            axis.Line(surface, at + towardOrigin * offset);
        // The main line comes after its subdivisions so that it stays on top when an offset rounds
        // to 0.
        UsePen(surface, m_MainPen);
        axis.Line(surface, at);
        position += signedStep;
        at = axis.PixelOf(position);
    }
    return at;
}

// The setters below store through here, so the repaint request hangs on SetIfChanged's callback.
// Both arguments must have the same type, or T cannot be deduced.
template <class T>
void CGridGraphics::Change(T& stored, const T& value)
{
    Core::SetIfChanged(stored, value, [this] { RequestRedraw(); });
}

// Switches the vertical origin line along with the columns.
void CGridGraphics::SetXParamInfo(bool on)
{
    Change(m_XOn, on);
}

void CGridGraphics::SetYParamInfo(bool on)
{
    Change(m_YOn, on);
}

void CGridGraphics::SetColor(const Graphics::CColor& color)
{
    Change(m_MainPen.color, color);
}

void CGridGraphics::SetPenStyle(int style)
{
    Change(m_MainPen.style, style);
}

void CGridGraphics::SetOriginColor(const Graphics::CColor& color)
{
    Change(m_OriginPen.color, color);
}

void CGridGraphics::SetOriginPenStyle(int style)
{
    Change(m_OriginPen.style, style);
}

void CGridGraphics::SetSubdivColor(const Graphics::CColor& color)
{
    Change(m_SubdivPen.color, color);
}

void CGridGraphics::SetSubdivPenStyle(int style)
{
    Change(m_SubdivPen.style, style);
}

// Stored as given; makeAxis limits the count at each draw, against the size of that moment.
void CGridGraphics::SetXSubdivCount(int count)
{
    Change(m_XSubdivCount, count);
}

void CGridGraphics::SetYSubdivCount(int count)
{
    Change(m_YSubdivCount, count);
}

// How far the zoomed range exceeds the widget: zoom 3 on 200 pixels gives 400, zoom 1 gives 0, and
// a zoom below 1 a negative number.
float CGridGraphics::GetXExtraPixels() const
{
    return (m_XConfig->GetZoom() - 1.0f) * static_cast<float>(GetSize().width);
}

float CGridGraphics::GetYExtraPixels() const
{
    return (m_YConfig->GetZoom() - 1.0f) * static_cast<float>(GetSize().height);
}

} // namespace Orvex::DataModel::GUIWidgets
