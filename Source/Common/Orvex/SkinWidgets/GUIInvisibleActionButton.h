#pragma once

#include "Orvex/Graphics/Core/2DEmptyGraphics.h"
#include "Orvex/SkinWidgets/GUIActionButton.h"

namespace Orvex::DataModel::GUIWidgets {

/// A button that runs an action when clicked and draws nothing: laid over a
/// picture, it takes the clicks anywhere inside its size.
/// Thread: the GUI thread. Real-time safe: no.
/// Ownership: see `TGUIActionButton`.
class CGUIInvisibleActionButton : public TGUIActionButton<Graphics::C2DEmptyGraphics>
{
public:
    using TGUIActionButton::TGUIActionButton;
};

} // namespace Orvex::DataModel::GUIWidgets
