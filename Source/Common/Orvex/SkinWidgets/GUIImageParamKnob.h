#pragma once

#include "Orvex/DataModel/Controls/ParamControl.h"
#include "Orvex/GUI/Core/LightWidget.h"
#include "Orvex/SkinWidgets/ParamKnobGraphics.h"
#include "Orvex/SkinWidgets/ParamKnobKeyboardControl.h"
#include "Orvex/SkinWidgets/ParamKnobMouseControl.h"
#include "Orvex/SkinWidgets/PushableWidgetState.h"

namespace Orvex::DataModel::GUIWidgets {

/// A rotary control drawn from film strips, one strip per pushable state,
/// bound to a writable parameter: the mouse, the wheel and the keys turn it
/// as `CParamKnobMouseControl` and `CParamKnobKeyboardControl` say. Two
/// frames until the skin gives it images and their count.
/// Thread: the GUI thread. Real-time safe: no.
/// Ownership: the parameter is borrowed; it outlives the knob or is replaced
/// through `GetControl().Connect` first.
class CGUIImageParamKnob : public GUI::CLightWidget
{
public:
    explicit CGUIImageParamKnob(Controls::ParamObject& param);
    ~CGUIImageParamKnob() override;

    /// True: drag right to raise; false (the default): drag up.
    void SetOrientation(bool horizontal) { m_Mouse.SetHorizontal(horizontal); }
    /// Pixels of mouse travel for the whole range, for the mouse and the keys.
    void SetPixelRange(int pixels);

    using CLightWidget::GetGraphics;
    CParamKnobGraphics& GetGraphics() override { return m_Graphics; }
    GUI::IMouseTarget& GetDefaultMouseTarget() override { return m_Mouse; }
    GUI::IKeyboardTarget& GetDefaultKeyboardTarget() override { return m_Keyboard; }

    /// The binding, also the skin's connection to the parameter it names.
    Controls::CParamControl& GetControl() { return m_Control; }
    CPushableWidgetState& GetPushableState() { return m_State; }
    CParamKnobMouseControl& GetMouseControl() { return m_Mouse; }
    CParamKnobKeyboardControl& GetKeyboardControl() { return m_Keyboard; }

private:
    Controls::CParamControl m_Control;
    CPushableWidgetState m_State{*this};
    CParamKnobGraphics m_Graphics{m_Control, m_State};
    CParamKnobMouseControl m_Mouse{&CLightWidget::GetDefaultMouseTarget(), *this, m_State, m_Control};
    CParamKnobKeyboardControl m_Keyboard{&CLightWidget::GetDefaultKeyboardTarget(), *this, m_Control};
};

} // namespace Orvex::DataModel::GUIWidgets
