#pragma once

#include "Orvex/Graphics/Interfaces/2DGraphics.h"

namespace Orvex::Graphics {

/// The base of every concrete drawer: the size with its event and the redraw
/// event. A concrete drawer implements Draw, HitTest and IsTransparent, and
/// each of its setters that changes the look calls RequestRedraw.
/// Thread: GUI. Real-time safe: no. Ownership: listeners are borrowed.
class C2DGraphicsBase : public virtual I2DGraphics
{
public:
    C2DGraphicsBase() = default;
    C2DGraphicsBase(const C2DGraphicsBase&) = delete;
    C2DGraphicsBase& operator=(const C2DGraphicsBase&) = delete;

    Core::TIArgEventProvider<const Core::C2DRectangle&>& GetRedrawEventProvider() override { return m_Redraw; }

    /// Stores the size with negative extents as 0 and notifies, unless the
    /// request equals the stored size (a request with a negative extent
    /// therefore notifies even when the stored size ends up the same).
    void SetSize(const Core::C2DSize& size) override;
    Core::C2DSize GetSize() const override { return m_Size; }
    Core::IEventProvider& GetSizeEventProvider() override { return m_SizeChanged; }

protected:
    /// Asks the owner to repaint the whole drawer, (0, 0, width, height).
    void RequestRedraw();
    /// Asks the owner to repaint `area`, in the drawer's coordinates.
    void RequestRedraw(const Core::C2DRectangle& area);
    /// What a Draw paints: the region's bounding box, or the whole drawer
    /// (0, 0, width, height) without a region.
    Core::C2DRectangle GetDrawArea(const ISimple2DRegion* region) const;

private:
    Core::C2DSize m_Size;
    Core::CEventProvider m_SizeChanged;
    Core::TArgEventProvider<const Core::C2DRectangle&> m_Redraw;
};

} // namespace Orvex::Graphics
