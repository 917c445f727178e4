#pragma once

#include "Orvex/DataModel/Controls/SurfaceViewer.h"
#include "Orvex/Graphics/3D/3DObjectBase.h"
#include "Orvex/Graphics/Core/Color.h"
#include "Orvex/Graphics/Core/HSVColorGradient.h"

#include <vector>

namespace Orvex::Graphics {

/// How a 3-D surface shows its polygons.
enum E3DDrawStyle : int
{
    Points3DDrawStyle = 0,
    Wireframe3DDrawStyle = 1,
    /// Any other value fills too.
    Solid3DDrawStyle = 2,
};

/// A function of two variables as a surface of quads over the x-y plane: the
/// height is the surface's z position, the colour a gradient from the low
/// colour (height 0 and below) to the high colour (height 1 and above). A
/// stepped axis gives one column or row per step, a continuous one 128; more
/// than the view can show (4 a pixel, at most 16384) are thinned out over the
/// same span.
/// Thread: the GUI thread. Real-time safe: no.
/// Ownership: the surface object is borrowed and must outlive the object.
class C3DColorSurface : public C3DObjectBase
{
public:
    /// Black to white, solid.
    explicit C3DColorSurface(DataModel::Controls::ConstSurfaceObject& surface);
    ~C3DColorSurface() override;

    /// The axis configurations, for the owner to set up.
    DataModel::Controls::CSurfaceViewer& GetViewer() { return m_Viewer; }

    void SetLowColor(const CColor& color);
    void SetHighColor(const CColor& color);
    /// An `E3DDrawStyle`.
    void SetDrawStyle(int style);
    int GetDrawStyle() const { return m_DrawStyle; }

protected:
    void DrawObject() override;

private:
    /// The heights and colours of the column at `x`, one per row.
    void SampleColumn(double x, double y0, float dy, int rows, std::vector<float>& heights,
                      std::vector<float>& colors) const;
    void EmitVertex(double x, double y, float height, const float* color) const;

    DataModel::Controls::CSurfaceViewer m_Viewer;
    CColor m_LowColor{0, 0, 0};
    CColor m_HighColor{255, 255, 255};
    int m_DrawStyle = Solid3DDrawStyle;
    CHSVColorGradient m_Gradient;
    // Scratch of the drawing: the column drawn from and the one drawn to.
    std::vector<float> m_Heights;
    std::vector<float> m_Colors;
    std::vector<float> m_NextHeights;
    std::vector<float> m_NextColors;
};

} // namespace Orvex::Graphics
