/*
 * Keeps an ordered list of counted items under a title and turns it into a plain description. The
 * menu takes one reference for each entry and gives it back in its destructor, so an item added
 * twice is held twice. The item pointers it hands out are borrowed.
 */
#include "Platform/Menus/Menu.h"

#include "Platform/Objects/DesktopClassFactory.h"

namespace Platform::Menus {

using namespace Objects;

Class CMenu::GetClass()
{
    static const Class cls = CDesktopClassFactory::Create<CMenu>(CObject::GetRootClass(), "NSMenu");
    return cls;
}

CMenu* CMenu::Create(const char* title)
{
    CMenu* menu = static_cast<CMenu*>(CreateInstance(GetClass()));
    menu->SetTitle(title);
    return menu;
}

CMenu::~CMenu()
{
    for (CMenuItem* item : m_Items)
        Release(item);
    Release(m_Title);
}

void CMenu::SetTitle(const char* title)
{
    Release(m_Title);
    m_Title = CString::Create(title != nullptr ? title : "");
}

void CMenu::AddItem(CMenuItem* item)
{
    if (item == nullptr)
        return;
    Retain(item);
    m_Items.push_back(item);
}

CMenuItem* CMenu::AddItemWithTitle(const char* title, SEL action)
{
    CMenuItem* item = CMenuItem::Create(title, action);
    AddItem(item);
    // Gives back the reference from Create; the one AddItem took keeps the returned item alive
    // while the menu holds it.
    Release(item);
    return item;
}

void CMenu::SetSubmenuForItem(CMenu* submenu, CMenuItem* item)
{
    // AddItem refuses null, so a null item is not found and never dereferenced here.
    if (IndexOfItem(item) >= 0)
        item->SetSubmenu(submenu);
}

CMenuItem* CMenu::GetItemAtIndex(int index) const
{
    if (index < 0 || index >= GetNumberOfItems())
        return nullptr;
    return m_Items[static_cast<std::size_t>(index)];
}

int CMenu::IndexOfItem(const CMenuItem* item) const
{
    for (std::size_t index = 0; index < m_Items.size(); ++index)
        if (m_Items[index] == item)
            return static_cast<int>(index);
    return -1;
}

// Titles are copied into strings, so the result can outlive the menu. The recursion ends at items
// without a submenu.
std::vector<SShownMenuItem> DescribeMenu(const CMenu& menu)
{
    std::vector<SShownMenuItem> items;
    for (int index = 0; index < menu.GetNumberOfItems(); ++index)
    {
        const CMenuItem* item = menu.GetItemAtIndex(index);
        items.push_back(SShownMenuItem{
            item->GetTitle(), item->IsEnabled(), item->GetState() == OnState, item->IsSeparator(),
            item->GetSubmenu() != nullptr ? DescribeMenu(*item->GetSubmenu()) : std::vector<SShownMenuItem>()});
    }
    return items;
}

} // namespace Platform::Menus
