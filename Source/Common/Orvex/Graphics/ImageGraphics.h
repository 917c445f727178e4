#pragma once

#include "Orvex/Graphics/2DGraphicsBase.h"
#include "Orvex/Graphics/DIBBitmap.h"
#include "Orvex/Graphics/ImageCatalog.h"

namespace Orvex::Graphics {

/// The drawer of one picture: a skin's background, a static image, the face of
/// an image widget. Draw modes: 0 (NormalDrawMode) the picture as it is at the
/// drawer's top-left corner; 1 (RepeatDrawMode) tiled over the whole drawer
/// from its top-left corner (tiled once into a cache bitmap that each paint
/// copies); 2 (StretchDrawMode) scaled to the drawer's size,
/// once into a cache bitmap that each paint then copies. Any other mode draws
/// as 0. Points hit where the picture's mask (or, without one, the picture)
/// is, at a grey level above 0.2; in stretch mode every point hits.
/// Thread: GUI. Real-time safe: no.
/// Ownership: the drawer keeps its own copies of the picture and the mask.
class CImageGraphics : public C2DGraphicsBase
{
public:
    static constexpr int NormalDrawMode = 0;
    static constexpr int RepeatDrawMode = 1;
    static constexpr int StretchDrawMode = 2;

    /// No picture, mode 0, size (0, 0).
    CImageGraphics();

    /// An opaque picture and its optional mask (clones are kept). No redraw
    /// is requested: the owner sets the picture before showing the drawer.
    void SetImage(ISharedImage& image, ISharedBitmap* mask);
    /// A picture blended with `opacity` (255: its own alpha), as SetImage.
    void SetAlphaImage(ISharedImage& image, ISharedBitmap* mask, unsigned char opacity);
    /// (0, 0) without a picture.
    Core::C2DSize GetImageSize() const;
    /// Sizes the drawer to the picture.
    void FitToImage();
    /// Repaints the whole drawer when the mode changes.
    void SetDrawMode(int mode);

    /// Paints the bounding box of the region (the whole drawer without one).
    void Draw(IDrawSurface& surface, const ISimple2DRegion* region) const override;
    bool HitTest(const Core::C2DPoint& point) const override;
    /// True without a picture or for one set with SetAlphaImage.
    bool IsTransparent() const override;

private:
    // The area of a cache that holds the drawer's pixels from its (0, 0),
    // blended for a transparent picture.
    void DrawCache(IDrawSurface& surface, CDIBBitmap& cache, const Core::C2DRectangle& area) const;
    void DrawTiles(IDrawSurface& surface, const Core::C2DRectangle& area) const;
    // Scales the picture into the cache bitmap again after a change of
    // picture or of drawer size.
    void UpdateCache() const;
    // Tiles the picture into the tile cache again after a change of picture
    // or when the area reaches beyond the cache; false without a cache to
    // draw into.
    bool UpdateTileCache(const Core::C2DRectangle& area) const;

    CImageCatalog m_Catalog;
    int m_DrawMode = NormalDrawMode;
    mutable CDIBBitmap m_Cache;
    mutable bool m_CacheDirty = false;
    // The tiled picture from the drawer's (0, 0) to the farthest corner
    // painted so far.
    mutable CDIBBitmap m_TileCache;
    mutable bool m_TileCacheDirty = false;
};

} // namespace Orvex::Graphics
