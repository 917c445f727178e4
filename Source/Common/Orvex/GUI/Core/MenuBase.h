#pragma once

#include "Orvex/Core/Command.h"
#include "Orvex/Core/Ownership.h"
#include "Orvex/GUI/Core/Menu.h"
#include "Platform/Objects/Runtime.h"

#include <memory>
#include <vector>

namespace Orvex::GUI {

/// A menu over a native menu whose items report the chosen index to
/// OnItemSelected, synchronously, on the GUI thread. Native items are
/// enabled and disabled only by the program: an action item follows its
/// action's enabled state.
/// Thread: the GUI thread. Real-time safe: no.
/// Ownership: the native menu and the item target; actions and submenus
/// added with `owned`; the others must outlive the menu.
class CMenuBase : public virtual IMenu
{
public:
    explicit CMenuBase(const char* title);
    CMenuBase(const CMenuBase&) = delete;
    CMenuBase& operator=(const CMenuBase&) = delete;
    /// Releases the items (not recursively), then the native menu.
    ~CMenuBase() override;

    const char* GetTitle() override;
    void AddItem(DataModel::Objects::IConstAction* action, bool owned) override;
    void AddItem(const char* text) override;
    void AddSeparator() override;
    void AddSubMenu(IMenu* menu, bool owned) override;
    void ReleaseItems(bool recursive) override;
    void SetItemChecked(int index, bool checked) override;
    void* GetNativeHandle() override { return m_NativeMenu; }

    /// The action of the item at `index` as a command; null for an index
    /// outside the menu or an item without action.
    Core::ICommand* GetItemAction(int index);

protected:
    /// An item was chosen.
    virtual void OnItemSelected(int index) = 0;

private:
    class CItemData;

    Platform::Objects::id m_NativeMenu;
    Core::TArgCommand<CMenuBase, int> m_SelectionCommand;
    Platform::Objects::id m_ItemTarget;
    std::vector<std::unique_ptr<CItemData>> m_Items; // null for texts and separators
};

/// A titled menu, used as a submenu: a chosen item runs its action.
class CMenu : public CMenuBase
{
public:
    explicit CMenu(const char* title) : CMenuBase(title) {}

protected:
    void OnItemSelected(int index) override;
};

} // namespace Orvex::GUI
