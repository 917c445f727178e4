#pragma once

#include "Orvex/Core/2DPoint.h"

namespace Orvex::Graphics {

class IDrawSurface;
class ISimple2DRegion;

/// The drawing part of a drawer. Coordinates are the drawer's own: its
/// top-left corner is (0, 0).
/// Thread: GUI. Real-time safe: no.
class I2DDrawer
{
public:
    /// Paints the drawer on the surface, whose origin is the drawer's top-left
    /// corner and which the caller has already clipped. `region` is the part to
    /// repaint (null: all of it); drawers use its bounding box to limit their work.
    virtual void Draw(IDrawSurface& surface, const ISimple2DRegion* region) const = 0;
    /// Whether the point hits the drawing.
    virtual bool HitTest(const Core::C2DPoint& point) const = 0;
    virtual ~I2DDrawer() = default;
};

} // namespace Orvex::Graphics
