#pragma once

#include "Orvex/SkinWidgets/ParamFilmStripGraphics.h"
#include "Orvex/SkinWidgets/PushableWidgetState.h"

namespace Orvex::DataModel::GUIWidgets {

/// The film-strip drawing of knobs and image parameter buttons: five strips,
/// one per pushable state (disabled, normal, focused, mouse over, pushed).
/// Thread: the GUI thread. Real-time safe: no.
/// Ownership: see `TParamFilmStripGraphics`.
class CParamKnobGraphics : public TParamFilmStripGraphics<PushableWidget::EStateValue, 5>
{
public:
    using TParamFilmStripGraphics::TParamFilmStripGraphics;
};

} // namespace Orvex::DataModel::GUIWidgets
