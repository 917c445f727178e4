#include "Platform/Menus/PopUpMenuCell.h"

#include "Platform/Objects/ModalScript.h"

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
        item = menu != nullptr ? menu->GetItemAtIndex(index) : nullptr;
        if (item == nullptr)
            return nullptr;
        menu = item->GetSubmenu();
    }
    if (item == nullptr || item->GetSubmenu() != nullptr || item->IsSeparator() || !item->IsEnabled())
        return nullptr;
    return item;
}

} // namespace

Class CPopUpMenuCell::GetClass()
{
    static const Class cls = CreateDesktopClass(CObject::GetRootClass(), "NSPopUpButtonCell", &Construct);
    return cls;
}

CObject* CPopUpMenuCell::Construct()
{
    return new CPopUpMenuCell();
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
    const std::vector<int> path = CScript::GetInstance()
                                      .Show(SShownPopUpMenu{DescribeMenu(*m_Menu), frame, view})
                                      .value_or(std::vector<int>());
    Retain(this);
    CMenu* menu = static_cast<CMenu*>(Retain(m_Menu));
    if (CMenuItem* chosen = FindChoice(menu, path))
    {
        Retain(chosen);
        if (path.size() == 1)
            m_Selected = path.front();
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

std::vector<SShownPopUpMenu> CPopUpMenuCell::TakeShownMenus()
{
    return CScript::GetInstance().TakeShown();
}

} // namespace Platform::Menus
