#pragma once

#include "Orvex/Graphics/Core/2DGraphicsBase.h"
#include "Orvex/Graphics/Core/Color.h"

namespace Orvex::Graphics {

/// An opaque area of one colour.
/// Thread: GUI. Real-time safe: no.
class CColorDrawer : public C2DGraphicsBase
{
public:
    /// `hitTestable` is the answer of every hit test, wherever the point lies.
    CColorDrawer(const CColor& color, bool hitTestable);

    /// Repaints the whole drawer when the colour changes.
    void SetColor(const CColor& color);

    /// Fills the region's bounding box, or the whole drawer without region.
    void Draw(IDrawSurface& surface, const ISimple2DRegion* region) const override;
    bool HitTest(const Core::C2DPoint& point) const override;
    bool IsTransparent() const override;

private:
    CColor m_Color;
    bool m_HitTestable;
};

} // namespace Orvex::Graphics
