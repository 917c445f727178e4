#pragma once

#include "Orvex/Core/Command.h"
#include "Orvex/Core/EventProvider.h"
#include "Orvex/DataModel/Controls/SurfaceViewer.h"
#include "Orvex/Graphics/Core/2DGraphicsBase.h"
#include "Orvex/Graphics/Core/Color.h"
#include "Orvex/Graphics/Core/DIBBitmap.h"
#include "Orvex/Graphics/Core/HSVColorGradient.h"

namespace Orvex::DataModel::GUIWidgets {

/// A surface drawn as a flat colour map: x left to right, y bottom to top,
/// each point the gradient colour, from the low colour to the high colour, of
/// the surface's z position there (after the z configuration's mapping,
/// clamped to 0 to 1).
///
/// The surface is sampled on a block of nx × ny points, stretched over the
/// drawer: per axis one sample per step when the axis has steps
/// (int(steps in view + 0.5)), else int(pixels × sample rate); at most 4 per
/// pixel and 16384. The samples live in a bitmap kept between redraws (at
/// least as large as the drawer, up to 16384 per axis); with fewer than 2
/// samples on an axis the bitmap is drawn as it was.
/// Thread: the GUI thread. Real-time safe: no.
/// Ownership: the viewer is borrowed and outlives the drawer.
class CGUISurfaceColorMapDrawer : public Graphics::C2DGraphicsBase
{
public:
    explicit CGUISurfaceColorMapDrawer(Controls::ISurfaceViewer& viewer);
    ~CGUISurfaceColorMapDrawer() override;

    /// The colours of z positions 0 and 1; used from the next drawing on (no
    /// redraw is asked for).
    void SetLowColor(const Graphics::CColor& color);
    void SetHighColor(const Graphics::CColor& color);
    /// Kept for the skin; the map looks the same either way.
    void SetAntiAlias(bool antiAlias) { m_AntiAlias = antiAlias; }
    bool GetAntiAlias() const { return m_AntiAlias; }
    /// Samples per pixel on a continuous axis; a NaN is ignored. Used from the
    /// next drawing on.
    void SetSampleRate(float rate);

    /// Pixels beyond the drawer that the zoom adds: (zoom - 1) × width for x,
    /// (zoom - 1) × height for y.
    float GetXExtraPixels() const;
    float GetYExtraPixels() const;
    /// Notified when the extra pixels may have changed (a zoom or the size).
    Core::IEventProvider& GetExtraPixelsChangedEventProvider() { return m_ExtraPixelsChanged; }

    void Draw(Graphics::IDrawSurface& surface, const Graphics::ISimple2DRegion* region) const override;
    bool HitTest(const Core::C2DPoint&) const override { return true; }
    /// False while the next drawing paints every pixel; true when there is
    /// nothing sampled to paint with.
    bool IsTransparent() const override;

private:
    /// The samples along an axis of `pixels` pixels.
    int GetSamplesCount(const Controls::IParamViewerConfig& config, int pixels) const;
    Core::C2DRectangle GetBlock() const;
    void Refill(int columns, int rows) const;

    Controls::ISurfaceViewer& m_Viewer;
    Graphics::CColor m_LowColor{0, 0, 0};
    Graphics::CColor m_HighColor{255, 255, 255};
    Core::CEventProvider m_ExtraPixelsChanged;
    float m_SampleRate = 1.0f;
    bool m_AntiAlias = false;
    mutable Graphics::CDIBBitmap m_Bitmap{Core::C2DSize(0, 0), 32};
    Core::TConstCommand<Core::INotify> m_ExtraPixelsCommand{&m_ExtraPixelsChanged, &Core::INotify::Notify};
    Core::TCommand<Graphics::C2DGraphicsBase> m_RedrawCommand{this, &CGUISurfaceColorMapDrawer::RequestRedraw};
    Graphics::CHSVColorGradient m_Gradient;
};

} // namespace Orvex::DataModel::GUIWidgets
