#pragma once

#include "Orvex/Core/Command.h"
#include "Orvex/DataModel/Controls/ParamViewerConfig.h"
#include "Orvex/Graphics/Core/2DGraphicsBase.h"
#include "Orvex/Graphics/Core/Color.h"
#include "Orvex/Graphics/Core/DIBBitmap.h"
#include "Orvex/Graphics/Core/HSVColorGradient.h"

namespace Orvex::DataModel::GUIWidgets {

/// A colour legend of one parameter: a bar whose colour at each point is the
/// gradient colour, from the low colour to the high colour, of where the
/// parameter's value shown there lies between its minimum and maximum. The
/// colour follows the value linearly, whatever mapping the configuration puts
/// between positions and values.
///
/// One colour per pixel along the bar, or one per step when the configuration
/// has steps (int(steps in view + 0.5)), at most 4 per pixel and 16384; the
/// colours are kept in a one-pixel-thick bitmap between redraws and stretched
/// over the whole drawer.
/// Thread: the GUI thread. Real-time safe: no.
/// Ownership: the configuration is borrowed and outlives the drawer.
class CColorScaleGraphics : public Graphics::C2DGraphicsBase
{
public:
    explicit CColorScaleGraphics(Controls::IParamViewerConfig& config);
    ~CColorScaleGraphics() override;

    /// The colour at the parameter's minimum; always asks for a redraw.
    void SetLowColor(const Graphics::CColor& color);
    /// The colour at the parameter's maximum; always asks for a redraw.
    void SetHighColor(const Graphics::CColor& color);
    /// 0 horizontal, the minimum on the left; anything else vertical, the
    /// minimum at the bottom. A redraw only when it changes.
    void SetOrientation(int orientation);

    void Draw(Graphics::IDrawSurface& surface, const Graphics::ISimple2DRegion* region) const override;
    bool HitTest(const Core::C2DPoint&) const override { return true; }
    /// False while the next drawing paints every pixel; true when it has no
    /// colours to paint with (fewer than 2 to compute and none kept).
    bool IsTransparent() const override;

private:
    bool IsVertical() const { return m_Orientation != 0; }
    /// The number of colours along the bar.
    int GetColorsCount() const;
    /// The part of the bitmap that holds `count` colours.
    Core::C2DRectangle GetPart(int count) const;
    void Refill(int count) const;

    Core::TCommand<Graphics::C2DGraphicsBase> m_RedrawCommand{this, &CColorScaleGraphics::RequestRedraw};
    int m_Orientation = 0;
    Controls::IParamViewerConfig& m_Config;
    Graphics::CHSVColorGradient m_Gradient;
    mutable Graphics::CDIBBitmap m_Bitmap{Core::C2DSize(0, 0), 32};
};

} // namespace Orvex::DataModel::GUIWidgets
