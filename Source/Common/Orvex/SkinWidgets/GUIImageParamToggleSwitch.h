#pragma once

#include "Orvex/SkinWidgets/GUIParamPushWidget.h"
#include "Orvex/SkinWidgets/PushableImageWidgetGraphics.h"
#include "Orvex/SkinWidgets/ToggleSwitchUserControl.h"

namespace Orvex::DataModel::GUIWidgets {

/// A momentary switch (`CToggleSwitchUserControl`) drawn as one of five state
/// images: its parameter sits at the end of its two display steps while held
/// and at the start otherwise.
/// Thread: the GUI thread. Real-time safe: no.
/// Ownership: see `TGUIParamPushWidget`.
class CGUIImageParamToggleSwitch : public TGUIParamPushWidget<CPushableImageWidgetGraphics, CToggleSwitchUserControl>
{
public:
    explicit CGUIImageParamToggleSwitch(Controls::ParamObject& param) : TGUIParamPushWidget(param)
    {
        GetControl().SetStepsCount(2);
    }
};

} // namespace Orvex::DataModel::GUIWidgets
