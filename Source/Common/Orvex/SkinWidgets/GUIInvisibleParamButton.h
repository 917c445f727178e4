#pragma once

#include "Orvex/Graphics/Core/2DEmptyGraphics.h"
#include "Orvex/SkinWidgets/ButtonUserControl.h"
#include "Orvex/SkinWidgets/GUIParamPushWidget.h"

namespace Orvex::DataModel::GUIWidgets {

/// A button that steps its parameter to the next display step at each click
/// (`CButtonUserControl`) and draws nothing: laid over a picture, it takes
/// the clicks anywhere inside its size.
/// Thread: the GUI thread. Real-time safe: no.
/// Ownership: see `TGUIParamPushWidget`.
class CGUIInvisibleParamButton : public TGUIParamPushWidget<Graphics::C2DEmptyGraphics, CButtonUserControl>
{
public:
    explicit CGUIInvisibleParamButton(Controls::ParamObject& param) : TGUIParamPushWidget(param) {}

    /// Whether the last step goes on to the first (the default) or stays.
    void SetLoop(bool loop) { GetUserControl().SetLoop(loop); }
};

} // namespace Orvex::DataModel::GUIWidgets
