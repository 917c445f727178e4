/*
 * Keeps a native menu and a parallel list of item data, where each Add method appends one native
 * item and one list entry, null for texts and separators. A choice comes from the item target
 * through m_SelectionCommand to OnItemSelected as an index; CMenu looks up the action there and
 * runs it. Enabled states travel the other way, from the action's event through the item data to
 * the native item.
 */
#include "Orvex/GUI/Core/MenuBase.h"

#include "Orvex/DataModel/Objects/Action.h"
#include "Orvex/GUI/Core/Private/AutoreleasePool.h"
#include "Orvex/GUI/Core/Private/OSXMenuItemTarget.h"
#include "Platform/Menus/Menu.h"

namespace Orvex::GUI {

using namespace Platform::Objects;
using DataModel::Objects::IConstAction;
using Platform::Menus::CMenuItem;
using NativeMenu = Platform::Menus::CMenu;

namespace {

constexpr const char* ItemSelectedSelector = "menuItemSelected:";

// Answers null for an object of another class, so a submenu whose handle is no native menu is
// attached as null.
NativeMenu* AsMenu(id menu)
{
    return IsKindOfClass(menu, NativeMenu::GetClass()) ? static_cast<NativeMenu*>(menu) : nullptr;
}

} // namespace

// What the menu keeps of an action item or a submenu item.
class CMenuBase::CItemData
{
public:
    CItemData(IConstAction* action, bool actionOwned, IMenu* subMenu, bool subMenuOwned, int index, CMenuBase& menu)
        : m_Action(action,
                   actionOwned ? Core::TOwnership<IConstAction>::Owned : Core::TOwnership<IConstAction>::Borrowed),
          m_SubMenu(subMenu, subMenuOwned ? Core::TOwnership<IMenu>::Owned : Core::TOwnership<IMenu>::Borrowed),
          m_EnableCommand(this, &CItemData::OnActionEnableChanged), m_Index(index), m_Menu(&menu)
    {
        // Submenu items come with a null action and do not listen.
        if (action != nullptr)
            action->GetEnableChangedEventProvider().AddListener(&m_EnableCommand);
    }
    // The action is given the address of m_EnableCommand, and the command points back to this
    // object, so the object must stay where it was made. The list holds it by pointer, so a
    // growing vector does not move it.
    CItemData(const CItemData&) = delete;
    CItemData& operator=(const CItemData&) = delete;
    ~CItemData()
    {
        // Must run before the members go: the command would otherwise be destroyed while still
        // registered, and an owned action dies with m_Action.
        if (m_Action.Get() != nullptr)
            m_Action.Get()->GetEnableChangedEventProvider().RemoveListener(&m_EnableCommand);
    }

    IConstAction* GetAction() const { return m_Action.Get(); }
    IMenu* GetSubMenu() const { return m_SubMenu.Get(); }

    void OnActionEnableChanged()
    {
        // The action cannot be null here, since an item without one never registered the command.
        if (CMenuItem* item = AsMenu(m_Menu->m_NativeMenu)->GetItemAtIndex(m_Index))
            item->SetEnabled(m_Action.Get()->IsEnabled());
    }

private:
    // Destroyed in reverse: the command, the submenu, then the action.
    Core::TOwnership<IConstAction> m_Action;
    Core::TOwnership<IMenu> m_SubMenu;
    Core::TCommand<CItemData> m_EnableCommand;
    int m_Index;
    CMenuBase* m_Menu;
};

CMenuBase::CMenuBase(const char* title)
    : m_NativeMenu(NativeMenu::Create(title)), m_SelectionCommand(this, &CMenuBase::OnItemSelected),
      m_ItemTarget(OSXGUIUtils::CreateMenuItemTarget(&m_SelectionCommand, m_NativeMenu))
{
    // With automatic enabling the platform would decide the enabled state itself and override
    // SetEnabled.
    AsMenu(m_NativeMenu)->SetAutoenablesItems(false);
}

CMenuBase::~CMenuBase()
{
    // Unhooks the items from their actions while the native menu is still there, since an enable
    // event reaches into it.
    ReleaseItems(false);
    Release(m_NativeMenu);
    Release(m_ItemTarget);
}

const char* CMenuBase::GetTitle()
{
    return AsMenu(m_NativeMenu)->GetTitle();
}

void CMenuBase::AddItem(IConstAction* action, bool owned)
{
    OSXGUIUtils::CAutoreleasePool pool;
    NativeMenu* menu = AsMenu(m_NativeMenu);
    CMenuItem* item = menu->AddItemWithTitle(action->GetInfo().GetName(), RegisterSelector(ItemSelectedSelector));
    item->SetTarget(m_ItemTarget);
    // Taken before the append, so it is the position of the new entry: with two items in the list
    // it is 2.
    const int index = static_cast<int>(m_Items.size());
    m_Items.push_back(std::make_unique<CItemData>(action, owned, nullptr, false, index, *this));
    item->SetEnabled(action->IsEnabled());
}

void CMenuBase::AddItem(const char* text)
{
    OSXGUIUtils::CAutoreleasePool pool;
    CMenuItem* item = AsMenu(m_NativeMenu)->AddItemWithTitle(text, RegisterSelector(ItemSelectedSelector));
    item->SetTarget(m_ItemTarget);
    m_Items.push_back(nullptr);
}

void CMenuBase::AddSeparator()
{
    CMenuItem* separator = CMenuItem::CreateSeparator();
    AsMenu(m_NativeMenu)->AddItem(separator);
    // The menu holds its own reference to the separator, so the one from its creation is given up.
    Release(separator);
    m_Items.push_back(nullptr);
}

void CMenuBase::AddSubMenu(IMenu* menu, bool owned)
{
    OSXGUIUtils::CAutoreleasePool pool;
    NativeMenu* native = AsMenu(m_NativeMenu);
    CMenuItem* item = native->AddItemWithTitle(menu->GetTitle(), nullptr);
    native->SetSubmenuForItem(AsMenu(static_cast<id>(menu->GetNativeHandle())), item);
    const int index = static_cast<int>(m_Items.size());
    m_Items.push_back(std::make_unique<CItemData>(nullptr, false, menu, owned, index, *this));
}

void CMenuBase::ReleaseItems(bool recursive)
{
    std::vector<std::unique_ptr<CItemData>> items;
    // Emptying the list first makes GetItemAction answer null for every index while the old
    // entries are being destroyed.
    items.swap(m_Items);
    for (std::unique_ptr<CItemData>& item : items)
        if (item != nullptr && recursive && item->GetSubMenu() != nullptr)
            item->GetSubMenu()->ReleaseItems(true);
}

void CMenuBase::SetItemChecked(int index, bool checked)
{
    if (CMenuItem* item = AsMenu(m_NativeMenu)->GetItemAtIndex(index))
        item->SetState(checked ? Platform::Menus::OnState : Platform::Menus::OffState);
}

Core::ICommand* CMenuBase::GetItemAction(int index)
{
    if (index < 0 || index >= static_cast<int>(m_Items.size()) ||
        m_Items[static_cast<std::size_t>(index)] == nullptr)
        return nullptr;
    return m_Items[static_cast<std::size_t>(index)]->GetAction();
}

void CMenu::OnItemSelected(int index)
{
    // Choosing a plain text also arrives here, as those items share the target; it has no action,
    // so nothing runs.
    if (Core::ICommand* action = GetItemAction(index))
        action->Execute();
}

} // namespace Orvex::GUI
