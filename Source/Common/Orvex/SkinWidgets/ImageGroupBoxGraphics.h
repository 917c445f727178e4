#pragma once

#include "Orvex/Core/2DPoint.h"
#include "Orvex/Core/2DRectangle.h"
#include "Orvex/Core/2DSize.h"
#include "Orvex/Graphics/Core/2DGraphicsBase.h"
#include "Orvex/Graphics/Core/ImageGraphics.h"

#include <array>

namespace Orvex::Graphics {
class ISharedBitmap;
class ISharedImage;
} // namespace Orvex::Graphics

namespace Orvex::DataModel::GUIWidgets {

/// A frame of any size drawn from nine images: four corners at their own
/// size, four edges and a centre tiled over what the corners and edges leave.
/// Parts, in drawing order: 0 top left, 1 top right, 2 bottom left, 3 bottom
/// right, 4 top, 5 left, 6 right, 7 bottom, 8 centre. Edges take their
/// thickness from their own images and their ends from the adjacent corners;
/// where parts overlap (a box smaller than its corners) the later one is on
/// top. The layout is made by `SetSize` from the images set at that time.
/// Thread: the GUI thread. Real-time safe: no.
/// Ownership: the images are copied. Units: pixels.
class CImageGroupBoxGraphics : public Graphics::C2DGraphicsBase
{
public:
    static constexpr int PartsCount = 9;

    /// No images, size (0, 0).
    CImageGroupBoxGraphics();

    /// The image of a part, opaque or blended with `opacity` (255: its own
    /// alpha); redraws the whole box but moves nothing until the next
    /// `SetSize`. An index outside 0 to 8 is ignored.
    void SetImage(int part, Graphics::ISharedImage& image, Graphics::ISharedBitmap* mask = nullptr);
    void SetAlphaImage(int part, Graphics::ISharedImage& image, Graphics::ISharedBitmap* mask,
                       unsigned char opacity);

    /// Stores the size (notifying only a change) and lays the parts out
    /// again in every case.
    void SetSize(const Core::C2DSize& size) override;

    /// Each part draws into its own rectangle, clipped to the region.
    void Draw(Graphics::IDrawSurface& surface, const Graphics::ISimple2DRegion* region) const override;
    /// Any part at the point, in the part's own coordinates.
    bool HitTest(const Core::C2DPoint& point) const override;
    /// When any part is: a missing image or an alpha image lets what lies
    /// beneath show through.
    bool IsTransparent() const override;

    /// The rectangle a part covers since the last `SetSize`.
    Core::C2DRectangle GetPartRectangle(int part) const;

private:
    static bool IsPart(int part) { return part >= 0 && part < PartsCount; }
    void Layout();

    std::array<Graphics::CImageGraphics, PartsCount> m_Parts;
    std::array<Core::C2DPoint, PartsCount> m_Positions;
    std::array<Core::C2DSize, PartsCount> m_Sizes;
};

} // namespace Orvex::DataModel::GUIWidgets
