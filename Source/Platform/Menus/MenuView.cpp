/*
 * Lays out and paints the rows of one menu. The size, the hit test and the row rectangles all walk
 * the items from the same inset with RowHeight, so they agree with each other and with the
 * drawing; a change to row heights belongs there. Rows are worked out from the menu at each call,
 * while Create sizes the frame only once.
 */
#include "Platform/Menus/MenuView.h"

#include "Platform/Controls/AsInstance.h"
#include "Platform/Controls/ControlPainter.h"
#include "Platform/Objects/DesktopClassFactory.h"
#include "Platform/Objects/Message.h"

#include <algorithm>
#include <cmath>

namespace Platform::Menus {

using namespace Objects;
using Controls::CControlPainter;
using Controls::SShade;

namespace {

// The check mark's column at the left and the arrow's at the right.
constexpr float TextLeft = 22.0f;
constexpr float ArrowColumn = 24.0f;
constexpr float MinimumWidth = 120.0f;
constexpr SShade HighlightedText{1.0, 1.0, 1.0};

float RowHeight(const CMenuItem& item)
{
    return item.IsSeparator() ? CMenuView::SeparatorHeight : CMenuView::ItemHeight;
}

BOOL AnswerYes(id, SEL)
{
    return YES;
}

} // namespace

// A friend of the view, so that the message function can reach the private Draw.
struct SMenuViewMethods
{
    static void DrawRect(id self, SEL, SRect)
    {
        if (CMenuView* view = Controls::AsInstance<CMenuView>(self))
            view->Draw();
    }
};

Class CMenuView::GetClass()
{
    // Flipping makes y grow downwards, which all the row arithmetic counts on; the view can answer
    // that it is opaque because Draw first fills its whole area.
    static const Class cls = CDesktopClassFactory::Create<CMenuView>(
        Views::CView::GetClass(), "NSMenuView",
        {{"drawRect:", &SMenuViewMethods::DrawRect}, {"isFlipped", &AnswerYes}, {"isOpaque", &AnswerYes}});
    return cls;
}

CMenuView* CMenuView::Create(CMenu* menu)
{
    auto* view = static_cast<CMenuView*>(CreateInstance(GetClass()));
    // Set before the frame, whose size comes from it, and not null afterwards: a null menu is
    // replaced by an empty one, whose view is 120 by 8.
    view->m_Menu = menu != nullptr ? static_cast<CMenu*>(Retain(menu)) : CMenu::Create("");
    view->InitWithFrame(SRect{{0.0f, 0.0f}, GetSizeForMenu(*view->m_Menu)});
    return view;
}

CMenuView::~CMenuView()
{
    Release(m_Menu);
}

SSize CMenuView::GetSizeForMenu(const CMenu& menu)
{
    float width = MinimumWidth;
    float height = 2.0f * VerticalInset;
    for (int index = 0; index < menu.GetNumberOfItems(); ++index)
    {
        const CMenuItem& item = *menu.GetItemAtIndex(index);
        // Two items and a separator give 8 + 20 + 20 + 9 = 57.
        height += RowHeight(item);
        if (!item.IsSeparator())
        {
            const double text = CControlPainter::MeasureLine(item.GetTitle()).width;
            // A title 80.3 wide gives 22 + 80.3 + 24 = 126.3, rounded up to 127; one of 74 or less
            // leaves the minimum of 120.
            width = std::max(width, std::ceil(TextLeft + static_cast<float>(text) + ArrowColumn));
        }
    }
    return SSize{width, height};
}

int CMenuView::GetItemIndexAtPoint(SPoint point) const
{
    if (point.x < 0.0f || point.x >= GetFrame().size.width)
        return -1;
    float top = VerticalInset;
    for (int index = 0; index < m_Menu->GetNumberOfItems(); ++index)
    {
        const float bottom = top + RowHeight(*m_Menu->GetItemAtIndex(index));
        // The lower edge belongs to the next row: with two items, y 24 is in the second only.
        if (point.y >= top && point.y < bottom)
            return index;
        top = bottom;
    }
    return -1;
}

SRect CMenuView::GetItemRect(int index) const
{
    if (m_Menu->GetItemAtIndex(index) == nullptr)
        return SRect{{0.0f, 0.0f}, {0.0f, 0.0f}};
    float top = VerticalInset;
    for (int before = 0; before < index; ++before)
        top += RowHeight(*m_Menu->GetItemAtIndex(before));
    return SRect{{0.0f, top}, {GetFrame().size.width, RowHeight(*m_Menu->GetItemAtIndex(index))}};
}

void CMenuView::SetHighlightedIndex(int index)
{
    if (m_Menu->GetItemAtIndex(index) == nullptr)
        index = -1;
    // Pointer moves within one row end here, without a new drawing.
    if (index == m_Highlighted)
        return;
    m_Highlighted = index;
    SetNeedsDisplay(true);
}

void CMenuView::Draw()
{
    CControlPainter painter(*this);
    const Controls::SArea area = painter.GetArea();
    painter.Fill(0.0, 0.0, area.width, area.height, Controls::Shades::Face);
    for (int index = 0; index < m_Menu->GetNumberOfItems(); ++index)
    {
        const CMenuItem& item = *m_Menu->GetItemAtIndex(index);
        const SRect row = GetItemRect(index);
        const double top = static_cast<double>(row.origin.y);
        const double height = static_cast<double>(row.size.height);
        const double middle = top + height / 2.0;
        if (item.IsSeparator())
        {
            // A separator at 24 has its middle at 28.5; the floor and the half keep the line on
            // the centre of a pixel row.
            painter.Line(1.0, std::floor(middle) + 0.5, area.width - 1.0, std::floor(middle) + 0.5,
                         Controls::Shades::Pressed);
            continue;
        }
        SShade text = item.IsEnabled() ? Controls::Shades::Text : Controls::Shades::DisabledText;
        if (index == m_Highlighted)
        {
            painter.Fill(1.0, top, area.width - 2.0, height, Controls::Shades::Accent);
            text = HighlightedText;
        }
        if (item.GetState() == OnState)
        {
            painter.Line(7.0, middle, 10.0, middle + 4.0, text);
            painter.Line(10.0, middle + 4.0, 16.0, middle - 4.0, text);
        }
        painter.Text(item.GetTitle(), TextLeft, painter.CentredBaseline(top, height), text);
        if (item.GetSubmenu() != nullptr)
        {
            // In a view 120 wide the arrow spans 106 to 110, inside the 24 that the width keeps
            // free of text.
            const double x = area.width - 14.0;
            painter.Line(x, middle - 4.0, x + 4.0, middle, text);
            painter.Line(x + 4.0, middle, x, middle + 4.0, text);
        }
    }
    // Drawn last, so that no row covers the border.
    painter.Frame(0.0, 0.0, area.width, area.height, Controls::Shades::Edge);
}

} // namespace Platform::Menus
