#pragma once

#include "Orvex/Layout/BaseGroupLayoutCell.h"
#include "Orvex/Layout/LayoutCellList.h"

namespace Orvex::Layout {

/// How a group lays out its children. Stored and published as a 32-bit int
/// ("horizontal;vertical;stack"); any other value measures to the margins and
/// places nothing.
enum ELayoutType : int
{
    HorizontalLayout = 0, // a row, left to right
    VerticalLayout = 1,   // a column, top to bottom
    StackLayout = 2       // all children over each other
};

/// A row, a column or a stack of child cells. Children take their measured
/// sizes, a fraction of the group's inner size (relative width or height) and
/// a share of the space left over along the row or column by their stretch
/// weight (flex), rounded so that the shares add up to that space; then each
/// sits at its explicit offset from the group's position or by its alignment.
/// Spacing is in pixels between consecutive children along the main axis.
///
/// A group starts dirty, with auto-update off, no children and the insertion
/// point at the end. Every child it lets go belongs to no group any more.
/// Thread: GUI. Real-time safe: no.
/// Ownership: cells added with ownership are destroyed by the group when it
/// removes them with the delete flag, empties itself or is destroyed.
class CGroupLayoutCell : public CBaseGroupLayoutCell
{
public:
    /// `width` and `height` are the fixed size, used where automatic size is
    /// switched off.
    CGroupLayoutCell(int width, int height, int hMargin, int vMargin, int spacing, ELayoutType type);

    /// Lets every child go after emptying each child's own subtree; owned
    /// children are destroyed.
    void RemoveAllCells() override;
    void SetPosition(const Core::C2DPoint& position) override;
    /// The children first, in order, then the group.
    void SetAutoUpdate(bool autoUpdate) override;

    /// Null only for a null cell. The next cell goes just after this one.
    ILayoutOptions* AddCell(ILayoutCell* cell, const CLayoutOptions& options, bool owned) override;
    /// Also moves the insertion point back to the end, found or not.
    void RemoveCell(ILayoutCell* cell, bool deleteIfOwned) override;
    /// A cell not in the group moves the insertion point to the end.
    void SetInsertionPoint(ILayoutCell* after) override;
    ILayoutCell* GetInsertionPoint() override;

    void SetSpacing(int spacing);
    int GetSpacing() const { return m_Spacing; }
    void SetOrientation(ELayoutType type);
    ELayoutType GetOrientation() const { return m_Type; }

protected:
    void ComputeContentSize(bool measureChildren) override;

private:
    /// Where a child sits by its explicit offsets from `origin`, else by its
    /// alignments in the group of size `group` with the margins.
    Core::C2DPoint AlignedPosition(const SLayoutCellEntry& entry, const Core::C2DPoint& origin,
                                   const Core::C2DSize& group) const;
    void MeasureLine(bool horizontal, bool measureChildren);
    void MeasureStack(bool measureChildren);
    /// Relative sizes, then flex shares, from the group's current size.
    void SizeChildren();
    void ShareFlex(float flexSum);
    void PlaceChildren(const Core::C2DPoint& origin);

    CLayoutCellList m_Cells;
    CLayoutCellList::Position m_InsertionPoint;
    int m_Spacing;
    ELayoutType m_Type;
};

} // namespace Orvex::Layout
