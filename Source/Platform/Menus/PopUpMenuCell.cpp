/*
 * Shows a cell's menu as a modal pop-up and carries out the choice made in it. A click first
 * records the menu in a process-wide script and takes a queued answer; the tracker asks the person
 * only when none was queued and a display exists. Either way the answer is a path of item indexes,
 * resolved against the menu before the item's action runs. The cell keeps a menu at all times, an
 * empty one if need be, so clicks and selection use it without a null check.
 */
#include "Platform/Menus/PopUpMenuCell.h"

#include "Platform/Menus/MenuTracker.h"
#include "Platform/Objects/DesktopClassFactory.h"
#include "Platform/Objects/ModalScript.h"
#include "Platform/Presenter/Presenter.h"
#include "Platform/Views/View.h"
#include "Platform/Windows/Window.h"

namespace Platform::Menus {

using namespace Objects;

namespace {

using CScript = TModalScript<std::vector<int>, SShownPopUpMenu>;

// The item a path leads to when it can be chosen; null otherwise.
CMenuItem* FindChoice(CMenu* menu, const std::vector<int>& path)
{
    CMenuItem* item = nullptr;
    for (const int index : path)
    {
        // For the path {2, 0} this takes item 2 of the menu, then item 0 of its submenu; an index
        // past the last submenu meets a null menu and ends the search.
        item = menu != nullptr ? menu->GetItemAtIndex(index) : nullptr;
        if (item == nullptr)
            return nullptr;
        menu = item->GetSubmenu();
    }
    if (item == nullptr || item->GetSubmenu() != nullptr || item->IsSeparator() || !item->IsEnabled())
        return nullptr;
    return item;
}

// `frame` of `view` on the screen; taken as a screen rectangle already when
// the view is none or shows in no window.
SRect FrameOnScreen(const SRect& frame, id view)
{
    if (!IsKindOfClass(view, Views::CView::GetClass()))
        return frame;
    auto* shown = static_cast<Views::CView*>(view);
    id window = shown->GetWindow();
    if (!IsKindOfClass(window, Windows::CWindow::GetClass()))
        return frame;
    const SRect base = shown->ConvertRectToView(frame, nullptr);
    return SRect{static_cast<Windows::CWindow*>(window)->ConvertBaseToScreen(base.origin), base.size};
}

} // namespace

Class CPopUpMenuCell::GetClass()
{
    static const Class cls =
        CDesktopClassFactory::Create<CPopUpMenuCell>(CObject::GetRootClass(), "NSPopUpButtonCell");
    return cls;
}

CPopUpMenuCell* CPopUpMenuCell::Create(const char*, bool)
{
    CPopUpMenuCell* cell = static_cast<CPopUpMenuCell*>(CreateInstance(GetClass()));
    cell->m_Menu = CMenu::Create("");
    return cell;
}

CPopUpMenuCell::~CPopUpMenuCell()
{
    Release(m_Menu);
}

void CPopUpMenuCell::SetMenu(CMenu* menu)
{
    // Retained before the old menu is released, so that setting the menu the cell already holds
    // cannot free it.
    CMenu* kept = menu != nullptr ? static_cast<CMenu*>(Retain(menu)) : CMenu::Create("");
    Release(m_Menu);
    m_Menu = kept;
    m_Selected = -1;
}

void CPopUpMenuCell::SelectItemAtIndex(int index)
{
    m_Selected = m_Menu->GetItemAtIndex(index) != nullptr ? index : -1;
}

void CPopUpMenuCell::PerformClickWithFrame(const SRect& frame, id view)
{
    // The action may release the cell or replace its menu; these two references keep both alive
    // until the end.
    Retain(this);
    CMenu* menu = static_cast<CMenu*>(Retain(m_Menu));
    std::optional<std::vector<int>> path =
        CScript::GetInstance().Show(SShownPopUpMenu{DescribeMenu(*menu), frame, view});
    // A queued empty path is still an answer, a dismissal, and does not bring up the tracker.
    if (!path && Presenter::CPresenter::GetShared() != nullptr)
        path = CMenuTracker(*menu).Track(FrameOnScreen(frame, view));
    if (CMenuItem* chosen = path ? FindChoice(menu, *path) : nullptr)
    {
        Retain(chosen);
        // An index fits only the top level of the menu the cell still has. It is stored before the
        // action runs, so the action sees the new selection.
        if (path->size() == 1 && menu == m_Menu)
            m_Selected = path->front();
        chosen->Perform();
        Release(chosen);
    }
    Release(menu);
    Release(this);
}

void CPopUpMenuCell::QueueChoice(std::vector<int> path)
{
    CScript::GetInstance().Queue(std::move(path));
}

std::size_t CPopUpMenuCell::CountQueuedChoices()
{
    return CScript::GetInstance().CountQueued();
}

std::vector<SShownPopUpMenu> CPopUpMenuCell::TakeShownMenus()
{
    return CScript::GetInstance().TakeShown();
}

} // namespace Platform::Menus
