/*
 * Builds menu items, holds their title and submenu, and sends their action. Both creating
 * functions return one reference that the caller must release. The target is kept without a
 * reference, so it must live as long as the item may be performed.
 */
#include "Platform/Menus/MenuItem.h"

#include "Platform/Menus/Menu.h"
#include "Platform/Objects/DesktopClassFactory.h"
#include "Platform/Objects/Message.h"

namespace Platform::Menus {

using namespace Objects;

Class CMenuItem::GetClass()
{
    static const Class cls = CDesktopClassFactory::Create<CMenuItem>(CObject::GetRootClass(), "NSMenuItem");
    return cls;
}

CMenuItem* CMenuItem::Create(const char* title, SEL action)
{
    CMenuItem* item = static_cast<CMenuItem*>(CreateInstance(GetClass()));
    item->m_Title = CString::Create(title != nullptr ? title : "");
    item->m_Action = action;
    return item;
}

CMenuItem* CMenuItem::CreateSeparator()
{
    CMenuItem* item = Create("", nullptr);
    item->m_Separator = true;
    return item;
}

CMenuItem::~CMenuItem()
{
    Release(m_Submenu);
    Release(m_Title);
}

void CMenuItem::SetSubmenu(CMenu* submenu)
{
    // Retained before the release, so that setting the submenu the item already has does not
    // destroy it in between.
    Retain(submenu);
    Release(m_Submenu);
    m_Submenu = submenu;
}

void CMenuItem::Perform()
{
    if (!m_Enabled || m_Separator || m_Action == nullptr)
        return;
    Send<void(id)>(m_Target, m_Action, this);
}

} // namespace Platform::Menus
