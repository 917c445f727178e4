#pragma once

#include "Orvex/Graphics/Core/2DGraphicsBase.h"
#include "Orvex/Graphics/Core/ImageCatalog.h"

namespace Orvex::Graphics {

/// The drawer that shows the picture at one index of its catalog, at its
/// top-left corner: a button's or switch's state, a slider's thumb. The owner
/// fills the catalog directly and picks the index from its value.
/// Thread: GUI. Real-time safe: no.
class CMultiImageDrawer : public C2DGraphicsBase
{
public:
    /// An empty catalog, index 0.
    CMultiImageDrawer();

    /// Ownership: the drawer's; the owner fills it.
    CDynamicImageCatalog& GetCatalog() { return m_Catalog; }

    /// Repaints the whole drawer when the index changes, whatever the slots
    /// hold. An index outside the catalog or on an empty slot draws nothing.
    void SetImageIndex(int index);
    int GetImageIndex() const { return m_ImageIndex; }

    /// The largest width and the largest height over all slots, each on its
    /// own; (0, 0) for an empty catalog.
    Core::C2DSize GetMaxImageSize() const { return m_Catalog.GetMaxImageSize(); }
    /// Sizes the drawer to GetMaxImageSize.
    void FitToImages();

    /// The region's bounding box (the whole drawer without one) of the picture.
    void Draw(IDrawSurface& surface, const ISimple2DRegion* region) const override;
    /// Inside the picture and, where it has a mask, above grey level 0.2.
    bool HitTest(const Core::C2DPoint& point) const override;
    /// The slot's: an alpha element or an empty slot is transparent.
    bool IsTransparent() const override;

private:
    CDynamicImageCatalog m_Catalog;
    int m_ImageIndex = 0;
};

} // namespace Orvex::Graphics
