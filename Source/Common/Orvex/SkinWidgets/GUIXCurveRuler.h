#pragma once

#include "Orvex/SkinWidgets/GUICurveRuler.h"

namespace Orvex::DataModel::GUIWidgets {

/// Value labels along the x axis of a curve (the skin's CURVE_XSCALE), in a row.
/// Thread: the GUI thread. Real-time safe: no. Ownership: see `CGUICurveRuler`.
class CGUIXCurveRuler : public CGUICurveRuler
{
public:
    explicit CGUIXCurveRuler(ConstCurveObject& curve) : CGUICurveRuler(curve, XAxis) {}
};

} // namespace Orvex::DataModel::GUIWidgets
