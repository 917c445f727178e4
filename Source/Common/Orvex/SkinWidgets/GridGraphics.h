#pragma once

#include "Orvex/Core/Command.h"
#include "Orvex/Core/EventProvider.h"
#include "Orvex/DataModel/Controls/ParamViewerConfig.h"
#include "Orvex/Graphics/Core/2DGraphicsBase.h"
#include "Orvex/Graphics/Core/Color.h"

namespace Orvex::DataModel::GUIWidgets {

/// The drawing of a grid over two axis mappings: for each axis that is on,
/// a main line at every step of its mapping counted from the position of the
/// axis' default value (the origin) both ways to the edges, evenly spaced
/// subdivision lines inside each cell, and the origin line, each kind in its
/// own colour and pen style. A continuous axis has a line in every pixel.
/// An axis whose origin or step is not a finite number draws nothing; the
/// walk starts at the first cell in view and takes at most the visible cells
/// and two, so an origin far outside or a step too small to move the
/// position still ends.
/// At first: both axes on, everything black and solid, no subdivisions.
/// Thread: the GUI thread. Real-time safe: no.
/// Ownership: the mappings are borrowed and outlive the drawing (the widget
/// holds all three).
class CGridGraphics : public Graphics::C2DGraphicsBase
{
public:
    CGridGraphics(Controls::IParamViewerConfig* xConfig, Controls::IParamViewerConfig* yConfig);
    CGridGraphics(const CGridGraphics&) = delete;
    CGridGraphics& operator=(const CGridGraphics&) = delete;
    ~CGridGraphics() override;

    void Draw(Graphics::IDrawSurface& surface, const Graphics::ISimple2DRegion* region) const override;
    bool HitTest(const Core::C2DPoint&) const override { return true; }
    bool IsTransparent() const override { return true; }

    /// Each setter changes the look only for a value other than the stored
    /// one, and then asks for a redraw of the whole drawing. Pen styles:
    /// 0 solid, 1 dash, 2 dot, 3 dash-dot, 4 dash-dot-dot.
    /// Whether the x axis (vertical lines) is drawn.
    void SetXParamInfo(bool on);
    /// Whether the y axis (horizontal lines) is drawn.
    void SetYParamInfo(bool on);
    void SetColor(const Graphics::CColor& color);
    void SetPenStyle(int style);
    void SetOriginColor(const Graphics::CColor& color);
    void SetOriginPenStyle(int style);
    void SetSubdivColor(const Graphics::CColor& color);
    void SetSubdivPenStyle(int style);
    /// Subdivision lines inside each cell of an axis.
    void SetXSubdivCount(int count);
    void SetYSubdivCount(int count);

    /// Pixels the zoom adds along an axis: (zoom − 1) × width, or × height.
    float GetXExtraPixels() const;
    float GetYExtraPixels() const;
    /// Notified when the extra pixels may have changed: a zoom or the size.
    Core::IEventProvider& GetExtraPixelsChangedEventProvider() { return m_ExtraPixelsChanged; }

private:
    struct SPen
    {
        Graphics::CColor color{0, 0, 0};
        int style = 0;
    };
    struct SAxis;

    template <class T>
    void Change(T& stored, const T& value);
    void DrawAxis(Graphics::IDrawSurface& surface, const SAxis& axis) const;
    int DrawPass(Graphics::IDrawSurface& surface, const SAxis& axis, int direction) const;
    static void UsePen(Graphics::IDrawSurface& surface, const SPen& pen);

    Controls::IParamViewerConfig* m_XConfig;
    Controls::IParamViewerConfig* m_YConfig;
    bool m_XOn = true;
    bool m_YOn = true;
    SPen m_MainPen;
    SPen m_OriginPen;
    SPen m_SubdivPen;
    Core::CEventProvider m_ExtraPixelsChanged;
    int m_XSubdivCount = 0;
    int m_YSubdivCount = 0;
    Core::TConstCommand<Core::INotify> m_ExtraPixelsCommand{&m_ExtraPixelsChanged, &Core::INotify::Notify};
    Core::TCommand<CGridGraphics> m_RedrawCommand{this, &CGridGraphics::RequestRedraw};
};

} // namespace Orvex::DataModel::GUIWidgets
