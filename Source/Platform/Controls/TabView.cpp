/*
 * Keeps a list of retained items, draws a tab for each and puts the selected item's view into one
 * shared content box. A press runs from the mouse method through TabAt and ClickTab to
 * SelectTabViewItem, the same path that calls from code take. Hit testing depends on drawing: Draw
 * records where each tab ends, and TabAt reads those edges. Tabs are drawn in coordinates that
 * count down from the top, while the content rectangle and mouse points count up from the bottom.
 */
#include "Platform/Controls/TabView.h"

#include "Platform/Controls/AsInstance.h"
#include "Platform/Controls/ControlPainter.h"
#include "Platform/Controls/TabViewItem.h"
#include "Platform/Events/Event.h"
#include "Platform/Objects/DesktopClassFactory.h"
#include "Platform/Objects/Message.h"

#include <algorithm>

namespace Platform::Controls {

using namespace Objects;

namespace {

// The gap left of the first tab; TabAt starts at the same x as Draw, so both must use this value.
constexpr float TabsLeft = 8.0f;
constexpr float TabPadding = 10.0f;

} // namespace

struct STabViewMethods
{
    static void MouseDown(id self, SEL, id event)
    {
        CTabView* view = AsInstance<CTabView>(self);
        // The argument arrives as a bare id, so its class is checked before the cast.
        if (view == nullptr || !IsKindOfClass(event, Events::CEvent::GetClass()))
            return;
        const SPoint point =
            view->ConvertPointFromView(static_cast<Events::CEvent*>(event)->GetLocationInWindow(), nullptr);
        const int tab = view->TabAt(point);
        if (tab >= 0)
            view->ClickTab(tab);
    }
};

Class CTabView::GetClass()
{
    static const Class cls =
        CDesktopClassFactory::Create<CTabView>(Views::CView::GetClass(), "NSTabView",
                                               {{"mouseDown:", &STabViewMethods::MouseDown},
                                                {"drawRect:", &CallOnInstance<CTabView, &CTabView::Draw, SRect>}});
    return cls;
}

CTabView* CTabView::Create(const SRect& frame)
{
    auto* view = static_cast<CTabView*>(CreateInstance(GetClass()));
    view->InitWithFrame(frame);
    return view;
}

CTabView::~CTabView()
{
    // Items may outlive the tab view when others hold them, so each back pointer is cleared, and
    // before the Release that may destroy the item.
    for (CTabViewItem* item : m_Items)
    {
        item->SetTabView(nullptr);
        Release(item);
    }
}

void CTabView::AddTabViewItem(CTabViewItem* item)
{
    // An item with a tab view is refused, which also keeps duplicates out of this list and an item
    // out of two lists.
    if (item == nullptr || item->GetTabView() != nullptr)
        return;
    Retain(item);
    item->SetTabView(this);
    m_Items.push_back(item);
    SetNeedsDisplay(true);
}

void CTabView::RemoveTabViewItem(CTabViewItem* item)
{
    const auto found = std::find(m_Items.begin(), m_Items.end(), item);
    if (found == m_Items.end())
        return;
    // Erasing drops the pointer but not the reference; that is released only at the end, because
    // the item is still used in between.
    m_Items.erase(found);
    item->SetTabView(nullptr);
    if (item == m_Selected)
    {
        if (item->GetView() != nullptr)
            item->GetView()->RemoveFromSuperview();
        // Cleared before the next selection, so that SelectTabViewItem does not treat the removed
        // item as the current page.
        m_Selected = nullptr;
        if (!m_Items.empty())
            SelectTabViewItem(m_Items.front());
    }
    Release(item);
    SetNeedsDisplay(true);
}

CTabViewItem* CTabView::GetTabViewItemAtIndex(int index) const
{
    return index >= 0 && index < GetNumberOfTabViewItems() ? m_Items[static_cast<std::size_t>(index)] : nullptr;
}

int CTabView::IndexOfTabViewItem(CTabViewItem* item) const
{
    // Null gives -1, since AddTabViewItem never stores it; SelectTabViewItem relies on this to
    // ignore null.
    const auto found = std::find(m_Items.begin(), m_Items.end(), item);
    return found == m_Items.end() ? -1 : static_cast<int>(found - m_Items.begin());
}

void CTabView::SelectTabViewItem(CTabViewItem* item)
{
    // Selecting the current item again does nothing, so the delegate hears only of changes.
    if (IndexOfTabViewItem(item) < 0 || item == m_Selected)
        return;
    if (m_Selected != nullptr && m_Selected->GetView() != nullptr)
        m_Selected->GetView()->RemoveFromSuperview();
    m_Selected = item;
    ShowSelectedView();
    SetNeedsDisplay(true);
    // The delegate may drop the last outside reference to the tab view while it handles the
    // message; this one keeps the object alive until the send returns.
    Retain(this);
    Send<void(id, id)>(m_Delegate, RegisterSelector("tabView:didSelectTabViewItem:"), this, item);
    Release(this);
}

void CTabView::SelectTabViewItemAtIndex(int index)
{
    SelectTabViewItem(GetTabViewItemAtIndex(index));
}

SRect CTabView::GetContentRect() const
{
    const SSize size = GetFrame().size;
    // Leaves one pixel at the left, right and bottom for the frame, and the tab row at the top. A
    // frame of 200 by 100 gives origin (1, 1), width 198 and height 75. The limits at 0 keep a
    // tiny view from getting a negative size.
    return SRect{{1.0f, 1.0f}, {std::max(size.width - 2.0f, 0.0f), std::max(size.height - TabHeight - 1.0f, 0.0f)}};
}

void CTabView::ShowSelectedView()
{
    CView* page = m_Selected != nullptr ? m_Selected->GetView() : nullptr;
    if (page == nullptr)
        return;
    CView* box = GetContentBox();
    // The box is sized before the page, which takes its frame from the box's bounds. An item
    // without a view never gets here and leaves the box empty.
    box->SetFrame(GetContentRect());
    box->AddSubview(page);
    page->SetFrame(box->GetBounds());
}

Views::CView* CTabView::GetContentBox()
{
    if (m_ContentBox == nullptr)
    {
        m_ContentBox = CView::Create(GetContentRect());
        AddSubview(m_ContentBox);
        // Gives up the reference from Create once the superview holds the box; the member is then
        // a plain pointer.
        Release(m_ContentBox);
    }
    return m_ContentBox;
}

int CTabView::TabAt(SPoint point)
{
    const float fromTop = GetFrame().size.height - point.y;
    if (fromTop < 0.0f || fromTop >= TabHeight || point.x < TabsLeft)
        return -1;
    // Both sizes bound the loop because items may have been added or removed since the last
    // drawing. With right edges 58 and 118, x 57 is tab 0 and x 58 is tab 1. Before the first
    // drawing there are no edges and so no hit.
    for (std::size_t index = 0; index < m_TabRights.size() && index < m_Items.size(); ++index)
        if (point.x < m_TabRights[index])
            return static_cast<int>(index);
    return -1;
}

void CTabView::Draw()
{
    CControlPainter painter(*this);
    const SArea size = painter.GetArea();
    // The content frame starts at 23, one pixel up into the 24 pixel row, so that its top line
    // coincides with the bottom line of the tabs.
    const double contentTop = double{TabHeight} - 1.0;
    painter.Fill(0.0, contentTop, size.width, size.height - contentTop, Shades::Face);
    painter.Frame(0.0, contentTop, size.width, size.height - contentTop, Shades::Edge);
    m_TabRights.clear();
    double left = TabsLeft;
    for (CTabViewItem* item : m_Items)
    {
        // Padding goes on both sides: a label 30 wide makes a tab of 50, from 8 to 58 when it is
        // the first.
        const double width = painter.GetTextWidth(item->GetLabel()) + 2.0 * double{TabPadding};
        const bool selected = item == m_Selected;
        const double top = selected ? 0.0 : 3.0;
        painter.Fill(left, top, width, double{TabHeight} - top, selected ? Shades::Face : Shades::Pressed);
        painter.Frame(left, top, width, double{TabHeight} - top, Shades::Edge);
        // Paints over the line under the selected tab, between its side edges, which joins the tab
        // to the content area.
        if (selected)
            painter.Fill(left + 1.0, contentTop, width - 2.0, 1.0, Shades::Face);
        painter.Text(item->GetLabel(), left + double{TabPadding},
                     painter.CentredBaseline(top, double{TabHeight} - top), Shades::Text);
        left += width;
        m_TabRights.push_back(static_cast<float>(left));
    }
}

} // namespace Platform::Controls
