#pragma once

#include "Orvex/DataModel/Controls/CurveViewer.h"
#include "Orvex/Graphics/3D/3DObjectBase.h"
#include "Orvex/Graphics/Core/Color.h"

#include <vector>

namespace Orvex::Graphics {

/// A curve in space made of two curves of one variable sampled side by side:
/// point i is (x curve at s_i, y curve at t_i, (s_i + t_i) / 2), s and t
/// running over the two curves' x axes; below it a half-transparent curtain
/// down to the line of the two curves' default values, which runs along z.
/// Thread: the GUI thread. Real-time safe: no.
/// Ownership: the curve objects are borrowed and must outlive the object.
class C3DXYZCurves : public C3DObjectBase
{
public:
    /// Black, 1024 positions.
    C3DXYZCurves(DataModel::Controls::ConstCurveObject& xCurve, DataModel::Controls::ConstCurveObject& yCurve);
    ~C3DXYZCurves() override;

    /// The curve viewers, for the owner to set up.
    DataModel::Controls::CCurveViewer& GetXCurveViewer() { return m_XViewer; }
    DataModel::Controls::CCurveViewer& GetYCurveViewer() { return m_YViewer; }

    void SetColor(const CColor& color);
    /// The points of the curve; fewer than 2 draw nothing.
    void SetPositionsCount(int count);
    int GetPositionsCount() const { return m_PositionsCount; }

protected:
    void DrawObject() override;

private:
    DataModel::Controls::CCurveViewer m_XViewer;
    DataModel::Controls::CCurveViewer m_YViewer;
    CColor m_Color{0, 0, 0};
    int m_PositionsCount = 1024;
    // Scratch of the drawing: the points, three floats each.
    std::vector<float> m_Points;
};

} // namespace Orvex::Graphics
