#include "Orvex/SkinWidgets/GUISysFineEditDialog.h"

#include "Orvex/GUI/LayoutCells/WidgetLayoutCell.h"
#include "Orvex/Layout/LayoutOptions.h"
#include "Orvex/SkinWidgets/GUISysParamTextEditBox.h"
#include "Orvex/SkinWidgets/GUISysStringEditBox.h"

namespace Orvex::DataModel::GUIWidgets {

namespace {

constexpr int ContentSpacing = 2;

} // namespace

template <class TEditBox>
TGUISysFineEditDialog<TEditBox>::~TGUISysFineEditDialog()
{
    Close();
    StopListening();
}

template <class TEditBox>
bool TGUISysFineEditDialog<TEditBox>::OnOpen(const GUI::IWindowCreateEvent& event)
{
    m_Captured.Capture();
    SetOption(true);
    CWidgetEventsTarget::OnOpen(event);
    // A second opening must not listen twice.
    StopListening();
    SetTitle(GetEditedName());
    GUI::IWidget* content = GetContentWidget();
    if (content == nullptr)
        return false;

    GUI::CWidgetLayoutCell contentCell(*content, 0, 0, ContentSpacing, Layout::HorizontalLayout);
    contentCell.SetAutoWidth(true);
    contentCell.SetAutoHeight(true);
    m_EditBox.Create(*content);
    PrepareEditBox();
    m_EditBox.SelectText();
    AddWidgetCell(m_EditBox, contentCell);
    AddContent(*content, contentCell);
    contentCell.Update();
    m_EditBox.SetFocus(true);

    // Only now: the focus the box has just taken must not close the panel.
    m_EditBox.GetFocusEventProvider().AddListener(m_PostCloseCommand);
    GetFocusEventProvider().AddListener(m_FocusCommand);
    m_EditBox.GetReturnEventProvider().AddListener(m_CloseCommand);
    return true;
}

template <class TEditBox>
void TGUISysFineEditDialog<TEditBox>::OnClose(const GUI::IEvent& event)
{
    m_Captured.Release();
    CWidgetEventsTarget::OnClose(event);
}

template <class TEditBox>
void TGUISysFineEditDialog<TEditBox>::AddContent(GUI::IWidget&, GUI::CWidgetLayoutCell&)
{
}

template <class TEditBox>
void TGUISysFineEditDialog<TEditBox>::AddWidgetCell(GUI::IWidget& widget, GUI::CWidgetLayoutCell& contentCell)
{
    auto* cell = new GUI::CWidgetLayoutCell(widget, 0, 0, 0, Layout::VerticalLayout);
    cell->ComputeSize();
    contentCell.AddCell(cell, Layout::CLayoutOptions(), true);
}

template <class TEditBox>
void TGUISysFineEditDialog<TEditBox>::OnWindowFocusChanged()
{
    if (!HasFocus())
        PostClose();
}

template <class TEditBox>
void TGUISysFineEditDialog<TEditBox>::PostClose()
{
    // Closing at once would free the panel under the focus or key change
    // that is still running in it. The panel's invoker drops the command when
    // the panel closes or the dialog goes first.
    GetThreadInvoker().Post(new Core::TCommand<GUI::ISystemObject>(this, &GUI::ISystemObject::Close), true);
}

template <class TEditBox>
void TGUISysFineEditDialog<TEditBox>::StopListening()
{
    m_EditBox.GetFocusEventProvider().RemoveListener(&m_PostCloseCommand);
    GetFocusEventProvider().RemoveListener(&m_FocusCommand);
    m_EditBox.GetReturnEventProvider().RemoveListener(&m_CloseCommand);
}

template class TGUISysFineEditDialog<CGUISysParamTextEditBox>;
template class TGUISysFineEditDialog<CGUISysStringEditBox>;

} // namespace Orvex::DataModel::GUIWidgets
