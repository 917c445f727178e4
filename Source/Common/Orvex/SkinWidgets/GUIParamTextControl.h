#pragma once

#include "Orvex/DataModel/Controls/ParamControl.h"
#include "Orvex/DataModel/Controls/ParamTextViewer.h"
#include "Orvex/GUI/Core/LightWidget.h"
#include "Orvex/SkinWidgets/ParamKnobKeyboardControl.h"
#include "Orvex/SkinWidgets/ParamKnobMouseControl.h"
#include "Orvex/SkinWidgets/PushableWidgetState.h"
#include "Orvex/SkinWidgets/TextControlGraphics.h"

namespace Orvex::DataModel::GUIWidgets {

/// The text of a parameter's value that edits the parameter like a knob:
/// dragging up (or right) raises it, the wheel and the keys step it, a
/// double click or E opens the fine-edit dialog, a right click, Option-click
/// or D resets it. The text is drawn in the colour of the widget's state
/// (normal, disabled, mouse over, focused, pushed while dragging); until
/// the first state change it is the system's text colour. The widget grows
/// and shrinks with its text when the text drawer follows it.
/// Thread: the GUI thread. Real-time safe: no.
/// Ownership: the parameter is borrowed; it outlives the widget or is
/// replaced through both `GetControl().Connect` and `GetTextViewer().Connect`
/// first.
class CGUIParamTextControl : public GUI::CLightWidget
{
public:
    /// `transparent`: no background behind the text; else the system's text
    /// background colour.
    CGUIParamTextControl(Controls::ParamObject& param, bool transparent);
    ~CGUIParamTextControl() override;

    /// Pixels of mouse travel for the whole range, for the mouse and the keys.
    void SetPixelRange(int pixels);
    /// True: drag right to raise; false (the default): drag up.
    void SetOrientation(bool horizontal) { m_Mouse.SetHorizontal(horizontal); }

    using CLightWidget::GetGraphics;
    CTextControlGraphics& GetGraphics() override { return m_Graphics; }
    GUI::IMouseTarget& GetDefaultMouseTarget() override { return m_Mouse; }
    GUI::IKeyboardTarget& GetDefaultKeyboardTarget() override { return m_Keyboard; }

    /// The bindings, also the skin's connections to the parameter it names.
    Controls::CParamControl& GetControl() { return m_Control; }
    Controls::CParamTextViewer& GetTextViewer() { return m_TextViewer; }
    CPushableWidgetState& GetPushableState() { return m_State; }
    CParamKnobMouseControl& GetMouseControl() { return m_Mouse; }
    CParamKnobKeyboardControl& GetKeyboardControl() { return m_Keyboard; }

private:
    Controls::CParamControl m_Control;
    Controls::CParamTextViewer m_TextViewer;
    CPushableWidgetState m_State{*this};
    CTextControlGraphics m_Graphics{m_TextViewer, m_State};
    CParamKnobMouseControl m_Mouse{&CLightWidget::GetDefaultMouseTarget(), *this, m_State, m_Control};
    CParamKnobKeyboardControl m_Keyboard{&CLightWidget::GetDefaultKeyboardTarget(), *this, m_Control};
};

} // namespace Orvex::DataModel::GUIWidgets
