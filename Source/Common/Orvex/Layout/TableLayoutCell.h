#pragma once

#include "Orvex/Core/DynamicVector.h"
#include "Orvex/Core/GrowthStrategy.h"
#include "Orvex/Layout/BaseGroupLayoutCell.h"
#include "Orvex/Layout/LayoutCellList.h"

#include <list>
#include <memory>

namespace Orvex::Layout {

/// A row of a table as its builders hold it.
/// Thread: GUI. Real-time safe: no.
class ITableLayoutRow
{
public:
    /// Asks the table to remove and destroy this row: the row is gone when the
    /// call returns.
    virtual void Remove() = 0;
    virtual ~ITableLayoutRow() = default;
};

/// Child cells in rows: cells at the same place in their rows share a column
/// width, each row has one height, and each cell sits in its box (column
/// width by row height) by its alignments. A hidden cell takes no column. A
/// row's height comes from its cells, from a fixed height, or from a fraction
/// of the table's inner height. Spacing in pixels between columns and between
/// rows; there are no spans.
///
/// Cells go into the current row, which AddRow sets to the new row. The row
/// and column counts follow the rows and cells as they are now, removals
/// included. Every cell the table lets go belongs to no group any more.
/// Thread: GUI. Real-time safe: no.
/// Ownership: the table owns its rows, and the cells added with ownership.
class CTableLayoutCell : public CBaseGroupLayoutCell
{
public:
    /// How a new row takes its height: a fraction of the table's inner height
    /// (negative: none) or a fixed height in pixels (negative: none), else from
    /// its cells.
    struct SRowDescription
    {
        float relativeHeight = -1.0f;
        int fixedHeight = -1;
    };

    /// `width` and `height` are the fixed size, used where automatic size is
    /// switched off.
    CTableLayoutCell(int width, int height, int hMargin, int vMargin, int hSpacing, int vSpacing);
    /// Auto-update off for the table and its cells, then RemoveAllCells.
    ~CTableLayoutCell() override;

    /// Destroys every row and the cells it owns; the table has no current row.
    /// The cells' own children are left alone.
    void RemoveAllCells() override;
    void SetPosition(const Core::C2DPoint& position) override;
    /// The table first, then every cell, row by row.
    void SetAutoUpdate(bool autoUpdate) override;

    /// Into the current row at its insertion point; null when the cell is null
    /// or there is no current row (nothing is added or owned then).
    ILayoutOptions* AddCell(ILayoutCell* cell, const CLayoutOptions& options, bool owned) override;
    void RemoveCell(ILayoutCell* cell, bool deleteIfOwned) override;
    /// Null: new cells go first in the current row. A cell of the table: its row
    /// becomes current and new cells go just after it. Any other cell: the last
    /// row becomes current and new cells go at its end.
    void SetInsertionPoint(ILayoutCell* after) override;
    ILayoutCell* GetInsertionPoint() override;

    /// Inserts a row after the current one (first, when there is none) and
    /// makes it current; its new cells go at its end.
    void AddRow(const SRowDescription& description);
    /// Destroys the row with its owned cells; a row not in the table changes
    /// nothing. Either way the last row becomes current, new cells at its end.
    void RemoveRow(ITableLayoutRow* row);
    /// Null leaves the table without current row; so does a row of another table.
    void SetCurrentRow(ITableLayoutRow* row);
    /// Ownership: the table keeps the row.
    ITableLayoutRow* GetCurrentRow();

protected:
    void ComputeContentSize(bool measureChildren) override;

private:
    class CRow : public virtual ITableLayoutRow
    {
    public:
        CRow(CTableLayoutCell& table, const SRowDescription& description);

        void Remove() override;
        bool IsAutomatic() const { return fixedHeight < 0 && relativeHeight < 0.0f; }
        /// A fraction of the inner height when no fixed height overrides it.
        bool IsRelative() const { return fixedHeight < 0 && relativeHeight >= 0.0f; }

        CLayoutCellList cells;
        float relativeHeight;
        int fixedHeight;

    private:
        CTableLayoutCell& m_Table;
    };
    using Rows = std::list<std::unique_ptr<CRow>>;
    using Lengths = Core::TDynamicVector<int, Core::CStepGrowthStrategy>;

    CRow* CurrentRow();
    /// The row and column counts from the rows and cells as they are now.
    void Recount();
    /// Sets every visible cell's relative size; true when anything was resized.
    bool SizeRelativeCells();
    void PlaceCells(const Core::C2DPoint& origin);

    int m_HSpacing;
    int m_VSpacing;
    int m_ColumnCount = 0;
    int m_RowCount = 0;
    Lengths m_ColumnWidths;
    Lengths m_RowHeights;
    Rows m_Rows;
    /// New rows go before it; the current row is the one just before it.
    Rows::iterator m_CurrentRowEnd;
    /// In the current row's cells: new cells go before it.
    CLayoutCellList::Position m_CellInsertionPoint;
};

} // namespace Orvex::Layout
