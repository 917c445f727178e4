#pragma once

#include "Orvex/Graphics/Core/2DGraphicsBase.h"
#include "Orvex/Graphics/Core/DIBBitmap.h"
#include "Orvex/Graphics/Core/ImageCatalog.h"

namespace Orvex::Graphics {

/// The drawer of one picture: a skin's background, a static image, the face of
/// an image widget. Draw modes: 0 (NormalDrawMode) the picture as it is at the
/// drawer's top-left corner; 1 (RepeatDrawMode) tiled over the whole drawer
/// from its top-left corner (from the second paint of a picture on, tiled
/// once into a cache bitmap of whole tiles, at most MaximumTileCachePixels,
/// that each paint repeats over the area);
/// 2 (StretchDrawMode) scaled to the drawer's size,
/// once into a cache bitmap that each paint then copies (for a drawer of at
/// most MaximumStretchCachePixels; a larger one is scaled at each paint, as a
/// drawer may be far larger than any window showing it). Any other mode draws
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
    /// The most pixels (of 4 bytes) the tiled cache holds: 4 MiB, whatever
    /// the size of the drawer. A picture larger than that is tiled without
    /// a cache: its few tiles cost few native draws anyway.
    static constexpr int MaximumTileCachePixels = 1 << 20;
    /// The most pixels (of 4 bytes) the stretched cache holds: 16 MiB.
    static constexpr int MaximumStretchCachePixels = 4 << 20;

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
    /// The size of the tiled cache in pixels: (0, 0) until the drawer paints
    /// a picture in repeat mode a second time; afterwards whole tiles, within
    /// MaximumTileCachePixels.
    Core::C2DSize GetTileCacheSize() const { return m_TileCache.GetSize(); }

private:
    // The `source` part of a cache at `destination`, blended for a
    // transparent picture.
    void DrawCache(IDrawSurface& surface, CDIBBitmap& cache, const Core::C2DRectangle& source,
                   const Core::C2DPoint& destination) const;
    // The picture tile by tile, each a native draw.
    void DrawTiles(IDrawSurface& surface, const Core::C2DRectangle& area) const;
    // The tiled cache repeated over the area, as the picture's tiles are.
    void DrawCachedTiles(IDrawSurface& surface, const Core::C2DRectangle& area) const;
    // Scales the picture into the cache bitmap again after a change of
    // picture or of drawer size; false, with no cache, for a drawer larger
    // than MaximumStretchCachePixels.
    bool UpdateCache() const;
    // Tiles the picture into the tile cache again after a change of picture
    // or when the area reaches beyond the cache while the cache may still
    // grow; false when the picture is too large for a cache or there is no
    // cache to draw into.
    bool UpdateTileCache(const Core::C2DRectangle& area) const;

    CImageCatalog m_Catalog;
    int m_DrawMode = NormalDrawMode;
    mutable CDIBBitmap m_Cache;
    mutable bool m_CacheDirty = false;
    // Whole tiles from the drawer's (0, 0), as many as reach the farthest
    // corner painted so far within MaximumTileCachePixels: drawer pixel
    // (x, y) shows cache pixel (x mod width, y mod height).
    mutable CDIBBitmap m_TileCache;
    mutable bool m_TileCacheDirty = false;
    // Whether the picture has been tiled once: the cache is made from the
    // second paint on.
    mutable bool m_TilesPainted = false;
};

} // namespace Orvex::Graphics
