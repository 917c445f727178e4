/*
 * Samples two curves at equally many evenly spaced points into one scratch array and draws from it
 * twice: first the curve as line segments, then the curtain below it as quads of half the opacity.
 * Changes in either viewer arrive through the same refresh command.
 */
#include "Orvex/Graphics/3D/3DXYZCurves.h"

#include "Orvex/Core/AssignIfChanged.h"
#include "Orvex/Graphics/3D/GLColor.h"

#include <GL/gl.h>

#include <algorithm>

namespace Orvex::Graphics {

C3DXYZCurves::C3DXYZCurves(DataModel::Controls::ConstCurveObject& xCurve,
                           DataModel::Controls::ConstCurveObject& yCurve)
    : m_XViewer(xCurve), m_YViewer(yCurve)
{
    m_XViewer.GetChangedEventProvider().AddListener(GetRefreshCommand());
    m_YViewer.GetChangedEventProvider().AddListener(GetRefreshCommand());
}

C3DXYZCurves::~C3DXYZCurves()
{
    m_XViewer.GetChangedEventProvider().RemoveListener(&GetRefreshCommand());
    m_YViewer.GetChangedEventProvider().RemoveListener(&GetRefreshCommand());
}

void C3DXYZCurves::SetColor(const CColor& color)
{
    if (Core::AssignIfChanged(m_Color, color))
        Invalidate();
}

void C3DXYZCurves::SetPositionsCount(int count)
{
    // Stored as given; the bounds are applied in DrawObject, so the getter returns what was set.
    if (Core::AssignIfChanged(m_PositionsCount, count))
        Invalidate();
}

void C3DXYZCurves::DrawObject()
{
    // The count comes from skins and published parameters; the scratch holds
    // three floats a position, so it is bounded as a curve graph's samples are.
    constexpr int maxPositions = 16384;
    const int count = std::min(m_PositionsCount, maxPositions);
    // Also keeps the divisions by count - 1 below from dividing by zero.
    if (count <= 1)
        return;
    const DataModel::Controls::IParamViewerConfig& sAxis = m_XViewer.GetConstXConfig();
    const DataModel::Controls::IParamViewerConfig& tAxis = m_YViewer.GetConstXConfig();
    // The points span count - 1 gaps: 5 points from 0 to 1 lie 0.25 apart. Each curve has its own
    // step, as the two x axes may differ in range.
    const float ds = (sAxis.GetEndPosition(false) - sAxis.GetStartPosition(false)) / static_cast<float>(count - 1);
    const float dt = (tAxis.GetEndPosition(false) - tAxis.GetStartPosition(false)) / static_cast<float>(count - 1);
    m_Points.resize(3 * static_cast<std::size_t>(count));
    float s = sAxis.GetStartPosition(false);
    float t = tAxis.GetStartPosition(false);
    for (std::size_t i = 0; i < static_cast<std::size_t>(count); ++i, s += ds, t += dt)
    {
        m_Points[3 * i] = m_XViewer.GetCurvePosition(s, false);
        m_Points[3 * i + 1] = m_YViewer.GetCurvePosition(t, false);
        m_Points[3 * i + 2] = (s + t) * 0.5f;
    }
    // Taken after the resize, which may move the buffer.
    const float* points = m_Points.data();

    glBegin(GL_LINES);
    SetGLColor(m_Color, GetOpacity());
    // GL_LINES takes vertices in pairs, so inner points are sent twice: 5 points give 4 segments
    // from 8 vertices.
    for (int i = 1; i < count; ++i)
    {
        glVertex3fv(points + 3 * (i - 1));
        glVertex3fv(points + 3 * i);
    }
    glEnd();

    // The curtain hangs from the curve down to the line of default values.
    const float baseX = m_XViewer.GetConstYConfig().GetDefaultPosition(false);
    const float baseY = m_YViewer.GetConstYConfig().GetDefaultPosition(false);
    glBegin(GL_QUADS);
    SetGLColor(m_Color, 0.5f * GetOpacity());
    for (int i = 1; i < count; ++i)
    {
        // Runs base, curve, curve, base, so the quad's edges do not cross; each base corner keeps
        // the z of its sample.
        glVertex3f(baseX, baseY, points[3 * (i - 1) + 2]);
        glVertex3fv(points + 3 * (i - 1));
        glVertex3fv(points + 3 * i);
        glVertex3f(baseX, baseY, points[3 * i + 2]);
    }
    glEnd();
}

} // namespace Orvex::Graphics
