/*
 * Draws a grid of OpenGL lines in three planes that cross at the axes' default positions.
 * GetAxisSpan turns an axis configuration into a range and a line spacing, ForEachLine walks the
 * line positions, and DrawObject draws two lines at each position, one in each plane that contains
 * the axis. The spans are computed afresh on every draw.
 */
#include "Orvex/GUI/OpenGL/3DGrid.h"

#include "Orvex/GUI/OpenGL/GLColor.h"

#include <GL/gl.h>

namespace Orvex::Graphics {

namespace {

// Where one axis lies: its start, end and default positions and the
// distance between its lines.
struct SAxisSpan
{
    float start;
    float end;
    float origin;
    double spacing;
    int count;
};

SAxisSpan GetAxisSpan(const DataModel::Controls::IParamViewerConfig& config)
{
    constexpr int ContinuousCount = 11;
    const int steps = config.GetStepsCount();
    const int count = steps == -1 ? ContinuousCount : steps;
    const float inView = config.GetStepsCountInView();
    // Counts include both end lines, so n steps leave n - 1 gaps: 5 steps give 0.25, and the 11
    // lines of a continuous axis give 0.1. A count in view above 1 takes precedence, 3 giving 0.5.
    const double spacing = inView > 1.0f ? 1.0 / (static_cast<double>(inView) - 1.0) : 1.0 / (count - 1.0);
    return SAxisSpan{config.GetStartPosition(false), config.GetEndPosition(false), config.GetDefaultPosition(false),
                     spacing, count};
}

void Line(float x0, float y0, float z0, float x1, float y1, float z1)
{
    glVertex3f(x0, y0, z0);
    glVertex3f(x1, y1, z1);
}

// Calls `lines` with each line position of the axis: from the default up to
// the end, then down from below the default to the start, each with a
// quarter of a step of tolerance.
template <class Lines>
void ForEachLine(const SAxisSpan& axis, Lines lines)
{
    // For a range of 0 to 1, default 0.5 and spacing 0.25, the limits are 1.0625 and -0.0625,
    // giving 0.5, 0.75, 1, then 0.25, 0. The slack keeps the last line when repeated adding drifts
    // slightly past the end.
    const double upTo = static_cast<double>(axis.end) + 0.25 * axis.spacing;
    for (double v = axis.origin; v < upTo; v += axis.spacing)
        lines(static_cast<float>(v));
    const double downTo = static_cast<double>(axis.start) - 0.25 * axis.spacing;
    for (double v = static_cast<double>(axis.origin) - axis.spacing; v > downTo; v -= axis.spacing)
        lines(static_cast<float>(v));
}

} // namespace

// All three pointers are dereferenced here, so none may be null.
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
    // Must come before the loops: a count of 0 can give a spacing of -1, with which ForEachLine
    // would never reach its limit.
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
