/*
 * Shows a menu by clicking a temporary pop-up cell in code and returns the chosen index.
 * OnItemSelected has to run before PerformClickWithFrame returns, since Show reads m_ChosenIndex
 * right after it.
 */
#include "Orvex/GUI/Core/PopupMenu.h"

#include "Orvex/GUI/Core/PlatformUtils.h"
#include "Orvex/GUI/Core/Private/OSXCoordinates.h"
#include "Orvex/GUI/Core/Widget.h"
#include "Platform/Menus/Menu.h"
#include "Platform/Menus/PopUpMenuCell.h"

namespace Orvex::GUI {

using namespace Platform::Objects;
using Platform::Menus::CPopUpMenuCell;

int CPopupMenu::Show(IWidget& parent, const Core::C2DPoint& point)
{
    // Clears the previous choice, so closing the menu without choosing returns -1.
    m_ChosenIndex = -1;
    void* view = parent.GetNativeHandle();
    Core::C2DPoint local = point;
    ScreenToNativeView(view, local);
    const SRect frame = OSXGUIUtils::RectToView(static_cast<id>(view), Core::C2DRectangle(local.x, local.y, 10, 10));
    CPopUpMenuCell* cell = CPopUpMenuCell::Create("", false);
    cell->SetAltersStateOfSelectedItem(false);
    cell->SetAutoenablesItems(false);
    cell->SetMenu(static_cast<Platform::Menus::CMenu*>(GetNativeHandle()));
    cell->SelectItemAtIndex(0);
    cell->PerformClickWithFrame(frame, static_cast<id>(view));
    Release(cell);
    return m_ChosenIndex;
}

void CPopupMenu::OnItemSelected(int index)
{
    if (Core::ICommand* action = GetItemAction(index))
        action->Execute();
    const auto* menu = static_cast<const Platform::Menus::CMenu*>(GetNativeHandle());
    // Looked up after the action has run: if the action leaves no item at this index, Show returns
    // -1.
    m_ChosenIndex = menu->GetItemAtIndex(index) != nullptr ? index : -1;
}

} // namespace Orvex::GUI
