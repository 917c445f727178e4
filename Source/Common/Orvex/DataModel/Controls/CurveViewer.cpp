/*
 * Turns an x position into the curve's y position through both axis mappings, and tells listeners
 * when the curve or orientation is switched.
 */
#include "Orvex/DataModel/Controls/CurveViewer.h"

namespace Orvex::DataModel::Controls {

CCurveViewer::~CCurveViewer() = default;

void CCurveViewer::Connect(ConstCurveObject& curve)
{
    ConnectObject(curve);
    Update();
}

void CCurveViewer::SetVertical(bool vertical)
{
    if (vertical == m_Vertical)
        return;
    m_Vertical = vertical;
    NotifyConfigChanged();
}

float CCurveViewer::GetCurvePosition(float xPosition, bool clamp) const
{
    // `clamp` reaches only the y mapping; `xPosition` is passed on as given.
    const float x = Axis(0).PositionToValue(xPosition);
    return Axis(1).ValueToPosition(GetConstObject().GetValue().Evaluate(x), clamp);
}

} // namespace Orvex::DataModel::Controls
