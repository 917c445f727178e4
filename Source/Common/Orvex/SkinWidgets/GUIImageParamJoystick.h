#pragma once

#include "Orvex/Core/Command.h"
#include "Orvex/DataModel/Controls/ParamControl.h"
#include "Orvex/GUI/Core/LightWidget.h"
#include "Orvex/SkinWidgets/ImageJoystickGraphics.h"
#include "Orvex/SkinWidgets/PushableWidgetState.h"
#include "Orvex/SkinWidgets/ScratchPadKeyboardControl.h"
#include "Orvex/SkinWidgets/ScratchPadMouseControl.h"

#include <array>

namespace Orvex::DataModel::GUIWidgets {

/// A thumb image that moves over the widget, its horizontal place showing X
/// and its vertical place Y, with an optional Z edited by the same handlers:
/// the scratch pad's (`CScratchPadMouseControl`, `CScratchPadKeyboardControl`),
/// whose pixel ranges follow the usable area (the size less both margins), so
/// that a drag across it moves a parameter over its whole range. An area of
/// no width or height moves nothing by dragging. It takes the keyboard focus.
/// Thread: the GUI thread. Real-time safe: no.
/// Ownership: the three parameters are borrowed; they outlive the joystick or
/// are replaced through the controls' `Connect` first.
class CGUIImageParamJoystick : public GUI::CLightWidget
{
public:
    CGUIImageParamJoystick(Controls::ParamObject& x, Controls::ParamObject& y, Controls::ParamObject& z);
    ~CGUIImageParamJoystick() override;

    /// Off when there is no Z parameter: no fine-edit dialog for it.
    void SetZEnabled(bool enabled); // NOLINT(bugprone-virtual-near-miss): the Z axis's switch, not the widget's

    using CLightWidget::GetGraphics;
    CImageJoystickGraphics& GetGraphics() override { return m_Graphics; }
    GUI::IMouseTarget& GetDefaultMouseTarget() override { return m_Mouse; }
    GUI::IKeyboardTarget& GetDefaultKeyboardTarget() override { return m_Keyboard; }

    /// The bindings, also the skin's connections to the parameters it names.
    Controls::CParamControl& GetXControl() { return m_XControl; }
    Controls::CParamControl& GetYControl() { return m_YControl; }
    Controls::CParamControl& GetZControl() { return m_ZControl; }
    CPushableWidgetState& GetPushableState() { return m_State; }
    CScratchPadMouseControl& GetMouseControl() { return m_Mouse; }

private:
    void UpdatePixelRanges();
    std::array<CScratchPadRanges*, 2> Handlers() { return {&m_Mouse, &m_Keyboard}; }

    Controls::CParamControl m_XControl;
    Controls::CParamControl m_YControl;
    Controls::CParamControl m_ZControl;
    CPushableWidgetState m_State{*this};
    CImageJoystickGraphics m_Graphics{m_State, m_XControl, m_YControl};
    CScratchPadMouseControl m_Mouse{&CLightWidget::GetDefaultMouseTarget(), *this, m_XControl, m_YControl,
                                    m_ZControl};
    CScratchPadKeyboardControl m_Keyboard{&CLightWidget::GetDefaultKeyboardTarget(), *this, m_XControl, m_YControl,
                                          m_ZControl};
    Core::TCommand<CGUIImageParamJoystick> m_PixelRangeCommand{this, &CGUIImageParamJoystick::UpdatePixelRanges};
};

} // namespace Orvex::DataModel::GUIWidgets
