#pragma once

#include "Orvex/Core/Command.h"
#include "Orvex/DataModel/CaptureObjectKinds.h"
#include "Orvex/DataModel/Controls/ParamControl.h"
#include "Orvex/GUI/Core/ButtonEventsHandler.h"
#include "Orvex/GUI/Core/Widgets/CheckBoxBase.h"

namespace Orvex::DataModel::GUIWidgets {

/// A native check box over a parameter: checked while the parameter's
/// position is above one half (exactly one half is unchecked). A click is one
/// gesture on the parameter: captured, set again to the value its position
/// stands for, set to the top (checked) or bottom (unchecked) of its range,
/// released. A disabled control (`GetControl().SetEnabled`) still captures and
/// releases but changes nothing, and the box then shows the parameter again.
/// Calling order: construct, `Create` (the box then shows the parameter), then
/// text, push-like form, size and position as for any check box.
/// Thread: the GUI thread. Real-time safe: no.
/// Ownership: the parameter is borrowed and must outlive the box.
class CGUISysParamCheckBox : public GUI::Widgets::CCheckBoxBase
{
public:
    explicit CGUISysParamCheckBox(ParamObject& param);
    ~CGUISysParamCheckBox() override;

    /// The parameter's control. Ownership: the box's.
    Controls::CParamControl& GetControl() { return m_Control; }

    /// Shows the parameter's state, then redraws the whole box. Runs after
    /// every position change of the parameter and when the box opens.
    void InvalidateAll() override;

protected:
    GUI::IButtonEventsHandler* GetButtonEventsHandler() override { return &m_EventsHandler; }

private:
    class CEventsHandler : public GUI::IButtonEventsHandler
    {
    public:
        explicit CEventsHandler(CGUISysParamCheckBox& owner) : m_Owner(owner) {}
        void OnClick() override { m_Owner.OnClick(); }

    private:
        CGUISysParamCheckBox& m_Owner;
    };

    void OnClick();

    Controls::CParamControl m_Control;
    Core::TCommand<CGUISysParamCheckBox> m_PositionListener{this, &CGUISysParamCheckBox::InvalidateAll};
    CEventsHandler m_EventsHandler{*this};
};

} // namespace Orvex::DataModel::GUIWidgets
