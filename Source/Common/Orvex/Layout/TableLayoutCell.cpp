/*
 * Lays out cells in rows whose columns line up. Adding and removing work at two linked iterators,
 * the end of the current row and the insertion point inside it; each change to rows or cells then
 * recounts and invalidates the layout. Measuring fills the column widths and row heights, and
 * placing reads them, so a table must be measured after such a change before its cells can be
 * placed. Placing first hands out relative sizes, measures again from the resulting cell sizes if
 * needed, and then walks the rows top to bottom.
 */
#include "Orvex/Layout/TableLayoutCell.h"

#include "Orvex/Layout/Pixels.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <utility>

namespace Orvex::Layout {

CTableLayoutCell::CRow::CRow(CTableLayoutCell& table, const SRowDescription& description)
    : cells(table, table.GetOptionsListener()), relativeHeight(description.relativeHeight),
      fixedHeight(description.fixedHeight), m_Table(table)
{
}

void CTableLayoutCell::CRow::Remove()
{
    // When the table holds this row, it is destroyed inside the call, so no member may be touched
    // afterwards.
    m_Table.RemoveRow(this);
}

CTableLayoutCell::CTableLayoutCell(int width, int height, int hMargin, int vMargin, int hSpacing, int vSpacing)
    : CBaseGroupLayoutCell(hMargin, vMargin), m_HSpacing(hSpacing), m_VSpacing(vSpacing),
      m_CurrentRowEnd(m_Rows.end())
{
    SetFixedSize(Core::C2DSize(width, height));
}

CTableLayoutCell::~CTableLayoutCell()
{
    // With auto-update off, the invalidation at the end of RemoveAllCells only marks the table
    // dirty instead of laying out a tree that is being torn down.
    SetAutoUpdate(false);
    RemoveAllCells();
}

CTableLayoutCell::CRow* CTableLayoutCell::CurrentRow()
{
    // Also true for an empty table, where begin and end are equal. The insertion point may then be
    // stale, so callers check for a null row before using it.
    if (m_CurrentRowEnd == m_Rows.begin())
        return nullptr;
    return std::prev(m_CurrentRowEnd)->get();
}

ITableLayoutRow* CTableLayoutCell::GetCurrentRow()
{
    return CurrentRow();
}

void CTableLayoutCell::Recount()
{
    m_RowCount = static_cast<int>(m_Rows.size());
    // Hidden cells count as well, which makes this an upper bound for the columns in use: an index
    // that counts visible cells always fits the widths array.
    m_ColumnCount = 0;
    for (const std::unique_ptr<CRow>& row : m_Rows)
        m_ColumnCount = std::max(m_ColumnCount, row->cells.GetCount());
}

void CTableLayoutCell::AddRow(const SRowDescription& description)
{
    // The new row lands just before m_CurrentRowEnd and thereby becomes the current one without
    // moving that iterator.
    const Rows::iterator row = m_Rows.insert(m_CurrentRowEnd, std::make_unique<CRow>(*this, description));
    m_CellInsertionPoint = (*row)->cells.end();
    Recount();
    InvalidateLayout();
}

void CTableLayoutCell::RemoveRow(ITableLayoutRow* row)
{
    const Rows::iterator found =
        std::find_if(m_Rows.begin(), m_Rows.end(), [row](const std::unique_ptr<CRow>& entry) {
            return static_cast<ITableLayoutRow*>(entry.get()) == row;
        });
    std::unique_ptr<CRow> removed;
    if (found != m_Rows.end())
    {
        removed = std::move(*found);
        m_Rows.erase(found);
    }
    // Set again in any case, because the iterator may have pointed at the erased entry.
    m_CurrentRowEnd = m_Rows.end();
    if (!m_Rows.empty())
        m_CellInsertionPoint = m_Rows.back()->cells.end();
    if (!removed)
        return;
    Recount();
    // The row goes after the unlinking and the recount, so destructors of its cells meet a table
    // that no longer knows it. The layout is invalidated once they are gone.
    removed.reset();
    InvalidateLayout();
}

void CTableLayoutCell::SetCurrentRow(ITableLayoutRow* row)
{
    if (row == GetCurrentRow())
        return;
    for (Rows::iterator entry = m_Rows.begin(); entry != m_Rows.end(); ++entry)
    {
        if (static_cast<ITableLayoutRow*>(entry->get()) == row)
        {
            m_CurrentRowEnd = std::next(entry);
            m_CellInsertionPoint = (*entry)->cells.end();
            return;
        }
    }
    // No current row from here on: AddCell returns null until a row is chosen, and the next AddRow
    // puts its row first.
    m_CurrentRowEnd = m_Rows.begin();
}

ILayoutOptions* CTableLayoutCell::AddCell(ILayoutCell* cell, const CLayoutOptions& options, bool owned)
{
    CRow* row = CurrentRow();
    if (cell == nullptr || row == nullptr)
        return nullptr;
    // The insertion point stays put while cells go in before it, so A and then B end up in the
    // order A, B.
    ILayoutOptions& copy = row->cells.Insert(m_CellInsertionPoint, *cell, options, owned);
    Recount();
    InvalidateLayout();
    return &copy;
}

void CTableLayoutCell::RemoveCell(ILayoutCell* cell, bool deleteIfOwned)
{
    for (const std::unique_ptr<CRow>& row : m_Rows)
    {
        const CLayoutCellList::Position entry = row->cells.Find(cell);
        // Only the first match is removed. When it sits in another row than the current one, the
        // insertion point is left as it was.
        if (entry == row->cells.end())
            continue;
        // Reset first: the insertion point may be the entry about to go.
        if (row.get() == CurrentRow())
            m_CellInsertionPoint = row->cells.end();
        row->cells.Remove(entry, deleteIfOwned);
        Recount();
        InvalidateLayout();
        return;
    }
}

void CTableLayoutCell::SetInsertionPoint(ILayoutCell* after)
{
    if (GetInsertionPoint() == after)
        return;
    if (after == nullptr)
    {
        if (CRow* row = CurrentRow())
            m_CellInsertionPoint = row->cells.begin();
        return;
    }
    for (Rows::iterator row = m_Rows.begin(); row != m_Rows.end(); ++row)
    {
        const CLayoutCellList::Position entry = (*row)->cells.Find(after);
        if (entry != (*row)->cells.end())
        {
            // Both iterators move together; the insertion point must belong to the row just before
            // m_CurrentRowEnd.
            m_CurrentRowEnd = std::next(row);
            m_CellInsertionPoint = std::next(entry);
            return;
        }
    }
    m_CurrentRowEnd = m_Rows.end();
    if (!m_Rows.empty())
        m_CellInsertionPoint = m_Rows.back()->cells.end();
}

ILayoutCell* CTableLayoutCell::GetInsertionPoint()
{
    CRow* row = CurrentRow();
    if (row == nullptr || m_CellInsertionPoint == row->cells.begin())
        return nullptr;
    return std::prev(m_CellInsertionPoint)->cell;
}

void CTableLayoutCell::RemoveAllCells()
{
    // Unlinked first, so that the table is consistent while the rows go.
    Rows rows;
    rows.swap(m_Rows);
    // Taken anew after the swap, since the old iterator may refer to a row now in the local list.
    m_CurrentRowEnd = m_Rows.end();
    Recount();
    rows.clear();
    m_ColumnWidths.SetSize(0, true);
    m_RowHeights.SetSize(0, true);
    InvalidateLayout();
}

void CTableLayoutCell::SetAutoUpdate(bool autoUpdate)
{
    CBaseGroupLayoutCell::SetAutoUpdate(autoUpdate);
    for (const std::unique_ptr<CRow>& row : m_Rows)
    {
        for (SLayoutCellEntry& entry : row->cells)
            entry.cell->SetAutoUpdate(autoUpdate);
    }
}

void CTableLayoutCell::ComputeContentSize(bool measureChildren)
{
    if (m_ColumnCount == 0)
    {
        // Without cells there is nothing to place: the table measures as it did
        // before anything was added, also after its cells were removed.
        m_ColumnWidths.SetSize(0, true);
        m_RowHeights.SetSize(0, true);
        SetContentSize(Core::C2DSize(0, 0));
        return;
    }
    m_ColumnWidths.SetSize(m_ColumnCount, false);
    std::fill_n(m_ColumnWidths.GetData(), m_ColumnCount, 0);
    const int measuredRows = m_RowHeights.GetCount();
    m_RowHeights.SetSize(m_RowCount, false);
    // Only the added entries are zeroed. Older heights must survive, because a relative row's
    // height was written by SizeRelativeCells and is read back below when the children are not
    // measured.
    if (measuredRows < m_RowCount)
        std::fill(m_RowHeights.GetData() + measuredRows, m_RowHeights.GetData() + m_RowCount, 0);

    // Two columns of 40 and 60 with spacing 4 and margin 5 make a width of 4 + 10 + 100 = 114;
    // heights add up the same way. The sums run in 64 bits and are clamped at the end.
    std::int64_t height = (m_RowCount - 1) * std::int64_t{m_VSpacing} + 2 * std::int64_t{GetVMargin()};
    int r = 0;
    for (const std::unique_ptr<CRow>& row : m_Rows)
    {
        int& rowHeight = m_RowHeights[r];
        if (row->IsAutomatic())
            rowHeight = 0;
        int c = 0;
        for (SLayoutCellEntry& entry : row->cells)
        {
            // `c` does not advance for a hidden cell, so the cells after it move one column to the
            // left. PlaceCells has to count the same way.
            if (!entry.IsVisible())
                continue;
            const Core::C2DSize size = entry.Measure(measureChildren);
            m_ColumnWidths[c] = std::max(m_ColumnWidths[c], size.width);
            if (row->IsAutomatic())
                rowHeight = std::max(rowHeight, size.height);
            ++c;
        }
        // A relative row is sized when the table is placed and measured from
        // there; when the table measures itself it takes no height.
        if (row->fixedHeight >= 0)
            rowHeight = row->fixedHeight;
        else if (row->relativeHeight >= 0.0f && measureChildren)
            rowHeight = 0;
        height += rowHeight;
        ++r;
    }
    std::int64_t width = (m_ColumnCount - 1) * std::int64_t{m_HSpacing} + 2 * std::int64_t{GetHMargin()};
    for (int c = 0; c < m_ColumnCount; ++c)
        width += m_ColumnWidths[c];
    SetContentSize(Core::C2DSize(ClampLayoutPixels(width), ClampLayoutPixels(height)));
}

void CTableLayoutCell::SetPosition(const Core::C2DPoint& position)
{
    StorePosition(position);
    // Not measured since the rows or columns changed: the boxes are unknown.
    if (m_ColumnCount != m_ColumnWidths.GetCount() || m_RowCount != m_RowHeights.GetCount())
        return;
    // Cells that took a new size can change column widths and automatic row heights, so these are
    // measured again without asking the children. The fractions are not taken a second time in
    // this call.
    if (SizeRelativeCells())
        ComputeContentSize(false);
    PlaceCells(position);
}

bool CTableLayoutCell::SizeRelativeCells()
{
    const Core::C2DSize table = GetSize();
    const int innerWidth = ClampLayoutPixels(table.width - 2 * std::int64_t{GetHMargin()});
    const int innerHeight = ClampLayoutPixels(table.height - 2 * std::int64_t{GetVMargin()});
    bool resized = false;
    int r = 0;
    for (const std::unique_ptr<CRow>& row : m_Rows)
    {
        if (row->IsRelative())
        {
            // Must precede the cells of the row, which take their fraction from this height. A
            // table 210 high with margin 5 has 200 inside: a row at 0.25 gets 50, and a cell in it
            // at 0.5 gets 25.
            m_RowHeights[r] = ScaleLength(innerHeight, row->relativeHeight);
            resized = true;
        }
        for (SLayoutCellEntry& entry : row->cells)
        {
            // Widths are fractions of the whole inner width, not of the column; heights are
            // fractions of the row.
            if (entry.IsVisible() && entry.TakeRelativeSize(innerWidth, m_RowHeights[r]))
                resized = true;
        }
        ++r;
    }
    return resized;
}

void CTableLayoutCell::PlaceCells(const Core::C2DPoint& origin)
{
    // Coordinates accumulate in 64 bits and are clamped per cell, so a long row cannot overflow.
    const std::int64_t left = std::int64_t{origin.x} + GetHMargin() + GetInternalHOffset();
    std::int64_t y = std::int64_t{origin.y} + GetVMargin() + GetInternalVOffset();
    int r = 0;
    for (const std::unique_ptr<CRow>& row : m_Rows)
    {
        const int rowHeight = m_RowHeights[r];
        std::int64_t x = left;
        int c = 0;
        for (SLayoutCellEntry& entry : row->cells)
        {
            if (!entry.IsVisible())
            {
                entry.cell->SetPosition(Core::C2DPoint(0, 0));
                continue;
            }
            const Core::C2DSize size = entry.cell->GetSize();
            const int columnWidth = m_ColumnWidths[c];
            entry.cell->SetPosition(Core::C2DPoint(
                AlignInSpan(entry.options.GetHAlign(), ClampLayoutPixels(x), columnWidth, size.width, 0),
                AlignInSpan(entry.options.GetVAlign(), ClampLayoutPixels(y), rowHeight, size.height, 0)));
            // With the left edge at 10, a column of 40 and spacing 4, the next cell's box starts
            // at 54. The step uses the column width, not the cell's own, which keeps the rows
            // aligned.
            x += std::int64_t{columnWidth} + m_HSpacing;
            ++c;
        }
        y += std::int64_t{rowHeight} + m_VSpacing;
        ++r;
    }
}

} // namespace Orvex::Layout
