#pragma once

#include "Orvex/Graphics/Core/2DGraphicsBase.h"

namespace Orvex::Graphics {

/// The drawer of a widget that shows nothing but still takes the mouse over
/// its rectangle (invisible buttons, pads). It never asks for a redraw.
/// Thread: GUI. Real-time safe: no. Size 0 x 0 until set, in pixels.
class C2DEmptyGraphics : public C2DGraphicsBase
{
public:
    /// `transparent` is the answer of IsTransparent; with `hitTestable` false
    /// no point ever hits the drawer.
    explicit C2DEmptyGraphics(bool transparent = true, bool hitTestable = true);

    /// Paints nothing.
    void Draw(IDrawSurface& surface, const ISimple2DRegion* region) const override;
    /// True exactly for 0 <= x < width and 0 <= y < height, when hit-testable.
    bool HitTest(const Core::C2DPoint& point) const override;
    bool IsTransparent() const override;

private:
    bool m_Transparent;
    bool m_HitTestable;
};

} // namespace Orvex::Graphics
