/*
 * Keeps a group's children in order and the link between group and child in step. Insert sets the
 * child's parent and hooks the group's listener to the stored options; both ways of removal undo
 * this through Release before a cell may be destroyed. The entry's own functions serve the layout
 * passes: Measure reports a child's size to the group, and TakeRelativeSize hands the child its
 * share once the group's size is known.
 */
#include "Orvex/Layout/LayoutCellList.h"

#include "Orvex/Layout/Pixels.h"

namespace Orvex::Layout {

Core::C2DSize SLayoutCellEntry::Measure(bool measureChildren)
{
    // Here the size stands as it is, including one that TakeRelativeSize has just given the cell.
    if (!measureChildren)
        return cell->GetSize();
    cell->ComputeSize();
    Core::C2DSize size = cell->GetSize();
    if (options.GetRelativeWidth() >= 0.0f)
        size.width = 0;
    if (options.GetRelativeHeight() >= 0.0f)
        size.height = 0;
    return size;
}

bool SLayoutCellEntry::TakeRelativeSize(int width, int height)
{
    const Core::C2DSize size = cell->GetSize();
    Core::C2DSize relativeSize = size;
    if (options.GetRelativeWidth() >= 0.0f)
        relativeSize.width = ScaleLength(width, options.GetRelativeWidth());
    if (options.GetRelativeHeight() >= 0.0f)
        relativeSize.height = ScaleLength(height, options.GetRelativeHeight());
    // A width of 101 at 0.5 gives 50; a cell already 50 wide reports no change and is not
    // notified.
    if (!(relativeSize != size))
        return false;
    cell->SetSize(relativeSize);
    return true;
}

CLayoutCellList::CLayoutCellList(IGroupLayoutCell& group, Core::ICommand& optionsListener)
    : m_Group(group), m_OptionsListener(optionsListener)
{
}

CLayoutCellList::~CLayoutCellList()
{
    RemoveAll(false);
}

ILayoutOptions& CLayoutCellList::Insert(Position before, ILayoutCell& cell, const CLayoutOptions& options,
                                        bool owned)
{
    SLayoutCellEntry& entry = *m_Entries.emplace(before, cell, options, owned);
    cell.SetParent(&m_Group);
    entry.options.GetChangedEventProvider().AddListener(m_OptionsListener);
    return entry.options;
}

CLayoutCellList::Position CLayoutCellList::Find(const ILayoutCell* cell)
{
    for (Position entry = m_Entries.begin(); entry != m_Entries.end(); ++entry)
    {
        if (entry->cell == cell)
            return entry;
    }
    return m_Entries.end();
}

void CLayoutCellList::Remove(Position entry, bool deleteIfOwned)
{
    // Release comes before the delete, so the cell's destructor finds no parent to leave. Pointer
    // and flag are read first because erase destroys the entry.
    Release(*entry);
    ILayoutCell* cell = entry->cell;
    const bool destroy = entry->owned && deleteIfOwned;
    m_Entries.erase(entry);
    if (destroy)
        delete cell;
}

void CLayoutCellList::RemoveAll(bool emptySubtrees)
{
    // Taken out first: a child's own teardown then finds a consistent, empty list.
    Entries entries;
    entries.swap(m_Entries);
    for (SLayoutCellEntry& entry : entries)
    {
        Release(entry);
        if (emptySubtrees)
            entry.cell->RemoveAllCells();
        if (entry.owned)
            delete entry.cell;
    }
}

void CLayoutCellList::Release(SLayoutCellEntry& entry)
{
    entry.options.GetChangedEventProvider().RemoveListener(&m_OptionsListener);
    entry.cell->SetParent(nullptr);
}

} // namespace Orvex::Layout
