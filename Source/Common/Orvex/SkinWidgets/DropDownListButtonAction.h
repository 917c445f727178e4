#pragma once

#include "Orvex/Core/Enable.h"
#include "Orvex/DataModel/Controls/ParamControl.h"
#include "Orvex/DataModel/Controls/ParamTextViewer.h"
#include "Orvex/DataModel/Objects/Action.h"
#include "Orvex/DataModel/Objects/ActionInfo.h"
#include "Orvex/DataModel/Objects/CaptureParam.h"

namespace Orvex::GUI {
class CLightWidget;
}

namespace Orvex::DataModel::GUIWidgets {

/// The action of parameter menu buttons: pops up, at the top-right corner of
/// its button, a menu with one item per display step of the parameter, named
/// as the parameter shows that step's value, the current step checked; the
/// chosen item sets the parameter to its step. The menu is one captured
/// edit, also when dismissed.
///
/// A continuous parameter (no steps) gets no menu; a button outside a hosted
/// tree runs nothing. A single step is the position 0.
/// Thread: the GUI thread (the menu is modal). Real-time safe: no.
/// Ownership: the parameter and the widget are borrowed; the menu and its
/// items live only while `Execute` runs.
class CDropDownListButtonAction : public Core::CEnable, public virtual Objects::IConstAction
{
public:
    /// No widget yet: its owner sets it once the button exists.
    explicit CDropDownListButtonAction(Controls::ParamObject& param);
    CDropDownListButtonAction(const CDropDownListButtonAction&) = delete;
    CDropDownListButtonAction& operator=(const CDropDownListButtonAction&) = delete;
    ~CDropDownListButtonAction() override;

    /// The button whose corner places the menu and whose host shows it.
    void SetWidget(GUI::CLightWidget* widget) { m_Widget = widget; }

    /// An empty description.
    Objects::CActionInfo& GetInfo() override { return m_Info; }
    void Execute() override;

    /// The binding, also the skin's connection to the parameter it names.
    Controls::CParamControl& GetControl() { return m_Control; }
    /// The text of the menu items; its converter takes the skin's formats.
    Controls::CParamTextViewer& GetTextViewer() { return m_TextViewer; }

private:
    Objects::CActionInfo m_Info{nullptr, nullptr, nullptr, false};
    // Formats each step's value as the parameter would while the menu is
    // built; never shown itself.
    Objects::CCaptureParam m_ValueHolder;
    GUI::CLightWidget* m_Widget = nullptr;
    Controls::CParamControl m_Control;
    Controls::CParamTextViewer m_TextViewer{m_ValueHolder};
};

} // namespace Orvex::DataModel::GUIWidgets
