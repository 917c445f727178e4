#pragma once

#include "Orvex/Core/2DPoint.h"
#include "Orvex/Core/2DSize.h"
#include "Orvex/Core/Dirty.h"
#include "Orvex/Core/EventProvider.h"
#include "Orvex/Graphics/Interfaces/2DSize.h"

namespace Orvex::Layout {

class IGroupLayoutCell;

/// A node of a layout tree: it has a size and a position, is measured
/// bottom-up (ComputeSize) and placed top-down (SetPosition), and may sit in a
/// group that holds it. Positions are in the coordinates the root was placed
/// in; sizes and positions are in pixels.
/// Thread: GUI (the thread that owns the laid-out widgets). Real-time safe: no.
class ILayoutCell : public virtual Graphics::I2DSize
{
public:
    /// Empties a group cell; nothing in a leaf.
    virtual void RemoveAllCells() = 0;
    /// Measures, then places at `position`.
    virtual void Arrange(const Core::C2DPoint& position) = 0;
    /// Arrange at the position the cell already has: what a builder calls once
    /// on the root after filling a tree.
    virtual void Update() = 0;
    /// Takes the cell's size from its content.
    virtual void ComputeSize() = 0;
    /// Stores the position and places the content inside the current size.
    virtual void SetPosition(const Core::C2DPoint& position) = 0;
    virtual bool HasParent() const = 0;
    /// Ownership: the parent is borrowed; the group calls this when it takes the
    /// cell in and with null when it lets the cell go.
    virtual void SetParent(IGroupLayoutCell* parent) = 0;
    /// Leaves the parent group, which forgets the cell without destroying it.
    virtual void DetachFromParent() = 0;
    virtual void SetVisible(bool visible) = 0;
    virtual bool IsVisible() const = 0;
    /// Visible, and so is every group above.
    virtual bool IsShown() const = 0;
    /// With it on, every change lays out the affected part of the tree at once;
    /// with it off a change only marks cells for the next update.
    virtual void SetAutoUpdate(bool autoUpdate) = 0;
    virtual bool GetAutoUpdate() const = 0;
    /// Called after anything that can change the layout; see CLayoutCell.
    virtual void InvalidateLayout() = 0;
};

/// What every cell shares: the size with its event, the stored position, the
/// dirty flag, visibility, auto-update and the link to the parent group.
/// Derived cells measure (ComputeSize) and place (SetPosition).
///
/// A cell starts dirty, visible, at (0, 0) with size (0, 0), without parent
/// and with auto-update off. Destroying a cell takes it out of its group.
/// Thread: GUI. Real-time safe: no.
class CLayoutCell : public virtual ILayoutCell
{
public:
    CLayoutCell();
    CLayoutCell(const CLayoutCell&) = delete;
    CLayoutCell& operator=(const CLayoutCell&) = delete;
    ~CLayoutCell() override;

    Core::C2DSize GetSize() const override { return m_Size; }
    Core::IEventProvider& GetSizeEventProvider() override { return m_SizeEvent; }
    /// Stores a different size (negative values as they are), marks the cell
    /// dirty and notifies; the same size changes nothing.
    void SetSize(const Core::C2DSize& size) override;

    void Arrange(const Core::C2DPoint& position) override;
    void Update() override;

    bool HasParent() const override { return m_Parent != nullptr; }
    void SetParent(IGroupLayoutCell* parent) override { m_Parent = parent; }
    void DetachFromParent() override;

    /// A change marks the visibility as changed and invalidates the layout, so
    /// the parent makes room or takes it back.
    void SetVisible(bool visible) override;
    bool IsVisible() const override { return m_Visible; }
    bool IsShown() const override;

    /// Switching it on performs the update a change left pending.
    void SetAutoUpdate(bool autoUpdate) override;
    bool GetAutoUpdate() const override { return m_AutoUpdate; }

    /// Marks the cell dirty; with auto-update on it measures again and, when
    /// its size or visibility changed and it has a parent, passes the change up
    /// to the parent; otherwise it re-places its own content where it is. A
    /// change thus climbs only as far as sizes change.
    void InvalidateLayout() override;

protected:
    bool IsDirty() const { return m_Dirty.IsDirty(); }
    void SetDirty() { m_Dirty.SetDirty(); }
    void ClearDirty() { m_Dirty.ClearDirty(); }
    const Core::C2DPoint& GetPosition() const { return m_Position; }
    void StorePosition(const Core::C2DPoint& position) { m_Position = position; }

private:
    Core::CDirty m_Dirty;
    Core::C2DPoint m_Position;
    Core::C2DSize m_Size;
    IGroupLayoutCell* m_Parent = nullptr;
    Core::CEventProvider m_SizeEvent;
    bool m_AutoUpdate = false;
    bool m_Visible = true;
    bool m_VisibilityChanged = false;
};

} // namespace Orvex::Layout
