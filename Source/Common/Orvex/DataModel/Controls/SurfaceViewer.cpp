/*
 * Looks up a surface height in position space: positions become axis values, the surface is
 * evaluated there, and the result becomes a z position.
 */
#include "Orvex/DataModel/Controls/SurfaceViewer.h"

namespace Orvex::DataModel::Controls {

CSurfaceViewer::~CSurfaceViewer() = default;

float CSurfaceViewer::GetSurfacePosition(float xPosition, float yPosition, bool clamp) const
{
    const float x = Axis(0).PositionToValue(xPosition);
    const float y = Axis(1).PositionToValue(yPosition);
    return Axis(2).ValueToPosition(GetConstObject().GetValue().Evaluate(x, y), clamp);
}

} // namespace Orvex::DataModel::Controls
