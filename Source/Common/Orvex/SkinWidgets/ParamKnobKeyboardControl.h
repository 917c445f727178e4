#pragma once

#include "Orvex/DataModel/Controls/ParamControl.h"
#include "Orvex/GUI/Core/KeyboardTarget.h"
#include "Orvex/GUI/Core/LightWidget.h"
#include "Orvex/SkinWidgets/GUISysParamFineEditDialog.h"

#include <memory>

namespace Orvex::DataModel::GUIWidgets {

/// The keyboard side of knob-type controls: the arrows step the position
/// (up and right raise it), page up and down step five times as far, "+"
/// and "-" raise and lower the value whatever the reverse setting, "d" or
/// "D" resets it and "e" or "E" opens the fine-edit dialog; Shift is fine
/// mode. A key is one captured edit from its key down to its key up.
///
/// A disabled widget neither steps, resets nor opens anything; a key up
/// always ends the capture.
/// Thread: the GUI thread. Real-time safe: no.
/// Ownership: control and widget are borrowed (the widget holds both); the
/// last dialog opened is owned and deleted with the handler.
class CParamKnobKeyboardControl : public GUI::CKeyboardTarget
{
public:
    CParamKnobKeyboardControl(GUI::IKeyboardTarget* next, GUI::CLightWidget& widget,
                              Controls::IParamControl& control);
    ~CParamKnobKeyboardControl() override;

    /// The pixel range of the continuous key step (1 / range); 0: none.
    void SetPixelRange(int pixels) { m_PixelRange = static_cast<float>(pixels); }
    float GetPixelRange() const { return m_PixelRange; }

    void OnKeyDown(const GUI::IKeyEvent& event) override;
    void OnKeyUp(const GUI::IKeyEvent& event) override;
    /// Shift, "+", "-", "d", "D", "e", "E", the arrows and the page keys;
    /// any other as the next target says.
    bool AcceptsKey(const GUI::IKeyEvent& event) override;

    /// The last dialog opened, null before the first. Ownership: the handler's.
    CGUISysParamFineEditDialog* GetFineEditDialog() const { return m_FineEditDialog.get(); }

private:
    /// Captures and moves the position by `move`.
    void Step(float move);
    void OpenDialog();

    Controls::IParamControl& m_Control;
    float m_PixelRange = 60.0f;
    std::unique_ptr<CGUISysParamFineEditDialog> m_FineEditDialog;
    GUI::CLightWidget& m_Widget;
};

} // namespace Orvex::DataModel::GUIWidgets
