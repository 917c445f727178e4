#pragma once

#include "Orvex/Core/2DRectangle.h"
#include "Orvex/Core/ArgEventProvider.h"
#include "Orvex/Graphics/Interfaces/2DDrawer.h"
#include "Orvex/Graphics/Interfaces/2DSize.h"

namespace Orvex::Graphics {

/// A drawer with a size: what widgets paint with, and what objects that only
/// keep an image for others to draw (action descriptions) hold, deleting it
/// through the virtual destructor when they own it. Its owner connects to its
/// two events before showing it and removes its listeners before destroying it.
/// Thread: GUI. Real-time safe: no.
class I2DGraphics : public virtual I2DDrawer, public virtual I2DSize
{
public:
    /// Notified with the rectangle, in the drawer's coordinates, that must be
    /// repainted because the drawer's look changed. Ownership: the drawer keeps it.
    virtual Core::TIArgEventProvider<const Core::C2DRectangle&>& GetRedrawEventProvider() = 0;
    /// True when the drawing may leave pixels of its rectangle unpainted or
    /// partly transparent, so that what lies behind must be painted first.
    virtual bool IsTransparent() const = 0;
};

} // namespace Orvex::Graphics
