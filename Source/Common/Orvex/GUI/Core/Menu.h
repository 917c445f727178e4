#pragma once

namespace Orvex::DataModel::Objects {
class IConstAction;
}

namespace Orvex::GUI {

/// A menu of items that run data-model actions, plain texts, separators and
/// submenus, in the order they were added. Item indices count every item,
/// separators included.
/// Thread: the GUI thread. Real-time safe: no.
/// Ownership: actions and submenus added with `owned` belong to the menu.
class IMenu
{
public:
    /// Valid until the next call.
    virtual const char* GetTitle() = 0;
    /// An item named after the action, enabled while the action is, running
    /// it when chosen. `action` must not be null.
    virtual void AddItem(DataModel::Objects::IConstAction* action, bool owned) = 0;
    /// A plain text item that runs nothing.
    virtual void AddItem(const char* text) = 0;
    virtual void AddSeparator() = 0;
    /// An item titled after the submenu that opens it.
    virtual void AddSubMenu(IMenu* menu, bool owned) = 0;
    /// Lets go of every item's action and submenu (deleting the owned ones);
    /// `recursive` first does the same in the submenus. The items stay shown.
    virtual void ReleaseItems(bool recursive) = 0;
    /// Nothing for an index outside the menu.
    virtual void SetItemChecked(int index, bool checked) = 0;
    /// The native menu.
    virtual void* GetNativeHandle() = 0;
    virtual ~IMenu() = default;
};

} // namespace Orvex::GUI
