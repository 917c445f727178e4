#pragma once

#include "Orvex/DataModel/Controls/ParamControl.h"
#include "Orvex/GUI/Core/LightWidget.h"
#include "Orvex/Graphics/Core/2DEmptyGraphics.h"
#include "Orvex/SkinWidgets/ScratchPadKeyboardControl.h"
#include "Orvex/SkinWidgets/ScratchPadMouseControl.h"

#include <array>

namespace Orvex::DataModel::GUIWidgets {

/// An invisible pad that edits up to three parameters by relative gestures:
/// drags move X and Y, the wheel and "+" / "-" move Z, the arrow and page
/// keys move X and Y, a right click, an Option-click or "d" reset all three,
/// a double click or "e" opens the fine-edit dialog of Z (see
/// `CScratchPadMouseControl` and `CScratchPadKeyboardControl`). It takes the
/// keyboard focus. Its size is its drawer's, 0 x 0 until the skin sets it.
/// Thread: the GUI thread. Real-time safe: no.
/// Ownership: the three parameters are borrowed; they outlive the pad or are
/// replaced through the controls' `Connect` first.
class CParamScratchPad : public GUI::CLightWidget
{
public:
    CParamScratchPad(Controls::ParamObject& x, Controls::ParamObject& y, Controls::ParamObject& z);
    ~CParamScratchPad() override;

    /// Pixels of mouse travel for the whole range of an axis, for the mouse
    /// and the keys; 0 stops the axis following drags and continuous steps.
    void SetXPixelRange(int pixels);
    void SetYPixelRange(int pixels);
    void SetZPixelRange(int pixels);
    /// The ranges rounded to whole pixels, within the range of an int.
    int GetXPixelRange() const { return RoundRange(m_Mouse.GetXPixelRange()); }
    int GetYPixelRange() const { return RoundRange(m_Mouse.GetYPixelRange()); }
    int GetZPixelRange() const { return RoundRange(m_Mouse.GetZPixelRange()); }
    /// Off when there is no Z parameter: no fine-edit dialog for it.
    void SetZEnabled(bool enabled); // NOLINT(bugprone-virtual-near-miss): the Z axis's switch, not the widget's

    using CLightWidget::GetGraphics;
    Graphics::C2DEmptyGraphics& GetGraphics() override { return m_Graphics; }
    GUI::IMouseTarget& GetDefaultMouseTarget() override { return m_Mouse; }
    GUI::IKeyboardTarget& GetDefaultKeyboardTarget() override { return m_Keyboard; }

    /// The bindings, also the skin's connections to the parameters it names.
    Controls::CParamControl& GetXControl() { return m_XControl; }
    Controls::CParamControl& GetYControl() { return m_YControl; }
    Controls::CParamControl& GetZControl() { return m_ZControl; }
    CScratchPadMouseControl& GetMouseControl() { return m_Mouse; }
    CScratchPadKeyboardControl& GetKeyboardControl() { return m_Keyboard; }

private:
    static int RoundRange(float range);
    std::array<CScratchPadRanges*, 2> Handlers() { return {&m_Mouse, &m_Keyboard}; }

    Controls::CParamControl m_XControl;
    Controls::CParamControl m_YControl;
    Controls::CParamControl m_ZControl;
    Graphics::C2DEmptyGraphics m_Graphics;
    CScratchPadMouseControl m_Mouse{&CLightWidget::GetDefaultMouseTarget(), *this, m_XControl, m_YControl,
                                    m_ZControl};
    CScratchPadKeyboardControl m_Keyboard{&CLightWidget::GetDefaultKeyboardTarget(), *this, m_XControl, m_YControl,
                                          m_ZControl};
};

} // namespace Orvex::DataModel::GUIWidgets
