#pragma once

#include "Orvex/Core/2DPoint.h"
#include "Orvex/DataModel/Controls/ParamControl.h"
#include "Orvex/GUI/Core/LightWidget.h"
#include "Orvex/GUI/Core/MouseTarget.h"
#include "Orvex/SkinWidgets/GUISysParamFineEditDialog.h"
#include "Orvex/SkinWidgets/ScratchPadRanges.h"

#include <memory>

namespace Orvex::DataModel::GUIWidgets {

/// The mouse side of the scratch pad and the joystick, over three parameters
/// edited by relative gestures: a left drag moves X with the horizontal and
/// Y with the vertical movement (up raises it), the wheel moves Z, a right
/// click or an Option-click resets all three, a double click opens the
/// fine-edit dialog of Z. Shift is fine mode.
///
/// A drag captures X and Y from the press to the release; a reset captures
/// all three; one wheel step captures Z around its change. Each range is the
/// mouse travel, in pixels, for the whole range of its parameter (40 at
/// first); an axis of range 0 does not follow drags and has no continuous
/// wheel step.
/// Thread: the GUI thread. Real-time safe: no.
/// Ownership: the widget and the three controls are borrowed (the widget holds
/// them); the last dialog opened is owned and deleted with the handler.
class CScratchPadMouseControl : public GUI::CMouseTarget, public CScratchPadRanges
{
public:
    CScratchPadMouseControl(GUI::IMouseTarget* next, GUI::CLightWidget& widget, Controls::IParamControl& x,
                            Controls::IParamControl& y, Controls::IParamControl& z);
    ~CScratchPadMouseControl() override;

    void OnLeftButtonDown(const GUI::IMouseEvent& event) override;
    void OnLeftButtonUp(const GUI::IMouseEvent& event) override;
    void OnLeftDoubleClick(const GUI::IMouseEvent& event) override;
    void OnRightButtonDown(const GUI::IMouseEvent& event) override;
    void OnRightButtonUp(const GUI::IMouseEvent& event) override;
    void OnMouseDrag(const GUI::IMouseEvent& event) override;
    void OnMouseWheel(const GUI::IMouseWheelEvent& event) override;

    /// The last dialog opened, null before the first. Ownership: the handler's.
    CGUISysParamFineEditDialog* GetFineEditDialog() const { return m_FineEditDialog.get(); }

private:
    /// Starts the drag over from the current point and positions.
    void Anchor(const Core::C2DPoint& point);

    GUI::CLightWidget& m_Widget;
    Controls::IParamControl& m_X;
    Controls::IParamControl& m_Y;
    Controls::IParamControl& m_Z;
    bool m_Dragging = false;
    bool m_FineAtLastMove = false;
    Core::C2DPoint m_StartPoint;
    Core::C2DPoint m_LastPoint;
    float m_XStartPosition = 0.0f;
    float m_YStartPosition = 0.0f;
    std::unique_ptr<CGUISysParamFineEditDialog> m_FineEditDialog;
};

} // namespace Orvex::DataModel::GUIWidgets
