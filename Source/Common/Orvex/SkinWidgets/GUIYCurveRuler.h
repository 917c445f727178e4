#pragma once

#include "Orvex/SkinWidgets/GUICurveRuler.h"

namespace Orvex::DataModel::GUIWidgets {

/// Value labels along the y axis of a curve (the skin's CURVE_YSCALE), in a column.
/// Thread: the GUI thread. Real-time safe: no. Ownership: see `CGUICurveRuler`.
class CGUIYCurveRuler : public CGUICurveRuler
{
public:
    explicit CGUIYCurveRuler(ConstCurveObject& curve) : CGUICurveRuler(curve, YAxis) {}
};

} // namespace Orvex::DataModel::GUIWidgets
