#pragma once

#include "Orvex/Core/Command.h"
#include "Orvex/Core/EventProvider.h"
#include "Orvex/DataModel/Controls/CurveViewer.h"
#include "Orvex/Graphics/Core/2DGraphicsBase.h"
#include "Orvex/Graphics/Core/Color.h"

namespace Orvex::DataModel::GUIWidgets {

/// A parametric figure of two curves: for t from 0 to 1 in (positions count)
/// equal steps, the point at the x curve's value position at t (0 the left
/// edge, 1 the right) and the y curve's value position at t (0 the bottom, 1
/// the top), drawn as dots or joined into one polyline, with float
/// coordinates when anti-aliased and whole pixels otherwise.
///
/// The positions count is held to 4 × (width + height) and 16384 when drawn
/// (the stored count stays as set). A point where a curve gives no finite
/// position is left out; a polyline is broken there.
/// Thread: the GUI thread. Real-time safe: no.
/// Ownership: the viewers are borrowed and outlive the drawer.
class CXYCurvesGraphics : public Graphics::C2DGraphicsBase
{
public:
    enum EGraphStyle : int
    {
        DotsStyle = 0,
        CurveStyle = 1
    };

    CXYCurvesGraphics(Controls::ICurveViewer& xViewer, Controls::ICurveViewer& yViewer);
    ~CXYCurvesGraphics() override;

    /// Each setter asks for a redraw when the value changes.
    void SetColor(const Graphics::CColor& color);
    /// 0 solid, 1 dash, 2 dot, 3 dash-dot, 4 dash-dot-dot.
    void SetPenStyle(int style);
    /// `CurveStyle` joins the points; any other value draws dots.
    void SetGraphStyle(EGraphStyle style);
    EGraphStyle GetGraphStyle() const { return m_GraphStyle; }
    void SetAntiAlias(bool antiAlias);
    bool GetAntiAlias() const { return m_AntiAlias; }
    /// The number of values of t (1024 at first); below 2 nothing is drawn.
    void SetPositionsCount(int count);
    int GetPositionsCount() const { return m_PositionsCount; }

    /// Pixels beyond the drawer that the zoom of each curve's value axis adds:
    /// (zoom - 1) × width for the x curve, (zoom - 1) × height for the y curve.
    float GetXExtraPixels() const;
    float GetYExtraPixels() const;
    /// Notified when the extra pixels may have changed (a zoom or the size).
    Core::IEventProvider& GetExtraPixelsChangedEventProvider() { return m_ExtraPixelsChanged; }

    void Draw(Graphics::IDrawSurface& surface, const Graphics::ISimple2DRegion* region) const override;
    bool HitTest(const Core::C2DPoint&) const override { return true; }
    bool IsTransparent() const override { return true; }

private:
    template <class Point>
    void DrawFigure(Graphics::IDrawSurface& surface, int count) const;

    Controls::ICurveViewer& m_XViewer;
    Controls::ICurveViewer& m_YViewer;
    Graphics::CColor m_Color{0, 0, 0};
    int m_PenStyle = 0;
    EGraphStyle m_GraphStyle = DotsStyle;
    Core::CEventProvider m_ExtraPixelsChanged;
    bool m_AntiAlias = false;
    int m_PositionsCount = 1024;
    Core::TConstCommand<Core::INotify> m_ExtraPixelsCommand{&m_ExtraPixelsChanged, &Core::INotify::Notify};
    Core::TCommand<Graphics::C2DGraphicsBase> m_RedrawCommand{this, &CXYCurvesGraphics::RequestRedraw};
};

} // namespace Orvex::DataModel::GUIWidgets
