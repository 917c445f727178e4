#include "Orvex/Graphics/3D/3DGrid.h"

#include "Orvex/Graphics/3D/GLColor.h"
#include "Orvex/Graphics/3D/GLSampleCount.h"

#include <GL/gl.h>

#include <cmath>

namespace Orvex::Graphics {

namespace {

// Where one axis lies: its start, end and default positions, the distance
// between its lines and the most lines one walk from the default takes.
struct SAxisSpan
{
    float start;
    float end;
    float origin;
    double spacing;
    int count;
    int walkLimit;

    // A log axis puts a default of 0 or less at minus infinity, and a count
    // without end makes a spacing of 0: no walk over such an axis ever ends.
    bool IsWalkable() const
    {
        return std::isfinite(start) && std::isfinite(end) && std::isfinite(origin) && std::isfinite(spacing) &&
               spacing > 0.0;
    }
};

SAxisSpan GetAxisSpan(const DataModel::Controls::IParamViewerConfig& config)
{
    constexpr int ContinuousCount = 11;
    const int steps = config.GetStepsCount();
    const int count = steps == -1 ? ContinuousCount : steps;
    const float inView = config.GetStepsCountInView();
    SAxisSpan axis{config.GetStartPosition(false),
                   config.GetEndPosition(false),
                   config.GetDefaultPosition(false),
                   inView > 1.0f ? 1.0 / (static_cast<double>(inView) - 1.0) : 1.0 / (count - 1.0),
                   count,
                   0};
    if (!axis.IsWalkable())
        return axis;
    // Skins set the counts: more lines than the view can show are thinned out
    // to as many as it can, spread over the same span.
    const double span = std::fabs(static_cast<double>(axis.end) - static_cast<double>(axis.start));
    const double lines = span / axis.spacing + 1.0;
    const int limit = ClampGLSampleCount(lines);
    if (lines > static_cast<double>(limit) && limit > 1)
        axis.spacing = span / (limit - 1.0);
    axis.walkLimit = limit + 2;
    return axis;
}

// A line with a coordinate that is not finite (through the default of an
// axis that has none) is left out.
void Line(float x0, float y0, float z0, float x1, float y1, float z1)
{
    for (const float coordinate : {x0, y0, z0, x1, y1, z1})
        if (!std::isfinite(coordinate))
            return;
    glVertex3f(x0, y0, z0);
    glVertex3f(x1, y1, z1);
}

// Calls `lines` with each line position of the axis: from the default up to
// the end, then down from below the default to the start, each with a
// quarter of a step of tolerance and at most the walk limit of lines.
template <class Lines>
void ForEachLine(const SAxisSpan& axis, Lines lines)
{
    if (!axis.IsWalkable())
        return;
    const double upTo = static_cast<double>(axis.end) + 0.25 * axis.spacing;
    double v = axis.origin;
    for (int walked = 0; walked < axis.walkLimit && v < upTo; ++walked, v += axis.spacing)
        lines(static_cast<float>(v));
    const double downTo = static_cast<double>(axis.start) - 0.25 * axis.spacing;
    v = static_cast<double>(axis.origin) - axis.spacing;
    for (int walked = 0; walked < axis.walkLimit && v > downTo; ++walked, v -= axis.spacing)
        lines(static_cast<float>(v));
}

} // namespace

C3DGrid::C3DGrid(DataModel::Objects::IConstParamInfo* x, DataModel::Objects::IConstParamInfo* y,
                 DataModel::Objects::IConstParamInfo* z)
    : m_Axes{DataModel::Controls::CParamViewerConfig(*x), DataModel::Controls::CParamViewerConfig(*y),
             DataModel::Controls::CParamViewerConfig(*z)}
{
    for (DataModel::Controls::CParamViewerConfig& axis : m_Axes)
        axis.GetConfigChangedEventProvider().AddListener(GetRefreshCommand());
}

C3DGrid::~C3DGrid()
{
    for (DataModel::Controls::CParamViewerConfig& axis : m_Axes)
        axis.GetConfigChangedEventProvider().RemoveListener(&GetRefreshCommand());
}

void C3DGrid::DrawObject()
{
    const SAxisSpan x = GetAxisSpan(m_Axes[0]);
    const SAxisSpan y = GetAxisSpan(m_Axes[1]);
    const SAxisSpan z = GetAxisSpan(m_Axes[2]);
    if (x.count <= 1 || y.count <= 1 || z.count <= 1)
        return;
    SetGLColor(m_Color, GetOpacity());
    glBegin(GL_LINES);
    ForEachLine(x, [&](float v) {
        Line(v, y.start, z.origin, v, y.end, z.origin);
        Line(v, y.origin, z.start, v, y.origin, z.end);
    });
    ForEachLine(y, [&](float v) {
        Line(x.start, v, z.origin, x.end, v, z.origin);
        Line(x.origin, v, z.start, x.origin, v, z.end);
    });
    ForEachLine(z, [&](float v) {
        Line(x.origin, y.start, v, x.origin, y.end, v);
        Line(x.start, y.origin, v, x.end, y.origin, v);
    });
    glEnd();
}

} // namespace Orvex::Graphics
