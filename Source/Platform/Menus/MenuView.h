#pragma once

#include "Platform/Menus/Menu.h"
#include "Platform/Objects/Geometry.h"
#include "Platform/Views/View.h"

namespace Platform::Menus {

struct SMenuViewMethods;

/// The view that shows the items of one menu on screen, as a pop-up menu
/// window's content: a framed column of rows, one per item, in the order of
/// the menu. A row shows the item's title in the user-interface font, a
/// check mark when the item is on, an arrow when it opens a submenu, its text
/// greyed when it is disabled; a separator is a thin line in a lower row. The
/// highlighted row is filled with the accent colour.
///
/// The view is flipped: rows go downwards from its top-left corner. Its size
/// follows the menu's items as they are when it is made.
///
/// Thread: the GUI thread. Real-time safe: no.
/// Ownership: reference counted, as every view; the view holds its menu.
class CMenuView : public Views::CView
{
public:
    /// Rows of items and of separators, and the empty band above the first
    /// row and below the last, in pixels.
    static constexpr float ItemHeight = 20.0f;
    static constexpr float SeparatorHeight = 9.0f;
    static constexpr float VerticalInset = 4.0f;

    /// The class of the views that show menus.
    static Objects::Class GetClass();
    /// A new view of `menu`'s items, sized to them, at the origin; nothing
    /// highlighted.
    static CMenuView* Create(CMenu* menu);
    /// The size a view of `menu`'s items takes.
    static Objects::SSize GetSizeForMenu(const CMenu& menu);

    CMenu* GetMenu() const { return m_Menu; }
    /// The index of the item whose row holds `point` (the view's own
    /// coordinates); -1 in the bands above and below the rows and outside.
    int GetItemIndexAtPoint(Objects::SPoint point) const;
    /// The row of the item at `index` in the view's own coordinates; empty
    /// for an index outside the menu.
    Objects::SRect GetItemRect(int index) const;

    /// -1 for none.
    int GetHighlightedIndex() const { return m_Highlighted; }
    /// Highlights the row of `index` (none for an index outside the menu) and
    /// marks the view for drawing when that changes the view.
    void SetHighlightedIndex(int index);

private:
    friend struct SMenuViewMethods;
    CMenuView() = default;
    ~CMenuView() override;
    friend class Objects::CDesktopClassFactory;
    void Draw();

    CMenu* m_Menu = nullptr;
    int m_Highlighted = -1;
};

} // namespace Platform::Menus
