#pragma once

#include "Platform/Menus/Menu.h"
#include "Platform/Objects/Geometry.h"
#include "Platform/Presenter/ScreenInput.h"

#include <cstddef>
#include <string>
#include <vector>

namespace Platform::Windows {
class CWindow;
}

namespace Platform::Menus {

class CMenuView;

/// A pop-up menu that a person uses on the display (Presenter/Presenter.h):
/// each open menu, the first and the submenus opened from it, is a
/// borderless window at `PopUpMenuWindowLevel` showing a `CMenuView`.
///
/// While it tracks, the menu takes every press, release, move and key of the
/// display (the pointer is grabbed on the first menu's window): moving
/// highlights the enabled item under the pointer, and landing on the opener
/// of a submenu opens that submenu at the right of its menu (at the left when
/// the screen ends there), closing the one a sibling opened. Releasing the
/// button on an enabled item without submenu chooses it. A press outside
/// every menu window dismisses the menu (its release is taken too), so does
/// Escape. Up and Down move the highlight over the enabled items of the
/// innermost menu with one, Right opens the highlighted submenu and Left
/// closes the innermost, Return chooses the highlighted item.
///
/// The menu usually opens on a press that is still held: a release away from
/// where that press was chooses the item under it (press, drag, release) or
/// dismisses the menu outside every menu window; a release where it was keeps
/// the menu open for a click.
///
/// Thread: the GUI thread. Real-time safe: no.
/// Ownership: the tracker holds the menu, its windows and their views while
/// it tracks; the chosen item is left to the caller.
class CMenuTracker
{
public:
    /// How far, in pixels, a release may land from the press that opened the
    /// menu and still count as the end of that click.
    static constexpr float ClickSlop = 4.0f;

    explicit CMenuTracker(CMenu& menu);
    ~CMenuTracker();
    CMenuTracker(const CMenuTracker&) = delete;
    CMenuTracker& operator=(const CMenuTracker&) = delete;

    /// Shows the menu with its top-left corner at the top-left corner of
    /// `screenFrame` (screen coordinates: bottom-left origin, y upwards), kept
    /// on the main screen, and runs the thread's run loop (timers keep firing)
    /// until an item is chosen or the menu is dismissed; every menu window is
    /// closed then. Answers the path of item indexes to the chosen item, one
    /// per menu from the first; empty when the menu was dismissed or has no
    /// items, or without a display.
    std::vector<int> Track(const Objects::SRect& screenFrame);

private:
    struct SLevel
    {
        Windows::CWindow* window;
        CMenuView* view;
        int opener; // the item of the menu before that opened this one
    };

    void Open(CMenu* menu, const Objects::SRect& contentRect, int opener);
    void CloseFrom(std::size_t first);
    void Handle(const Presenter::SScreenInput& input, Objects::SPoint location);
    bool Locate(Objects::SPoint location, std::size_t& level, int& item) const;
    void Hover(Objects::SPoint location);
    void OpenSubmenu(std::size_t level, int item);
    void Press(Objects::SPoint location);
    void ReleaseButton(Objects::SPoint location);
    void Key(const std::string& characters);
    /// The innermost menu with a highlighted item; the first without any.
    std::size_t GetActiveLevel() const;
    /// Highlights the next enabled item of the menu at `level` after (`step`
    /// 1) or before (-1) the highlighted one, from the first or last item when
    /// none is; nothing at the end.
    void HighlightNext(std::size_t level, int step);
    void ChooseIfLeaf(std::size_t level, int item);
    void Dismiss();
    void Redraw();

    CMenu* m_Menu;
    std::vector<SLevel> m_Levels;
    std::vector<int> m_Chosen;
    Objects::SPoint m_OpeningPlace{0.0f, 0.0f};
    bool m_AwaitingOpeningRelease = true;
    bool m_SwallowingRelease = false;
    bool m_Grabbed = false;
    bool m_Done = false;
};

} // namespace Platform::Menus
