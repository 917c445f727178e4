#pragma once

#include "Orvex/Core/Align.h"
#include "Orvex/Core/Command.h"
#include "Orvex/Layout/LayoutCell.h"
#include "Orvex/Layout/LayoutOptions.h"

namespace Orvex::Layout {

/// A cell that holds child cells: rows, columns, stacks and tables. Margins
/// are in pixels, inside the group on both sides. The group's size follows its
/// content unless automatic width or height is off; then the fixed size gives
/// it. The internal alignment places the block of children when the group is
/// larger than its content.
/// Thread: GUI. Real-time safe: no.
class IGroupLayoutCell : public virtual ILayoutCell
{
public:
    /// Takes `cell` in at the insertion point with a copy of `options`; with
    /// `owned` the group destroys the cell when it lets it go. Returns the
    /// group's copy of the options, which lives as long as the cell is in the
    /// group and re-lays out the group when changed; null when the cell is null
    /// or the group cannot take it now.
    virtual ILayoutOptions* AddCell(ILayoutCell* cell, const CLayoutOptions& options, bool owned) = 0;
    /// Lets the cell go, which then belongs to no group; with `deleteIfOwned` an
    /// owned cell is destroyed. A cell not in the group changes nothing.
    virtual void RemoveCell(ILayoutCell* cell, bool deleteIfOwned) = 0;
    /// New cells go just after `after`; null puts them first.
    virtual void SetInsertionPoint(ILayoutCell* after) = 0;
    /// The cell just before the insertion point, or null.
    virtual ILayoutCell* GetInsertionPoint() = 0;
    virtual void SetAutoWidth(bool autoWidth) = 0;
    virtual void SetAutoHeight(bool autoHeight) = 0;
    /// The size used where automatic width or height is off, in pixels.
    virtual void SetFixedSize(const Core::C2DSize& size) = 0;
    virtual void SetInternalAlignment(Core::Align::EHAlign hAlign, Core::Align::EVAlign vAlign) = 0;
    virtual void SetInternalHAlign(Core::Align::EHAlign align) = 0;
    virtual Core::Align::EHAlign GetInternalHAlign() const = 0;
    virtual void SetInternalVAlign(Core::Align::EVAlign align) = 0;
    virtual Core::Align::EVAlign GetInternalVAlign() const = 0;
    virtual void SetHMargin(int margin) = 0;
    virtual int GetHMargin() const = 0;
    virtual void SetVMargin(int margin) = 0;
    virtual int GetVMargin() const = 0;
};

/// What groups and tables share: margins, fixed size, automatic width and
/// height, internal alignment, the measured content size and the rule that
/// turns it into the group's size. Every setter stores only a different value
/// and then invalidates the layout. Derived groups measure their children in
/// ComputeContentSize and place them in SetPosition.
/// Starts with automatic width and height, fixed size (0, 0) and internal
/// alignment left and top. Thread: GUI. Real-time safe: no.
class CBaseGroupLayoutCell : public CLayoutCell, public virtual IGroupLayoutCell
{
public:
    CBaseGroupLayoutCell(int hMargin, int vMargin);

    void SetAutoWidth(bool autoWidth) override;
    void SetAutoHeight(bool autoHeight) override;
    /// Both automatic flags at once.
    void SetAutoSize(bool autoSize);
    bool GetAutoWidth() const { return m_AutoWidth; }
    bool GetAutoHeight() const { return m_AutoHeight; }
    void SetFixedSize(const Core::C2DSize& size) override;
    void SetInternalAlignment(Core::Align::EHAlign hAlign, Core::Align::EVAlign vAlign) override;
    void SetInternalHAlign(Core::Align::EHAlign align) override;
    Core::Align::EHAlign GetInternalHAlign() const override { return m_InternalHAlign; }
    void SetInternalVAlign(Core::Align::EVAlign align) override;
    Core::Align::EVAlign GetInternalVAlign() const override { return m_InternalVAlign; }
    void SetHMargin(int margin) override;
    int GetHMargin() const override { return m_HMargin; }
    void SetVMargin(int margin) override;
    int GetVMargin() const override { return m_VMargin; }

    /// Measures only when dirty: the content size, with the fixed width or
    /// height where the automatic flag is off; the cell is clean afterwards.
    void ComputeSize() override;

protected:
    /// Measures the children into the content size; with `measureChildren` the
    /// children measure themselves first and a child sized by a fraction of the
    /// group does not count along that axis.
    virtual void ComputeContentSize(bool measureChildren) = 0;

    const Core::C2DSize& GetContentSize() const { return m_ContentSize; }
    void SetContentSize(const Core::C2DSize& size) { m_ContentSize = size; }
    /// The listener that each child's options copy notifies.
    Core::ICommand& GetOptionsListener() { return m_OptionsListener; }

    /// How far the internal alignment moves the children's block along the
    /// width and the height, when the group differs from its content.
    int GetInternalHOffset() const;
    int GetInternalVOffset() const;

    /// The start of `size` pixels aligned in the span [start, start + span),
    /// keeping `margin` from the near and far edges (centring ignores it); an
    /// alignment outside the three gives 0.
    static int AlignInSpan(Core::Align::EHAlign align, int start, int span, int size, int margin);
    static int AlignInSpan(Core::Align::EVAlign align, int start, int span, int size, int margin);

private:
    template <class T>
    void Change(T& stored, const T& value);

    Core::TCommand<CBaseGroupLayoutCell> m_OptionsListener;
    int m_HMargin;
    int m_VMargin;
    Core::C2DSize m_FixedSize;
    Core::Align::EHAlign m_InternalHAlign = Core::Align::Left;
    Core::Align::EVAlign m_InternalVAlign = Core::Align::Top;
    bool m_AutoWidth = true;
    bool m_AutoHeight = true;
    Core::C2DSize m_ContentSize;
};

} // namespace Orvex::Layout
