#pragma once

#include "Orvex/Core/Command.h"
#include "Orvex/DataModel/Controls/ParamControl.h"
#include "Orvex/GUI/Core/LightWidget.h"
#include "Orvex/SkinWidgets/GUISkinParamLinearMeterGraphics.h"
#include "Orvex/SkinWidgets/ParamKnobKeyboardControl.h"
#include "Orvex/SkinWidgets/ParamSliderMouseTarget.h"
#include "Orvex/SkinWidgets/PushableWidgetState.h"

namespace Orvex::DataModel::GUIWidgets {

/// A linear slider: the linear meter's picture as a control. It edits the
/// parameter with the knob's mouse and keys; a press on the track outside
/// the thumb jumps to the press point. Until the next `SetPixelRange`, the
/// pixel ranges follow the track's usable length, so the thumb follows the
/// mouse pixel for pixel.
/// Thread: the GUI thread. Real-time safe: no.
/// Ownership: the parameter is borrowed; it outlives the slider or is
/// replaced through `GetControl().Connect` first.
class CSkinLinearParamSlider : public GUI::CLightWidget
{
public:
    explicit CSkinLinearParamSlider(Controls::ParamObject& param);
    ~CSkinLinearParamSlider() override;

    /// True: a horizontal track, raised by dragging right.
    void SetOrientation(bool horizontal);
    /// Pixels of mouse travel for the whole range, for the mouse and the keys.
    void SetPixelRange(int pixels);
    /// Both pixel ranges become the track's usable length.
    void UpdatePixelRange();

    using CLightWidget::GetGraphics;
    CSkinParamLinearSliderGraphics& GetGraphics() override { return m_Graphics; }
    GUI::IMouseTarget& GetDefaultMouseTarget() override { return m_Mouse; }
    GUI::IKeyboardTarget& GetDefaultKeyboardTarget() override { return m_Keyboard; }

    /// The binding, also the skin's connection to the parameter it names.
    Controls::CParamControl& GetControl() { return m_Control; }
    CPushableWidgetState& GetPushableState() { return m_State; }
    CParamSliderMouseTarget& GetMouseControl() { return m_Mouse; }
    CParamKnobKeyboardControl& GetKeyboardControl() { return m_Keyboard; }

protected:
    virtual void OnTrackSizeChanged() { UpdatePixelRange(); }

private:
    Controls::CParamControl m_Control;
    CPushableWidgetState m_State{*this};
    CSkinParamLinearSliderGraphics m_Graphics{m_Control, GetState()};
    CParamSliderMouseTarget m_Mouse{&CLightWidget::GetDefaultMouseTarget(), *this, m_State, m_Control, m_Graphics};
    CParamKnobKeyboardControl m_Keyboard{&CLightWidget::GetDefaultKeyboardTarget(), *this, m_Control};
    Core::TCommand<CSkinLinearParamSlider> m_TrackSizeListener{this, &CSkinLinearParamSlider::OnTrackSizeChanged};
};

} // namespace Orvex::DataModel::GUIWidgets
