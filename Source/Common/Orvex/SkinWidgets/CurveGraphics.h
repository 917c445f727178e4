#pragma once

#include "Orvex/Core/Command.h"
#include "Orvex/Core/EventProvider.h"
#include "Orvex/DataModel/Controls/CurveViewer.h"
#include "Orvex/Graphics/Core/2DGraphicsBase.h"
#include "Orvex/Graphics/Core/Color.h"

namespace Orvex::DataModel::GUIWidgets {

/// The drawing of a curve graph: the viewer's curve sampled through its axis
/// mappings and stroked as one polyline ("curve" style) or as one bar per
/// sample from the y axis' default value ("bargraph" style), with float
/// (anti-aliased) or whole-pixel coordinates, with x running left to right
/// (horizontal) or top to bottom (vertical). Every redraw evaluates the
/// curve again; a continuous x axis takes `sample rate` samples per pixel, a
/// stepped one a sample per step, at most 4 per pixel and 16384.
/// Samples whose position is not a finite number are left out and split the
/// polyline; a graph narrower or lower than 2 pixels draws nothing.
/// At first: black, solid, curve style, not anti-aliased, sample rate 1.
/// Thread: the GUI thread. Real-time safe: no (a point array per redraw).
/// Ownership: the viewer is borrowed and outlives the drawing (the widget
/// holds both).
class CCurveGraphics : public Graphics::C2DGraphicsBase
{
public:
    explicit CCurveGraphics(Controls::ICurveViewer* viewer);
    CCurveGraphics(const CCurveGraphics&) = delete;
    CCurveGraphics& operator=(const CCurveGraphics&) = delete;
    ~CCurveGraphics() override;

    void Draw(Graphics::IDrawSurface& surface, const Graphics::ISimple2DRegion* region) const override;
    /// Near the curve (the two rows above the curve's row, that row and the
    /// one below) or, as a bar graph, on the bar's side of the base line; in
    /// the horizontal frame whatever the orientation.
    bool HitTest(const Core::C2DPoint& point) const override;
    bool IsTransparent() const override { return true; }

    /// Each setter changes the look only for a value other than the stored
    /// one, and then asks for a redraw of the whole drawing.
    void SetColor(const Graphics::CColor& color);
    /// 0 solid, 1 dash, 2 dot, 3 dash-dot, 4 dash-dot-dot.
    void SetPenStyle(int style);
    /// 0 curve, any other value bar graph.
    void SetGraphStyle(int style);
    void SetAntiAlias(bool antiAlias);
    /// Samples per pixel of a continuous x axis; NaN is ignored.
    void SetSampleRate(float rate);

    bool GetAntiAlias() const { return m_AntiAlias; }
    int GetGraphStyle() const { return m_GraphStyle; }
    /// Pixels the zoom adds along an axis: (zoom − 1) × width, or × height.
    float GetXExtraPixels() const;
    float GetYExtraPixels() const;
    /// Notified when the extra pixels may have changed: a zoom or the size.
    Core::IEventProvider& GetExtraPixelsChangedEventProvider() { return m_ExtraPixelsChanged; }

private:
    template <class Point>
    void DrawCurve(Graphics::IDrawSurface& surface, int count, float step) const;
    template <class Point>
    void DrawBars(Graphics::IDrawSurface& surface, int count, float step) const;

    Controls::ICurveViewer* m_Viewer;
    Graphics::CColor m_Color{0, 0, 0};
    int m_PenStyle = 0;
    int m_GraphStyle = 0;
    Core::CEventProvider m_ExtraPixelsChanged;
    float m_SampleRate = 1.0f;
    bool m_AntiAlias = false;
    Core::TConstCommand<Core::INotify> m_ExtraPixelsCommand{&m_ExtraPixelsChanged, &Core::INotify::Notify};
    Core::TCommand<CCurveGraphics> m_RedrawCommand{this, &CCurveGraphics::RequestRedraw};
};

} // namespace Orvex::DataModel::GUIWidgets
