#pragma once

#include "Orvex/SkinWidgets/GUISkinParamLinearMeterGraphics.h"
#include "Orvex/SkinWidgets/ParamKnobMouseControl.h"

namespace Orvex::DataModel::GUIWidgets {

/// The slider's mouse: a press on the thumb (or with Option) acts as on a
/// knob; a press on the track jumps the value to the press point first and
/// then drags from there. Everything else is the knob's.
/// Thread: the GUI thread. Real-time safe: no.
/// Ownership: as `CParamKnobMouseControl`; the graphics are borrowed too.
class CParamSliderMouseTarget : public CParamKnobMouseControl
{
public:
    CParamSliderMouseTarget(GUI::IMouseTarget* next, GUI::CLightWidget& widget, CPushableWidgetState& state,
                            Controls::IParamControl& control, CSkinParamLinearSliderGraphics& graphics);

    void OnLeftButtonDown(const GUI::IMouseEvent& event) override;

private:
    /// The position of a point on the track; 0 on a usable length below 1.
    float GetPositionAt(const Core::C2DPoint& point) const;

    CSkinParamLinearSliderGraphics& m_Graphics;
};

} // namespace Orvex::DataModel::GUIWidgets
