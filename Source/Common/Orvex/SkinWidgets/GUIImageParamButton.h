#pragma once

#include "Orvex/SkinWidgets/ButtonUserControl.h"
#include "Orvex/SkinWidgets/GUIParamPushWidget.h"
#include "Orvex/SkinWidgets/ParamKnobGraphics.h"

namespace Orvex::DataModel::GUIWidgets {

/// A button that steps its parameter to the next display step at each click
/// (`CButtonUserControl`), drawn as a knob is: one frame per step, one strip
/// per state. Two frames until the skin gives it images and their count,
/// which is also its number of steps.
/// Thread: the GUI thread. Real-time safe: no.
/// Ownership: see `TGUIParamPushWidget`.
class CGUIImageParamButton : public TGUIParamPushWidget<CParamKnobGraphics, CButtonUserControl>
{
public:
    explicit CGUIImageParamButton(Controls::ParamObject& param) : TGUIParamPushWidget(param) {}

    /// Whether the last step goes on to the first (the default) or stays.
    void SetLoop(bool loop) { GetUserControl().SetLoop(loop); }
};

} // namespace Orvex::DataModel::GUIWidgets
