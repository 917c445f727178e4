#pragma once

#include "Orvex/SkinWidgets/InactiveWidgetState.h"
#include "Orvex/SkinWidgets/ParamFilmStripGraphics.h"

namespace Orvex::DataModel::GUIWidgets {

/// The film-strip drawing of image meters: two strips, the disabled one
/// (state 0) and the enabled one (state 1).
/// Thread: the GUI thread. Real-time safe: no.
/// Ownership: see `TParamFilmStripGraphics`.
class CGUIImageParamMeterGraphics : public TParamFilmStripGraphics<InactiveWidget::EStateValue, 2>
{
public:
    using TParamFilmStripGraphics::TParamFilmStripGraphics;
};

} // namespace Orvex::DataModel::GUIWidgets
