#pragma once

#include "Platform/Menus/Menu.h"
#include "Platform/Objects/Geometry.h"
#include "Platform/Objects/Object.h"

#include <cstddef>
#include <vector>

namespace Platform::Menus {

/// One pop-up menu as it was shown: its items and where (the rectangle given,
/// in the coordinates of the view given).
struct SShownPopUpMenu
{
    std::vector<SShownMenuItem> items;
    Objects::SRect frame;
    Objects::id view; // compare only: the view may be gone
};

/// The cell of a pop-up button ("NSPopUpButtonCell"), used on its own to
/// show a menu at a place and track it modally.
///
/// Headless, nobody moves a mouse through the menu: each tracking is recorded
/// and answered from the choices tests queued (dismissed when none is
/// queued). A choice is a path of item indexes, one per level, through
/// submenus; a path to an enabled item without submenu chooses it and sends
/// its action to its target before tracking returns; any other path (an
/// index outside a menu, a separator, a disabled item, a submenu opener)
/// dismisses the menu.
///
/// On a display (Presenter/Presenter.h), a tracking with no choice queued
/// shows the menu to the person, who chooses from it (MenuTracker.h); it is
/// recorded all the same, and the chosen item's action goes out as above.
///
/// Thread: the GUI thread (the script and the record take a lock).
/// Real-time safe: no.
/// Ownership: reference counted; the cell holds its menu.
class CPopUpMenuCell : public Objects::CObject
{
public:
    /// The class "NSPopUpButtonCell".
    static Objects::Class GetClass();
    /// A new cell with an empty menu; `pullsDown` is kept only.
    static CPopUpMenuCell* Create(const char* title, bool pullsDown);

    void SetAltersStateOfSelectedItem(bool alters) { m_AltersState = alters; }
    void SetAutoenablesItems(bool autoenables) { m_Autoenables = autoenables; }
    /// Keeps a reference; null sets an empty menu.
    void SetMenu(CMenu* menu);
    CMenu* GetMenu() const { return m_Menu; }
    /// The item shown as selected; −1 for none (outside the menu).
    void SelectItemAtIndex(int index);
    int GetIndexOfSelectedItem() const { return m_Selected; }

    /// Shows the menu at `frame` of `view` and tracks it until an item is
    /// chosen or the menu is dismissed. A chosen item of the cell's own menu
    /// becomes the selected item. On a display the menu's top-left corner
    /// is the frame's; a frame of no view, or of a view in no window, is a
    /// screen rectangle.
    void PerformClickWithFrame(const Objects::SRect& frame, Objects::id view);

    /// Tests: the choice of the next tracking that has none queued before it.
    static void QueueChoice(std::vector<int> path);
    /// The choices queued that no tracking has taken yet.
    static std::size_t CountQueuedChoices();
    /// The menus tracked since the last call, oldest first.
    static std::vector<SShownPopUpMenu> TakeShownMenus();

private:
    CPopUpMenuCell() = default;
    ~CPopUpMenuCell() override;
    friend class Objects::CDesktopClassFactory;

    CMenu* m_Menu = nullptr;
    int m_Selected = -1;
    bool m_AltersState = true;
    bool m_Autoenables = true;
};

} // namespace Platform::Menus
