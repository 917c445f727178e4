/*
 * Draws a column of text rows and turns mouse presses into calls with the entry under the pointer.
 * Rows count down from the top while view coordinates run upwards, so both handlers subtract from
 * the height. SetEntries fixes the height, and the drawing and the hit test both depend on it; the
 * functions given to SetFunctions may call it again during a click.
 */
#include "Platform/Panels/FileList.h"

#include "Platform/Controls/AsInstance.h"
#include "Platform/Controls/ControlPainter.h"
#include "Platform/Events/Event.h"
#include "Platform/Objects/DesktopClassFactory.h"
#include "Platform/Objects/Message.h"

#include <algorithm>
#include <cmath>

namespace Platform::Panels {

using namespace Objects;
using Controls::CControlPainter;

namespace {

constexpr double TextInset = 4.0;

} // namespace

Class CFileList::GetClass()
{
    // Registered once, on first use. The static handlers are tied to their selectors here and find
    // their object through `self`.
    static const Class cls = CDesktopClassFactory::Create<CFileList>(
        Views::CView::GetClass(), "OrvexFileList", {{"mouseDown:", &MouseDown}, {"drawRect:", &DrawRect}});
    return cls;
}

CFileList* CFileList::Create(float width)
{
    auto* list = static_cast<CFileList*>(CreateInstance(GetClass()));
    // The height is zero until SetEntries gives the list its rows.
    list->InitWithFrame(SRect{{0.0f, 0.0f}, {width, 0.0f}});
    return list;
}

void CFileList::SetFunctions(FEntry selected, FEntry opened)
{
    m_SelectedFunction = std::move(selected);
    m_OpenedFunction = std::move(opened);
}

void CFileList::SetEntries(std::vector<std::string> entries, float minimumHeight)
{
    m_Entries = std::move(entries);
    // The old row number would point at an unrelated entry of the new list.
    m_Selected = -1;
    // With 18 a row and a minimum of 200, 3 entries need 54 and get 200, while 20 entries get 360.
    const float height = std::max(RowHeight * static_cast<float>(m_Entries.size()), minimumHeight);
    SetFrameSize(SSize{GetFrame().size.width, height});
    SetNeedsDisplay(true);
}

void CFileList::MouseDown(id self, SEL, id event)
{
    CFileList* list = Controls::AsInstance<CFileList>(self);
    if (list == nullptr || !IsKindOfClass(event, Events::CEvent::GetClass()))
        return;
    const auto* press = static_cast<Events::CEvent*>(event);
    const SPoint point = list->ConvertPointFromView(press->GetLocationInWindow(), nullptr);
    // In a list 180 high, a press at y = 150 is 30 from the top, and 30 / 18 rounds down to row 1.
    const float fromTop = list->GetFrame().size.height - point.y;
    // Tested before the cast below, since a negative number has no defined value as a std::size_t.
    if (fromTop < 0.0f)
        return;
    const auto row = static_cast<std::size_t>(std::floor(fromTop / RowHeight));
    // The space under the last row, there when the minimum height exceeds the rows, belongs to no
    // entry.
    if (row >= list->m_Entries.size())
        return;
    // The function may replace the entries (opening a folder): it gets a copy.
    const std::string entry = list->m_Entries[row];
    if (press->GetClickCount() >= 2)
    {
        if (list->m_OpenedFunction)
            list->m_OpenedFunction(entry);
        return;
    }
    // Set before the function is called: if that replaces the entries, the reset to -1 by
    // SetEntries has to stand.
    list->m_Selected = static_cast<int>(row);
    list->SetNeedsDisplay(true);
    if (list->m_SelectedFunction)
        list->m_SelectedFunction(entry);
}

void CFileList::DrawRect(id self, SEL, SRect rect)
{
    CFileList* list = Controls::AsInstance<CFileList>(self);
    if (list == nullptr)
        return;
    CControlPainter painter(*list);
    const double height = painter.GetArea().height;
    const double rowHeight = RowHeight;
    painter.Fill(0.0, 0.0, painter.GetArea().width, height, Controls::Shades::Field);
    // Only the rows in the rectangle being drawn (y upwards) are drawn.
    const double top = height - (double{rect.origin.y} + double{rect.size.height});
    const double bottom = height - double{rect.origin.y};
    // The rectangle is turned into distances from the top. In a list 360 high, y = 100 with a
    // height of 50 gives 210 to 260: the first row is 11, starting at 198, and the last is 14,
    // starting at 252.
    const auto first = static_cast<std::size_t>(std::max(0.0, std::floor(top / rowHeight)));
    for (std::size_t row = first; row < list->m_Entries.size() && static_cast<double>(row) * rowHeight < bottom;
         ++row)
    {
        const double rowTop = static_cast<double>(row) * rowHeight;
        // Filled before the text, which would otherwise be covered by the highlight.
        if (static_cast<int>(row) == list->m_Selected)
            painter.Fill(0.0, rowTop, painter.GetArea().width, rowHeight, Controls::Shades::Selection);
        painter.Text(list->m_Entries[row].c_str(), TextInset, painter.CentredBaseline(rowTop, rowHeight),
                     Controls::Shades::Text);
    }
}

} // namespace Platform::Panels
