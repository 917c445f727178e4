#pragma once

#include "Platform/Views/View.h"

#include <vector>

namespace Platform::Controls {

class CTabViewItem;

/// A set of pages under labelled tabs ("NSTabView"). The selected item's view
/// fills a plain view that covers the content area below the tabs, so that
/// the page's own origin is the content area's corner; the other items' views
/// are out of the view tree. A selection, by the user (a press on a tab, ClickTab) or by
/// a Select... call, sends the delegate "tabView:didSelectTabViewItem:" with
/// the tab view and the item.
///
/// Drawn plainly: the tabs side by side with their labels, the selected one
/// joined to a framed content area.
///
/// Thread: the GUI thread. Real-time safe: no.
/// Ownership: as every view; the tab view holds its items, not its delegate.
class CTabView : public Views::CView
{
public:
    /// The height of the row of tabs, in pixels.
    static constexpr float TabHeight = 24.0f;

    /// The class "NSTabView".
    static Objects::Class GetClass();
    static CTabView* Create(const Objects::SRect& frame);

    Objects::id GetDelegate() const { return m_Delegate; }
    void SetDelegate(Objects::id delegate) { m_Delegate = delegate; }

    /// Appends an item (nothing for null or an item of a tab view); the tab
    /// view holds it. The selection does not change.
    void AddTabViewItem(CTabViewItem* item);
    /// Takes an item out; when it was selected the first item left, if any,
    /// becomes selected.
    void RemoveTabViewItem(CTabViewItem* item);
    int GetNumberOfTabViewItems() const { return static_cast<int>(m_Items.size()); }
    /// Null outside the list.
    CTabViewItem* GetTabViewItemAtIndex(int index) const;
    /// -1 for an item that the tab view does not hold.
    int IndexOfTabViewItem(CTabViewItem* item) const;
    /// Null while none is selected.
    CTabViewItem* GetSelectedTabViewItem() const { return m_Selected; }
    /// Nothing for null or an item of another tab view.
    void SelectTabViewItem(CTabViewItem* item);
    /// Nothing for an index outside the list.
    void SelectTabViewItemAtIndex(int index);

    /// The user's press on the tab of an item.
    void ClickTab(int index) { SelectTabViewItemAtIndex(index); }

    /// The area under the tabs where the selected item's view shows.
    Objects::SRect GetContentRect() const;

protected:
    CTabView() = default;
    ~CTabView() override;

private:
    friend struct STabViewMethods;
    friend class Objects::CDesktopClassFactory;
    void ShowSelectedView();
    /// The view that holds the selected page, made with the first use.
    Views::CView* GetContentBox();
    void Draw();
    /// The tab under a point of the view, -1 for none.
    int TabAt(Objects::SPoint point);

    std::vector<CTabViewItem*> m_Items;
    CTabViewItem* m_Selected = nullptr;
    Objects::id m_Delegate = nullptr;
    Views::CView* m_ContentBox = nullptr; // a subview, held by the tab view
    std::vector<float> m_TabRights;       // where each tab ends, from the last drawing
};

} // namespace Platform::Controls
