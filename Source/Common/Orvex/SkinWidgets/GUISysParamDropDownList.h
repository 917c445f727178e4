#pragma once

#include "Orvex/Core/Command.h"
#include "Orvex/DataModel/CaptureObjectKinds.h"
#include "Orvex/DataModel/Controls/ParamControl.h"
#include "Orvex/GUI/Core/DropDownListEventsHandler.h"
#include "Orvex/GUI/Core/Widgets/DropDownListWidgetBase.h"

namespace Orvex::DataModel::GUIWidgets {

/// A native pop-up list over a parameter whose items stand for evenly spaced
/// positions: item i of n for the position i / (n - 1), the first for 0 and
/// the last for 1 (the only item of a one-item list for 0). For an integer
/// parameter with as many values as items, item i is the i-th value from the
/// minimum. The list shows the item nearest to the parameter's position,
/// int((n - 1) × position + 0.5). Choosing an item is one gesture on the
/// parameter: captured, set, released. A disabled control
/// (`GetControl().SetEnabled`) still captures and releases but changes nothing,
/// and the list then shows the parameter's item again.
/// Calling order: construct, `Create`, `AddItem` for each item in order, then
/// `InvalidateAll` once: neither opening nor adding items selects the
/// parameter's item, only later position changes do.
/// Thread: the GUI thread. Real-time safe: no.
/// Ownership: the parameter is borrowed and must outlive the list.
class CGUISysParamDropDownList : public GUI::Widgets::CDropDownListWidgetBase
{
public:
    explicit CGUISysParamDropDownList(ParamObject& param);
    ~CGUISysParamDropDownList() override;

    /// The parameter's control. Ownership: the list's.
    Controls::CParamControl& GetControl() { return m_Control; }

    /// Selects the parameter's item (an empty list selects nothing), then
    /// redraws the whole list. Runs after every position change of the
    /// parameter.
    void InvalidateAll() override;

protected:
    IDropDownListEventsHandler* GetListEventsHandler() override { return &m_EventsHandler; }

private:
    class CEventsHandler : public IDropDownListEventsHandler
    {
    public:
        explicit CEventsHandler(CGUISysParamDropDownList& owner) : m_Owner(owner) {}
        void OnSelectionStart() override { m_Owner.m_Control.Capture(); }
        void OnItemSelected(int index) override { m_Owner.OnItemSelected(index); }
        /// Nothing left to release: the choice released the control already.
        void OnSelectionEnd() override { m_Owner.OnSelectionEnd(); }

    private:
        CGUISysParamDropDownList& m_Owner;
    };

    void OnItemSelected(int index);
    void OnSelectionEnd();

    Controls::CParamControl m_Control;
    CEventsHandler m_EventsHandler{*this};
    Core::TCommand<CGUISysParamDropDownList> m_PositionListener{this, &CGUISysParamDropDownList::InvalidateAll};
};

} // namespace Orvex::DataModel::GUIWidgets
