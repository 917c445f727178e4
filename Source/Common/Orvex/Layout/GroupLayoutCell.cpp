/*
 * Measures and places children in a row, a column or a stack. ComputeContentSize finds the room
 * the children need; SetPosition then hands out relative sizes and flex shares from the group's
 * size and moves the children into place. Measuring has to come first, because both the sizing and
 * the placing read the group's size. Adding or removing a child, or changing spacing or
 * orientation, invalidates the layout, while moving the insertion point does not.
 */
#include "Orvex/Layout/GroupLayoutCell.h"

#include "Orvex/Core/AssignIfChanged.h"
#include "Orvex/Layout/Pixels.h"

#include <algorithm>
#include <cstdint>
#include <iterator>

namespace Orvex::Layout {

namespace {

/// How far a child reaches across the group: from its explicit offset, or
/// between the two margins.
int CrossExtent(bool hasPosition, int position, int margin, int length)
{
    // An explicit offset counts from the group's edge, so only the far margin is added: offset 20,
    // margin 5 and length 30 reach 55. Without an offset the same child needs 30 + 10 = 40.
    const std::int64_t wideMargin = margin;
    return ClampLayoutPixels(hasPosition ? position + wideMargin + length : length + 2 * wideMargin);
}

} // namespace

// The insertion point is declared after m_Cells and so is initialised after it; swapping the two
// members would call end() on a list not yet built.
CGroupLayoutCell::CGroupLayoutCell(int width, int height, int hMargin, int vMargin, int spacing, ELayoutType type)
    : CBaseGroupLayoutCell(hMargin, vMargin), m_Cells(*this, GetOptionsListener()), m_InsertionPoint(m_Cells.end()),
      m_Spacing(spacing), m_Type(type)
{
    SetFixedSize(Core::C2DSize(width, height));
}

void CGroupLayoutCell::RemoveAllCells()
{
    m_Cells.RemoveAll(true);
    // The old insertion point may have referred to an entry that is now gone.
    m_InsertionPoint = m_Cells.end();
    InvalidateLayout();
}

void CGroupLayoutCell::SetAutoUpdate(bool autoUpdate)
{
    // While the group's own flag is still off, a dirty child that changes size here only marks the
    // group dirty. The base call below then lays out a dirty group once, with its children already
    // updated.
    for (SLayoutCellEntry& entry : m_Cells)
        entry.cell->SetAutoUpdate(autoUpdate);
    CBaseGroupLayoutCell::SetAutoUpdate(autoUpdate);
}

ILayoutOptions* CGroupLayoutCell::AddCell(ILayoutCell* cell, const CLayoutOptions& options, bool owned)
{
    if (cell == nullptr)
        return nullptr;
    ILayoutOptions& copy = m_Cells.Insert(m_InsertionPoint, *cell, options, owned);
    // Invalidated once the entry is in the list, so that with auto-update on the new child is part
    // of this layout.
    InvalidateLayout();
    return &copy;
}

void CGroupLayoutCell::RemoveCell(ILayoutCell* cell, bool deleteIfOwned)
{
    const CLayoutCellList::Position entry = m_Cells.Find(cell);
    // Reset first: the insertion point may be the entry about to go.
    m_InsertionPoint = m_Cells.end();
    if (entry == m_Cells.end())
        return;
    m_Cells.Remove(entry, deleteIfOwned);
    InvalidateLayout();
}

void CGroupLayoutCell::SetInsertionPoint(ILayoutCell* after)
{
    if (GetInsertionPoint() == after)
        return;
    if (after == nullptr)
    {
        m_InsertionPoint = m_Cells.begin();
        return;
    }
    const CLayoutCellList::Position entry = m_Cells.Find(after);
    // The position kept is the one after the given cell, since insertion happens in front of it.
    // The end has no successor, so it is used as it stands.
    m_InsertionPoint = entry == m_Cells.end() ? entry : std::next(entry);
}

ILayoutCell* CGroupLayoutCell::GetInsertionPoint()
{
    // Nothing precedes the first position, and stepping back from it is undefined. This also
    // covers an empty list, where begin equals end.
    if (m_InsertionPoint == m_Cells.begin())
        return nullptr;
    return std::prev(m_InsertionPoint)->cell;
}

void CGroupLayoutCell::SetSpacing(int spacing)
{
    if (Core::AssignIfChanged(m_Spacing, spacing))
        InvalidateLayout();
}

void CGroupLayoutCell::SetOrientation(ELayoutType type)
{
    if (Core::AssignIfChanged(m_Type, type))
        InvalidateLayout();
}

void CGroupLayoutCell::ComputeContentSize(bool measureChildren)
{
    switch (m_Type)
    {
    case HorizontalLayout:
        MeasureLine(true, measureChildren);
        break;
    case VerticalLayout:
        MeasureLine(false, measureChildren);
        break;
    case StackLayout:
        MeasureStack(measureChildren);
        break;
    default:
        SetContentSize(Core::C2DSize(GetHMargin(), GetVMargin()));
        break;
    }
}

// The main length is the sum of the visible children with spacing, the cross length the largest
// reach. In a row with margin 5, spacing 4 and widths 20 and 30, the extent goes 5, 29, 63;
// dropping the last spacing and adding the far margin gives 64.
void CGroupLayoutCell::MeasureLine(bool horizontal, bool measureChildren)
{
    const int mainMargin = horizontal ? GetHMargin() : GetVMargin();
    const int crossMargin = horizontal ? GetVMargin() : GetHMargin();
    std::int64_t mainExtent = mainMargin;
    int crossExtent = 0;
    bool anyVisible = false;
    for (SLayoutCellEntry& entry : m_Cells)
    {
        if (!entry.IsVisible())
            continue;
        const Core::C2DSize size = entry.Measure(measureChildren);
        const CLayoutOptions& options = entry.options;
        const bool hasMain = horizontal ? options.HasHPosition() : options.HasVPosition();
        const int mainPosition = horizontal ? options.GetHPosition() : options.GetVPosition();
        const bool hasCross = horizontal ? options.HasVPosition() : options.HasHPosition();
        const int crossPosition = horizontal ? options.GetVPosition() : options.GetHPosition();
        // An explicitly placed child restarts the run at its own far edge.
        mainExtent = (hasMain ? mainPosition : mainExtent) + (horizontal ? size.width : size.height) +
                     std::int64_t{m_Spacing};
        crossExtent = std::max(
            crossExtent, CrossExtent(hasCross, crossPosition, crossMargin, horizontal ? size.height : size.width));
        anyVisible = true;
    }
    // With no visible child no spacing was added, so none is taken off and just the two margins
    // remain.
    const int main = ClampLayoutPixels(anyVisible ? mainExtent - m_Spacing + mainMargin : mainExtent + mainMargin);
    SetContentSize(horizontal ? Core::C2DSize(main, crossExtent) : Core::C2DSize(crossExtent, main));
}

// Each axis takes the largest reach of the visible children. With none visible the content is 0 x
// 0, without margins.
void CGroupLayoutCell::MeasureStack(bool measureChildren)
{
    Core::C2DSize content(0, 0);
    for (SLayoutCellEntry& entry : m_Cells)
    {
        if (!entry.IsVisible())
            continue;
        const Core::C2DSize size = entry.Measure(measureChildren);
        const CLayoutOptions& options = entry.options;
        content.width = std::max(
            content.width, CrossExtent(options.HasHPosition(), options.GetHPosition(), GetHMargin(), size.width));
        content.height = std::max(
            content.height, CrossExtent(options.HasVPosition(), options.GetVPosition(), GetVMargin(), size.height));
    }
    SetContentSize(content);
}

void CGroupLayoutCell::SetPosition(const Core::C2DPoint& position)
{
    StorePosition(position);
    // Sizes must be final before placing, because alignment and the run along the main axis are
    // worked out from them.
    SizeChildren();
    PlaceChildren(position);
}

void CGroupLayoutCell::SizeChildren()
{
    if (m_Cells.IsEmpty())
        return;
    const Core::C2DSize group = GetSize();
    const int innerWidth = ClampLayoutPixels(group.width - 2 * std::int64_t{GetHMargin()});
    const int innerHeight = ClampLayoutPixels(group.height - 2 * std::int64_t{GetVMargin()});
    float flexSum = 0.0f;
    bool resized = false;
    for (SLayoutCellEntry& entry : m_Cells)
    {
        if (!entry.IsVisible())
            continue;
        // Only visible children count, as in ShareFlex; a hidden child's weight in the sum would
        // leave part of the space unshared.
        flexSum += entry.options.GetFlex();
        if (entry.TakeRelativeSize(innerWidth, innerHeight))
            resized = true;
    }
    // Brings the content size up to date before ShareFlex works out the space left. The children
    // are not asked to measure themselves again, which could replace the sizes just given.
    if (resized)
        ComputeContentSize(false);
    if (flexSum != 0.0f && (m_Type == HorizontalLayout || m_Type == VerticalLayout))
        ShareFlex(flexSum);
}

// Space 10 over three children of flex 1 gives shares of about 3.33, 3.67 and 3.0 once the carry
// is added, rounded to 3, 4 and 3. The caller guarantees a sum other than zero, which the division
// needs.
void CGroupLayoutCell::ShareFlex(float flexSum)
{
    const bool horizontal = m_Type == HorizontalLayout;
    const Core::C2DSize group = GetSize();
    const int space = ClampLayoutPixels(horizontal ? std::int64_t{group.width} - GetContentSize().width
                                                   : std::int64_t{group.height} - GetContentSize().height);
    if (space == 0)
        return;
    const float unit = static_cast<float>(space) / flexSum;
    // The rounding error of each share passes on to the next, so the shares
    // add up to the space; a negative space shrinks the children alike.
    float carry = 0.0f;
    bool resized = false;
    for (SLayoutCellEntry& entry : m_Cells)
    {
        const float flex = entry.options.GetFlex();
        if (!entry.IsVisible() || flex == 0.0f)
            continue;
        const float share = unit * flex + carry;
        const double exact = static_cast<double>(share);
        const int rounded = ToPixels(exact >= 0.0 ? exact + 0.5 : exact - 0.5);
        carry = share - static_cast<float>(rounded);
        const Core::C2DSize size = entry.cell->GetSize();
        Core::C2DSize stretched = size;
        int& stretchedLength = horizontal ? stretched.width : stretched.height;
        stretchedLength = ClampLayoutPixels(std::int64_t{stretchedLength} + rounded);
        if (stretched != size)
        {
            entry.cell->SetSize(stretched);
            resized = true;
        }
    }
    // PlaceChildren takes the internal offset from the content size. Without this step, space
    // already given to the children would be counted again as spare and shift the whole run.
    if (resized)
        ComputeContentSize(false);
}

// From origin 100, an explicit offset of 20 gives 120 whatever the margin. A right-aligned child
// of width 50 in a group of 200 with margin 10 starts at 100 + 200 - 50 - 10 = 240.
Core::C2DPoint CGroupLayoutCell::AlignedPosition(const SLayoutCellEntry& entry, const Core::C2DPoint& origin,
                                                 const Core::C2DSize& group) const
{
    const CLayoutOptions& options = entry.options;
    const Core::C2DSize size = entry.cell->GetSize();
    const int x = options.HasHPosition()
                      ? ClampLayoutPixels(std::int64_t{origin.x} + options.GetHPosition())
                      : AlignInSpan(options.GetHAlign(), origin.x, group.width, size.width, GetHMargin());
    const int y = options.HasVPosition()
                      ? ClampLayoutPixels(std::int64_t{origin.y} + options.GetVPosition())
                      : AlignInSpan(options.GetVAlign(), origin.y, group.height, size.height, GetVMargin());
    return Core::C2DPoint(x, y);
}

void CGroupLayoutCell::PlaceChildren(const Core::C2DPoint& origin)
{
    const Core::C2DSize group = GetSize();
    if (m_Type == StackLayout)
    {
        for (SLayoutCellEntry& entry : m_Cells)
            entry.cell->SetPosition(AlignedPosition(entry, origin, group));
        return;
    }
    if (m_Type != HorizontalLayout && m_Type != VerticalLayout)
        return;
    const bool horizontal = m_Type == HorizontalLayout;
    // The content size already includes both margins. With origin 0, margin 5, group width 100 and
    // content 64 aligned right, the offset is 36 and the run starts at 41, so the children end at
    // 95, one margin from the edge.
    std::int64_t run = horizontal ? std::int64_t{origin.x} + GetHMargin() + GetInternalHOffset()
                                  : std::int64_t{origin.y} + GetVMargin() + GetInternalVOffset();
    for (SLayoutCellEntry& entry : m_Cells)
    {
        if (!entry.IsVisible())
        {
            // A hidden child leaves the run alone, just as it adds neither length nor spacing when
            // measured.
            entry.cell->SetPosition(Core::C2DPoint(0, 0));
            continue;
        }
        // Along the main axis the child follows the run unless placed explicitly;
        // across it, the explicit offset or the alignment decides.
        Core::C2DPoint at = AlignedPosition(entry, origin, group);
        const Core::C2DSize size = entry.cell->GetSize();
        if (horizontal)
        {
            if (!entry.options.HasHPosition())
                at.x = ClampLayoutPixels(run);
            // Continues from where the child really sits, so those after an explicitly placed one
            // follow it, as in MeasureLine.
            run = std::int64_t{at.x} + size.width + m_Spacing;
        }
        else
        {
            if (!entry.options.HasVPosition())
                at.y = ClampLayoutPixels(run);
            run = std::int64_t{at.y} + size.height + m_Spacing;
        }
        entry.cell->SetPosition(at);
    }
}

} // namespace Orvex::Layout
