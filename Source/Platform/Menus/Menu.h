#pragma once

#include "Platform/Menus/MenuItem.h"
#include "Platform/Objects/Object.h"
#include "Platform/Objects/String.h"

#include <string>
#include <vector>

namespace Platform::Menus {

/// A menu ("NSMenu"): a title and an ordered list of items.
/// Thread: the GUI thread. Real-time safe: no.
/// Ownership: reference counted; the menu holds its items and its title.
class CMenu : public Objects::CObject
{
public:
    /// The class "NSMenu".
    static Objects::Class GetClass();
    /// A new menu without items; a null title is empty.
    static CMenu* Create(const char* title);

    const char* GetTitle() const { return m_Title->GetUTF8String(); }
    /// Null sets an empty title.
    void SetTitle(const char* title);
    /// Whether the desktop would enable items by itself; kept, not applied
    /// (items keep the states they are given).
    void SetAutoenablesItems(bool autoenables) { m_Autoenables = autoenables; }
    bool GetAutoenablesItems() const { return m_Autoenables; }

    /// Appends an item and keeps a reference to it; nothing for null.
    void AddItem(CMenuItem* item);
    /// Appends a new item; returns it (the menu holds it).
    CMenuItem* AddItemWithTitle(const char* title, Objects::SEL action);
    /// Makes `item` (of this menu) open `submenu`.
    void SetSubmenuForItem(CMenu* submenu, CMenuItem* item);

    int GetNumberOfItems() const { return static_cast<int>(m_Items.size()); }
    /// Null for an index outside the menu.
    CMenuItem* GetItemAtIndex(int index) const;
    /// −1 when the item is not in the menu.
    int IndexOfItem(const CMenuItem* item) const;

private:
    CMenu() = default;
    ~CMenu() override;
    friend class Objects::CDesktopClassFactory;

    Objects::CString* m_Title = nullptr;
    std::vector<CMenuItem*> m_Items;
    bool m_Autoenables = true;
};

/// One item of a menu as it was shown.
struct SShownMenuItem
{
    std::string title;
    bool enabled;
    bool checked;
    bool separator;
    std::vector<SShownMenuItem> submenu;
};

/// The items of a menu as they are now, submenus included.
std::vector<SShownMenuItem> DescribeMenu(const CMenu& menu);

} // namespace Platform::Menus
