#pragma once

#include "Orvex/SkinWidgets/GUIActionButton.h"
#include "Orvex/SkinWidgets/PushableImageWidgetGraphics.h"

namespace Orvex::DataModel::GUIWidgets {

/// A button that runs an action when clicked, drawn as one of five state
/// images (`CPushableImageWidgetGraphics`, filled through `GetGraphics`).
/// Thread: the GUI thread. Real-time safe: no.
/// Ownership: see `TGUIActionButton`.
class CGUIImageActionButton : public TGUIActionButton<CPushableImageWidgetGraphics>
{
public:
    using TGUIActionButton::TGUIActionButton;
};

} // namespace Orvex::DataModel::GUIWidgets
