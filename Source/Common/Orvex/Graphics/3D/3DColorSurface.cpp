/*
 * Draws a function of two variables as a mesh of coloured quads in immediate-mode OpenGL. Changes
 * in the viewer or in a setting only send a notification; the mesh itself is sampled afresh on
 * each draw, column by column. Two column buffers suffice, because a strip of quads needs just its
 * left and right edges.
 */
#include "Orvex/Graphics/3D/3DColorSurface.h"

#include "Orvex/Core/AssignIfChanged.h"
#include "Orvex/Graphics/3D/GLSampleCount.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>

namespace Orvex::Graphics {

namespace {

// The cells along an axis and the spacing of their edges, in positions.
struct SAxisCells
{
    // Counts edges, not quads: n edges bound n - 1 quads.
    int count;
    float spacing;
};

SAxisCells GetAxisCells(const DataModel::Controls::IParamViewerConfig& config)
{
    constexpr int ContinuousCount = 128;
    const int steps = config.GetStepsCount();
    // One edge a step (steps + 0.5 truncated), in double: a skin may give any
    // count.
    const double edges = steps == -1 ? ContinuousCount : std::trunc(static_cast<double>(steps) + 0.5);
    // More edges than the view can show are thinned out to as many as it can,
    // spread over the same span.
    SAxisCells cells{ClampGLSampleCount(edges), 0.0f};
    // Leaves before the division below, where a count of 1 would divide by zero; DrawObject draws
    // nothing for such an axis.
    if (cells.count <= 1)
        return cells;
    cells.spacing = 1.0f / static_cast<float>(cells.count - 1);
    const float inView = config.GetStepsCountInView();
    // The view shows inView edges across one unit, so an axis may run past it: 5 edges with 3 in
    // view lie 0.5 apart and span 2 units.
    if (inView > 1.0f)
        cells.spacing = 1.0f / (inView - 1.0f);
    if (static_cast<double>(cells.count) < edges)
        cells.spacing *= static_cast<float>((edges - 1.0) / (cells.count - 1.0));
    return cells;
}

} // namespace

C3DColorSurface::C3DColorSurface(DataModel::Controls::ConstSurfaceObject& surface) : m_Viewer(surface)
{
    m_Viewer.GetChangedEventProvider().AddListener(GetRefreshCommand());
    // Loaded directly because the setters return early on an unchanged value, and the members
    // already hold these defaults.
    m_Gradient.SetEndColor(m_HighColor.red, m_HighColor.green, m_HighColor.blue);
    m_Gradient.SetStartColor(m_LowColor.red, m_LowColor.green, m_LowColor.blue);
}

C3DColorSurface::~C3DColorSurface()
{
    // Unhooked while both ends exist: m_Viewer is destroyed after this body, the command in the
    // base class later still.
    m_Viewer.GetChangedEventProvider().RemoveListener(&GetRefreshCommand());
}

void C3DColorSurface::SetLowColor(const CColor& color)
{
    if (!Core::AssignIfChanged(m_LowColor, color))
        return;
    m_Gradient.SetStartColor(color.red, color.green, color.blue);
    Invalidate();
}

void C3DColorSurface::SetHighColor(const CColor& color)
{
    if (!Core::AssignIfChanged(m_HighColor, color))
        return;
    m_Gradient.SetEndColor(color.red, color.green, color.blue);
    Invalidate();
}

void C3DColorSurface::SetDrawStyle(int style)
{
    if (Core::AssignIfChanged(m_DrawStyle, style))
        Invalidate();
}

// Needs room for `rows` heights and three times as many colour floats, which DrawObject provides.
// The running y stays in double so that rounding does not build up over thousands of rows.
void C3DColorSurface::SampleColumn(double x, double y0, float dy, int rows, std::vector<float>& heights,
                                   std::vector<float>& colors) const
{
    double y = y0;
    for (int row = 0; row < rows; ++row, y += static_cast<double>(dy))
    {
        const float height = m_Viewer.GetSurfacePosition(static_cast<float>(x), static_cast<float>(y), false);
        heights[static_cast<std::size_t>(row)] = height;
        // Only the colour lookup is clamped: a height of 1.3 is still drawn at 1.3, in the high
        // colour.
        m_Gradient.GetColorF(std::clamp(height, 0.0f, 1.0f), &colors[3 * static_cast<std::size_t>(row)]);
    }
}

void C3DColorSurface::EmitVertex(double x, double y, float height, const float* color) const
{
    // The colour goes first, since OpenGL gives a vertex the colour current when it is issued.
    glColor4f(color[0], color[1], color[2], GetOpacity());
    glVertex3f(static_cast<float>(x), static_cast<float>(y), height);
}

void C3DColorSurface::DrawObject()
{
    // Must run before glBegin: the count clamp queries the viewport, which OpenGL forbids between
    // glBegin and glEnd, as it does glPolygonMode.
    const SAxisCells columns = GetAxisCells(m_Viewer.GetConstXConfig());
    const SAxisCells rows = GetAxisCells(m_Viewer.GetConstYConfig());
    if (columns.count <= 1 || rows.count <= 1)
        return;
    const GLenum mode = m_DrawStyle == Points3DDrawStyle      ? GL_POINT
                        : m_DrawStyle == Wireframe3DDrawStyle ? GL_LINE
                                                              : GL_FILL;
    glPolygonMode(GL_FRONT_AND_BACK, mode);
    glBegin(GL_QUADS);
    const auto rowCount = static_cast<std::size_t>(rows.count);
    for (std::vector<float>* heights : {&m_Heights, &m_NextHeights})
        heights->resize(rowCount);
    for (std::vector<float>* colors : {&m_Colors, &m_NextColors})
        colors->resize(3 * rowCount);

    // Each column of quads joins the heights of the previous column to those of
    // the next; both are kept whole until the quads are out.
    double xa = m_Viewer.GetConstXConfig().GetStartPosition(false);
    SampleColumn(xa, m_Viewer.GetConstYConfig().GetStartPosition(false), rows.spacing, rows.count, m_Heights,
                 m_Colors);
    for (int column = 1; column < columns.count; ++column)
    {
        const double xb = xa + static_cast<double>(columns.spacing);
        const double y0 = m_Viewer.GetConstYConfig().GetStartPosition(false);
        SampleColumn(xb, y0, rows.spacing, rows.count, m_NextHeights, m_NextColors);
        double y = y0;
        for (std::size_t row = 0; row + 1 < rowCount; ++row)
        {
            // Repeats the additions of SampleColumn in the same precision, so vertices lie where
            // the heights were sampled.
            const double yNext = y + static_cast<double>(rows.spacing);
            // The corners go round the quad; another order would make its edges cross.
            EmitVertex(xa, y, m_Heights[row], &m_Colors[3 * row]);
            EmitVertex(xb, y, m_NextHeights[row], &m_NextColors[3 * row]);
            EmitVertex(xb, yNext, m_NextHeights[row + 1], &m_NextColors[3 * (row + 1)]);
            EmitVertex(xa, yNext, m_Heights[row + 1], &m_Colors[3 * (row + 1)]);
            y = yNext;
        }
        // The right column becomes the left one of the next strip without copying, so no column is
        // sampled twice.
        m_Heights.swap(m_NextHeights);
        m_Colors.swap(m_NextColors);
        xa = xb;
    }
    glEnd();
}

} // namespace Orvex::Graphics
