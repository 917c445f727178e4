/*
 * Presents a native pop-up button as a list of texts and reports what the user chooses. Items and
 * selection live only in the view, with no copy in members, so a list has to be filled after it is
 * opened. A choice arrives at the action target that Open attached, passes through OnAction and
 * reaches the handler from OnItemChosen as three calls in a fixed order.
 */
#include "Orvex/GUI/Core/Widgets/DropDownListWidgetBase.h"

#include "Orvex/GUI/Core/Private/OSXActionTarget.h"
#include "Orvex/GUI/Core/Private/OSXNativeCasts.h"
#include "Orvex/Graphics/Core/Font.h"
#include "Platform/Controls/PopUpButton.h"
#include "Platform/Objects/Object.h"

namespace Orvex::GUI::Widgets {

using namespace Platform::Objects;
using namespace OSXGUIUtils;

namespace {

Platform::Controls::CPopUpButton* PopUpOf(void* handle)
{
    return Platform::Controls::AsInstance<Platform::Controls::CPopUpButton>(ToNativeObject(handle));
}

} // namespace

CDropDownListWidgetBase::CDropDownListWidgetBase()
    : m_ActionCommand(this, &CDropDownListWidgetBase::OnAction), m_ActionTarget(CreateActionTarget(&m_ActionCommand))
{
    SetSize(Core::C2DSize(80, 25));
    SetCanBecomeKeyView(true);
}

CDropDownListWidgetBase::~CDropDownListWidgetBase()
{
    // The view does not retain its target and may outlive the widget, so it is detached before the
    // target is released.
    if (Platform::Controls::CPopUpButton* popUp = PopUpOf(GetNativeHandle()))
        popUp->SetTarget(nullptr);
    Release(m_ActionTarget);
}

void CDropDownListWidgetBase::SetFont(const Graphics::IFont& font)
{
    // The platform's pop-up button draws in the user-interface font; the copy
    // is what the list reports.
    m_Font.reset(font.Clone());
}

int CDropDownListWidgetBase::AddItem(const char* text)
{
    Platform::Controls::CPopUpButton* popUp = PopUpOf(GetNativeHandle());
    // The 0 returned here is also the index of a first item, so the result alone does not show
    // whether the list was open.
    if (popUp == nullptr)
        return 0;
    const int index = popUp->GetNumberOfItems();
    popUp->AddItemWithTitle(text);
    return index;
}

int CDropDownListWidgetBase::GetItemCount() const
{
    const Platform::Controls::CPopUpButton* popUp = PopUpOf(GetNativeHandle());
    return popUp != nullptr ? popUp->GetNumberOfItems() : 0;
}

void CDropDownListWidgetBase::SelectItem(int index)
{
    if (Platform::Controls::CPopUpButton* popUp = PopUpOf(GetNativeHandle()))
        popUp->SelectItemAtIndex(index);
}

int CDropDownListWidgetBase::GetSelectedItem() const
{
    const Platform::Controls::CPopUpButton* popUp = PopUpOf(GetNativeHandle());
    return popUp != nullptr ? popUp->GetIndexOfSelectedItem() : -1;
}

int CDropDownListWidgetBase::SetListHint(int first, int)
{
    return first;
}

bool CDropDownListWidgetBase::Open(IWidget& parent)
{
    const bool opened = CreateNativeView(ToNativeObject(parent.GetNativeHandle()),
                                         Platform::Controls::CPopUpButton::GetClass(), "CDropDownListWidgetBase");
    if (Platform::Controls::CPopUpButton* popUp = PopUpOf(GetNativeHandle()))
    {
        // In pop-up mode the button shows the chosen item; a pull-down button would keep using its
        // first item as the title.
        popUp->SetPullsDown(false);
        // Otherwise the menu would decide by itself which items are enabled, depending on whether
        // a target answers their action.
        popUp->SetAutoenablesItems(false);
        popUp->SetAction(RegisterSelector("onAction:"));
        popUp->SetTarget(m_ActionTarget);
    }
    return opened;
}

void CDropDownListWidgetBase::OnAction()
{
    // The view changes its selection before it sends the action, so this reads the new choice.
    OnItemChosen(GetSelectedItem());
}

void CDropDownListWidgetBase::OnItemChosen(int index)
{
    // Selecting from code sends no action, so this does not lead back into OnAction.
    SelectItem(index);
    // The handler is fetched again for each call, so it may change or become null in between.
    // Choosing the third item gives OnSelectionStart, OnItemSelected(2), OnSelectionEnd.
    if (IDropDownListEventsHandler* handler = GetListEventsHandler())
        handler->OnSelectionStart();
    if (IDropDownListEventsHandler* handler = GetListEventsHandler())
        handler->OnItemSelected(index);
    if (IDropDownListEventsHandler* handler = GetListEventsHandler())
        handler->OnSelectionEnd();
}

} // namespace Orvex::GUI::Widgets
