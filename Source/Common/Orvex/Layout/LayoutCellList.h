#pragma once

#include "Orvex/Core/Command.h"
#include "Orvex/Layout/LayoutCell.h"
#include "Orvex/Layout/LayoutOptions.h"

#include <list>

namespace Orvex::Layout {

/// One child of a group: the cell, the group's own copy of its options and
/// whether the group owns the cell.
struct SLayoutCellEntry
{
    SLayoutCellEntry(ILayoutCell& childCell, const CLayoutOptions& childOptions, bool ownedCell)
        : cell(&childCell), options(childOptions), owned(ownedCell)
    {
    }

    bool IsVisible() const { return cell->IsVisible(); }
    /// The child's size as its group measures it. With `measureChildren` the
    /// child measures itself first, and an axis on which it takes a fraction of
    /// the group counts 0, so that it never pushes the group's size.
    Core::C2DSize Measure(bool measureChildren);
    /// Gives the child its fractions of `width` and `height` where it has
    /// them (truncated toward zero); true when its size changed.
    bool TakeRelativeSize(int width, int height);

    ILayoutCell* cell;
    CLayoutOptions options;
    bool owned;
};

/// The ordered children of one group (or of one table row), kept consistent
/// with the children themselves: a cell taken in points to the group and its
/// options copy notifies the group's listener; a cell let go, by removal or
/// with the list, points to no group any more and is destroyed when owned.
/// Positions stay valid until their own entry is removed.
/// Thread: GUI. Real-time safe: no.
/// Ownership: owned cells are destroyed by the list; the group and the
/// listener are borrowed and outlive it.
class CLayoutCellList
{
public:
    using Entries = std::list<SLayoutCellEntry>;
    using Position = Entries::iterator;

    CLayoutCellList(IGroupLayoutCell& group, Core::ICommand& optionsListener);
    CLayoutCellList(const CLayoutCellList&) = delete;
    CLayoutCellList& operator=(const CLayoutCellList&) = delete;
    /// Lets every cell go (RemoveAll(false)).
    ~CLayoutCellList();

    /// Inserts the cell before `before`, points it to the group and watches its
    /// options copy; returns the copy, which lives as long as the entry.
    ILayoutOptions& Insert(Position before, ILayoutCell& cell, const CLayoutOptions& options, bool owned);
    /// The first entry of the cell, or end().
    Position Find(const ILayoutCell* cell);
    /// Lets the entry's cell go; destroys it when owned and `deleteIfOwned`.
    void Remove(Position entry, bool deleteIfOwned);
    /// Lets every cell go and destroys the owned ones; with `emptySubtrees`
    /// each child is first emptied with its own RemoveAllCells.
    void RemoveAll(bool emptySubtrees);

    Position begin() { return m_Entries.begin(); }
    Position end() { return m_Entries.end(); }
    bool IsEmpty() const { return m_Entries.empty(); }
    int GetCount() const { return static_cast<int>(m_Entries.size()); }

private:
    /// Undoes what Insert did to the cell and its options copy.
    void Release(SLayoutCellEntry& entry);

    IGroupLayoutCell& m_Group;
    Core::ICommand& m_OptionsListener;
    Entries m_Entries;
};

} // namespace Orvex::Layout
