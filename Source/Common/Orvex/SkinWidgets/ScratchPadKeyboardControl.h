#pragma once

#include "Orvex/DataModel/Controls/ParamControl.h"
#include "Orvex/GUI/Core/KeyboardTarget.h"
#include "Orvex/GUI/Core/LightWidget.h"
#include "Orvex/SkinWidgets/GUISysParamFineEditDialog.h"
#include "Orvex/SkinWidgets/ScratchPadRanges.h"

#include <memory>

namespace Orvex::DataModel::GUIWidgets {

/// The keyboard side of the scratch pad and the joystick: the up and down
/// arrows step Y, left and right step X, page up and down step Y five times
/// as far, "+" and "-" raise and lower the Z value whatever its reverse
/// setting, "d" or "D" resets all three, "e" or "E" opens the fine-edit
/// dialog of Z in the middle of the widget. Shift is fine mode.
///
/// A step is one captured edit from its key down to its key up; the key up
/// of "e" leaves Z to the dialog, which holds it captured while open. A stepped
/// parameter moves one of its steps; a continuous one 1 / range of its range
/// (ranges in pixels, 40 at first; 0: no continuous step).
/// Thread: the GUI thread. Real-time safe: no.
/// Ownership: the widget and the three controls are borrowed (the widget holds
/// them); the last dialog opened is owned and deleted with the handler.
class CScratchPadKeyboardControl : public GUI::CKeyboardTarget, public CScratchPadRanges
{
public:
    CScratchPadKeyboardControl(GUI::IKeyboardTarget* next, GUI::CLightWidget& widget, Controls::IParamControl& x,
                               Controls::IParamControl& y, Controls::IParamControl& z);
    ~CScratchPadKeyboardControl() override;

    void OnKeyDown(const GUI::IKeyEvent& event) override;
    void OnKeyUp(const GUI::IKeyEvent& event) override;
    /// "+", "-", "d", "D", "e", "E", the arrows and the page keys; any other
    /// as the next target says.
    bool AcceptsKey(const GUI::IKeyEvent& event) override;

    /// The last dialog opened, null before the first. Ownership: the handler's.
    CGUISysParamFineEditDialog* GetFineEditDialog() const { return m_FineEditDialog.get(); }

private:
    /// Captures `control` and moves its position by `steps` key steps.
    static void Step(Controls::IParamControl& control, float steps, float range);
    void OnCharacter(int character, float repeats);
    void OpenDialog();

    GUI::CLightWidget& m_Widget;
    Controls::IParamControl& m_X;
    Controls::IParamControl& m_Y;
    Controls::IParamControl& m_Z;
    std::unique_ptr<CGUISysParamFineEditDialog> m_FineEditDialog;
};

} // namespace Orvex::DataModel::GUIWidgets
