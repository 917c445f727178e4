#pragma once

#include "Orvex/Core/2DPoint.h"
#include "Orvex/DataModel/Controls/ParamControl.h"
#include "Orvex/GUI/Core/LightWidget.h"
#include "Orvex/GUI/Core/MouseTarget.h"
#include "Orvex/SkinWidgets/GUISysParamFineEditDialog.h"
#include "Orvex/SkinWidgets/PushableWidgetState.h"

#include <memory>

namespace Orvex::DataModel::GUIWidgets {

/// The mouse side of knob-type controls (knobs, sliders, text controls):
/// a left drag turns the parameter (up or right raises it, `pixelRange`
/// pixels for the whole range, Shift for fine mode), the wheel steps it,
/// Option-click and the right button reset it, a double click opens the
/// fine-edit dialog. Every gesture is one captured edit; a drag shows the
/// widget pushed.
///
/// A disabled widget neither steps, resets nor opens anything; a release
/// always ends the capture and the pushed look, also when the widget was
/// disabled in the middle of the gesture.
/// Thread: the GUI thread. Real-time safe: no.
/// Ownership: widget, state and control are borrowed (the widget holds all of
/// them); the last dialog opened is owned and deleted with the handler.
class CParamKnobMouseControl : public GUI::CMouseTarget
{
public:
    CParamKnobMouseControl(GUI::IMouseTarget* next, GUI::CLightWidget& widget, CPushableWidgetState& state,
                           Controls::IParamControl& control);
    ~CParamKnobMouseControl() override;

    /// Pixels of mouse travel for the whole range; 0 stops dragging.
    void SetPixelRange(int pixels) { m_PixelRange = static_cast<float>(pixels); }
    float GetPixelRange() const { return m_PixelRange; }
    /// True: drag right to raise; false (the default): drag up.
    void SetHorizontal(bool horizontal) { m_Horizontal = horizontal; }

    void OnLeftButtonDown(const GUI::IMouseEvent& event) override;
    void OnLeftButtonUp(const GUI::IMouseEvent& event) override;
    void OnLeftDoubleClick(const GUI::IMouseEvent& event) override;
    void OnRightButtonDown(const GUI::IMouseEvent& event) override;
    void OnRightButtonUp(const GUI::IMouseEvent& event) override;
    void OnMouseDrag(const GUI::IMouseEvent& event) override;
    void OnMouseWheel(const GUI::IMouseWheelEvent& event) override;

    /// The last dialog opened, null before the first. Ownership: the handler's.
    CGUISysParamFineEditDialog* GetFineEditDialog() const { return m_FineEditDialog.get(); }

protected:
    Controls::IParamControl& GetControl() const { return m_Control; }
    GUI::CLightWidget& GetWidget() const { return m_Widget; }

private:
    GUI::CLightWidget& m_Widget;
    Controls::IParamControl& m_Control;
    CPushableWidgetState& m_State;
    bool m_Dragging = false;
    bool m_FineAtLastEvent = false;
    Core::C2DPoint m_DownPoint;
    Core::C2DPoint m_LastPoint;
    float m_StartPosition = 0.0f;
    float m_PixelRange = 60.0f;
    bool m_Horizontal = false;
    std::unique_ptr<CGUISysParamFineEditDialog> m_FineEditDialog;
};

} // namespace Orvex::DataModel::GUIWidgets
