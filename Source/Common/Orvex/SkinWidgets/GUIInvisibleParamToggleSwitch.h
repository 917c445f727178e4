#pragma once

#include "Orvex/Graphics/Core/2DEmptyGraphics.h"
#include "Orvex/SkinWidgets/GUIParamPushWidget.h"
#include "Orvex/SkinWidgets/ToggleSwitchUserControl.h"

namespace Orvex::DataModel::GUIWidgets {

/// A momentary switch (`CToggleSwitchUserControl`) that draws nothing: laid
/// over a picture, it takes the mouse anywhere inside its size.
/// Thread: the GUI thread. Real-time safe: no.
/// Ownership: see `TGUIParamPushWidget`.
class CGUIInvisibleParamToggleSwitch
    : public TGUIParamPushWidget<Graphics::C2DEmptyGraphics, CToggleSwitchUserControl>
{
public:
    explicit CGUIInvisibleParamToggleSwitch(Controls::ParamObject& param) : TGUIParamPushWidget(param)
    {
        GetControl().SetStepsCount(2);
    }
};

} // namespace Orvex::DataModel::GUIWidgets
