/*
 * Holds the settings that groups share and turns the measured content into the group's size. A
 * setter that stores a different value calls InvalidateLayout; ComputeSize then has the derived
 * class measure its children, puts in the fixed width or height where asked, and passes the result
 * to SetSize. The internal offsets compare GetSize with the content size, so they fit the layout
 * only after ComputeSize has run.
 */
#include "Orvex/Layout/BaseGroupLayoutCell.h"

#include "Orvex/Core/AssignIfChanged.h"
#include "Orvex/Layout/Pixels.h"

#include <cstdint>

namespace Orvex::Layout {

namespace {

/// How far a block of `contentLength` moves in `groupLength` when centred or
/// put at the far end; a block that fits exactly does not move.
int InternalOffset(bool centre, bool farEnd, int groupLength, int contentLength)
{
    // Subtracted in 64 bits, since the difference of two ints can overflow an int. A group of 101
    // with content of 40 leaves 61: centred, the block moves 30, at the far end 61.
    const std::int64_t spare = std::int64_t{groupLength} - contentLength;
    if (centre)
        return ClampLayoutPixels(spare / 2);
    if (farEnd)
        return ClampLayoutPixels(spare);
    return 0;
}

// With start 10, span 100, size 30 and margin 5, the near end gives 15, the centre 10 + 35 = 45
// and the far end 10 + 100 - 30 - 5 = 75.
int SpanStart(bool nearEnd, bool centre, bool farEnd, int start, int span, int size, int margin)
{
    const std::int64_t wideStart = start;
    if (nearEnd)
        return ClampLayoutPixels(wideStart + margin);
    if (centre)
        return ClampLayoutPixels(wideStart + (std::int64_t{span} - size) / 2);
    if (farEnd)
        return ClampLayoutPixels(wideStart + span - size - margin);
    return 0;
}

} // namespace

CBaseGroupLayoutCell::CBaseGroupLayoutCell(int hMargin, int vMargin)
    : m_OptionsListener(this, &CBaseGroupLayoutCell::InvalidateLayout), m_HMargin(hMargin), m_VMargin(vMargin)
{
}

template <class T>
void CBaseGroupLayoutCell::Change(T& stored, const T& value)
{
    Core::SetIfChanged(stored, value, [this] { InvalidateLayout(); });
}

void CBaseGroupLayoutCell::SetAutoWidth(bool autoWidth)
{
    Change(m_AutoWidth, autoWidth);
}

void CBaseGroupLayoutCell::SetAutoHeight(bool autoHeight)
{
    Change(m_AutoHeight, autoHeight);
}

void CBaseGroupLayoutCell::SetAutoSize(bool autoSize)
{
    if (m_AutoWidth == autoSize && m_AutoHeight == autoSize)
        return;
    // Both flags change before the single invalidation, so with auto-update on the group is never
    // measured with only one of them switched.
    m_AutoWidth = autoSize;
    m_AutoHeight = autoSize;
    InvalidateLayout();
}

void CBaseGroupLayoutCell::SetFixedSize(const Core::C2DSize& size)
{
    Change(m_FixedSize, size);
}

void CBaseGroupLayoutCell::SetInternalAlignment(Core::Align::EHAlign hAlign, Core::Align::EVAlign vAlign)
{
    if (m_InternalHAlign == hAlign && m_InternalVAlign == vAlign)
        return;
    m_InternalHAlign = hAlign;
    m_InternalVAlign = vAlign;
    InvalidateLayout();
}

void CBaseGroupLayoutCell::SetInternalHAlign(Core::Align::EHAlign align)
{
    Change(m_InternalHAlign, align);
}

void CBaseGroupLayoutCell::SetInternalVAlign(Core::Align::EVAlign align)
{
    Change(m_InternalVAlign, align);
}

void CBaseGroupLayoutCell::SetHMargin(int margin)
{
    Change(m_HMargin, margin);
}

void CBaseGroupLayoutCell::SetVMargin(int margin)
{
    Change(m_VMargin, margin);
}

void CBaseGroupLayoutCell::ComputeSize()
{
    if (!IsDirty())
        return;
    ComputeContentSize(true);
    // Each axis is decided by itself: content 120 x 40 with a fixed size of (200, 0) and only
    // automatic width off gives 200 x 40.
    Core::C2DSize size = m_ContentSize;
    if (!m_AutoWidth)
        size.width = ClampLayoutPixels(m_FixedSize.width);
    if (!m_AutoHeight)
        size.height = ClampLayoutPixels(m_FixedSize.height);
    SetSize(size);
    // SetSize marks a changed cell dirty again; the cell has just been measured.
    ClearDirty();
}

int CBaseGroupLayoutCell::GetInternalHOffset() const
{
    return InternalOffset(m_InternalHAlign == Core::Align::HCenter, m_InternalHAlign == Core::Align::Right,
                          GetSize().width, m_ContentSize.width);
}

int CBaseGroupLayoutCell::GetInternalVOffset() const
{
    return InternalOffset(m_InternalVAlign == Core::Align::VCenter, m_InternalVAlign == Core::Align::Bottom,
                          GetSize().height, m_ContentSize.height);
}

int CBaseGroupLayoutCell::AlignInSpan(Core::Align::EHAlign align, int start, int span, int size, int margin)
{
    return SpanStart(align == Core::Align::Left, align == Core::Align::HCenter, align == Core::Align::Right, start,
                     span, size, margin);
}

int CBaseGroupLayoutCell::AlignInSpan(Core::Align::EVAlign align, int start, int span, int size, int margin)
{
    return SpanStart(align == Core::Align::Top, align == Core::Align::VCenter, align == Core::Align::Bottom, start,
                     span, size, margin);
}

} // namespace Orvex::Layout
