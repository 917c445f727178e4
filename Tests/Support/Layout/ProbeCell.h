#pragma once

#include "Orvex/Layout/LayoutCell.h"

namespace Orvex::Layout::Tests {

/// A leaf cell standing in for a widget cell: it measures to its natural size,
/// remembers where it was placed, counts its measures and placements, and
/// counts its destruction in `destroyed` when given one.
class CProbeCell : public CLayoutCell
{
public:
    explicit CProbeCell(const Core::C2DSize& naturalSize, int* destroyed = nullptr)
        : natural(naturalSize), m_Destroyed(destroyed)
    {
    }
    ~CProbeCell() override
    {
        if (m_Destroyed != nullptr)
            ++*m_Destroyed;
    }

    void RemoveAllCells() override {}
    void ComputeSize() override
    {
        ++measures;
        SetSize(natural);
    }
    void SetPosition(const Core::C2DPoint& position) override
    {
        ++placements;
        StorePosition(position);
    }

    using CLayoutCell::ClearDirty;
    using CLayoutCell::GetPosition;
    using CLayoutCell::IsDirty;

    Core::C2DSize natural;
    int measures = 0;
    int placements = 0;

private:
    int* m_Destroyed;
};

} // namespace Orvex::Layout::Tests
