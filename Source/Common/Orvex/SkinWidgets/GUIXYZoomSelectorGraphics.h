#pragma once

#include "Orvex/Core/2DRectangle.h"
#include "Orvex/Graphics/Core/2DGraphicsBase.h"
#include "Orvex/Graphics/Core/2DRectangleGraphics.h"
#include "Orvex/SkinWidgets/RedrawForwarder.h"

namespace Orvex::DataModel::GUIWidgets {

/// The drawing of the XY zoom selector: the outline of the selection being
/// drawn, nothing while the selection has no width or height. The whole pad
/// takes the mouse; what lies behind shows everywhere.
/// Thread: the GUI thread. Real-time safe: no. Units: pixels, pad coordinates.
class CGUIXYZoomSelectorGraphics : public Graphics::C2DGraphicsBase
{
public:
    CGUIXYZoomSelectorGraphics();

    /// Moves and sizes the selection (negative extents count as 0) and
    /// repaints the old rectangle, then the new one; nothing when neither
    /// moved nor resized.
    void SetRectangle(const Core::C2DRectangle& rectangle);
    /// The selection as last set, its extents never negative.
    Core::C2DRectangle GetRectangle() const;
    /// The outline's drawer, where the skin sets its colour (white at first).
    Graphics::C2DRectangleGraphics& GetOutlineGraphics() { return m_Outline; }

    void Draw(Graphics::IDrawSurface& surface, const Graphics::ISimple2DRegion* region) const override;
    /// Always, over the whole pad.
    bool HitTest(const Core::C2DPoint& point) const override;
    /// Always: only the outline is drawn.
    bool IsTransparent() const override;

private:
    Graphics::C2DRectangleGraphics m_Outline;
    CRedrawForwarder m_Forwarder{m_Outline, *this};
    Core::C2DPoint m_SelectionPosition;
};

} // namespace Orvex::DataModel::GUIWidgets
