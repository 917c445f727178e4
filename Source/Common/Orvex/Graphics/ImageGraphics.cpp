/*
 * Paints one picture, held in a single catalogue slot, as it is, tiled or stretched. Setting a
 * picture only marks the two cache bitmaps dirty; they are rebuilt when a paint or a hit test
 * needs them, which is why const methods may change them. Both caches hold the drawer's pixels
 * from (0, 0), so one corner serves as source and destination when an area is copied. The stretch
 * cache has the drawer's size, while the tile cache only grows, to the farthest corner painted.
 */
#include "Orvex/Graphics/ImageGraphics.h"

#include "Orvex/Graphics/DrawSurface.h"
#include "Orvex/Graphics/SharedImage.h"

#include <algorithm>
#include <memory>

namespace Orvex::Graphics {

namespace {

constexpr int PictureSlot = 0;

} // namespace

CImageGraphics::CImageGraphics()
    : m_Catalog(1), m_Cache(Core::C2DSize(0, 0), 32), m_TileCache(Core::C2DSize(0, 0), 32)
{
}

void CImageGraphics::SetImage(ISharedImage& image, ISharedBitmap* mask)
{
    m_Catalog.SetImage(PictureSlot, image, mask);
    // Both caches are marked whatever the draw mode is, since the mode can change later without
    // touching these flags.
    m_CacheDirty = true;
    m_TileCacheDirty = true;
}

void CImageGraphics::SetAlphaImage(ISharedImage& image, ISharedBitmap* mask, unsigned char opacity)
{
    m_Catalog.SetAlphaImage(PictureSlot, image, mask, opacity);
    m_CacheDirty = true;
    m_TileCacheDirty = true;
}

Core::C2DSize CImageGraphics::GetImageSize() const
{
    return m_Catalog.GetImageSize(PictureSlot);
}

void CImageGraphics::FitToImage()
{
    SetSize(GetImageSize());
}

void CImageGraphics::SetDrawMode(int mode)
{
    if (mode == m_DrawMode)
        return;
    m_DrawMode = mode;
    RequestRedraw();
}

void CImageGraphics::Draw(IDrawSurface& surface, const ISimple2DRegion* region) const
{
    const Core::C2DRectangle area = GetDrawArea(region);
    // The same corner is used in the picture and on the surface, so a partial repaint shows the
    // part of the picture that belongs there.
    const Core::C2DPoint corner(area.x, area.y);
    switch (m_DrawMode)
    {
    // UpdateTileCache stands last in the condition, so it sees only non-empty areas from (0, 0)
    // onwards, which the cache can hold. If it has no surface to draw into, the tiles go straight
    // to the target.
    case RepeatDrawMode:
        // Small tiles over a large drawer cost a native draw each: one copy
        // from the tiled cache paints the same pixels.
        if (area.x < 0 || area.y < 0 || area.width < 1 || area.height < 1 || !UpdateTileCache(area))
            DrawTiles(surface, area);
        else
            DrawCache(surface, m_TileCache, area);
        return;
    case StretchDrawMode:
        UpdateCache();
        DrawCache(surface, m_Cache, area);
        return;
    default:
        m_Catalog.Draw(PictureSlot, surface, area, corner);
        return;
    }
}

void CImageGraphics::DrawCache(IDrawSurface& surface, CDIBBitmap& cache, const Core::C2DRectangle& area) const
{
    const Core::C2DPoint corner(area.x, area.y);
    // A transparent picture leaves see-through pixels in the cache, so it is blended, with 255
    // adding no further fading; an opaque one is simply copied.
    if (m_Catalog.IsTransparent(PictureSlot))
        surface.DrawBitmapWithOpacity(cache, corner, corner, area.GetSize(), 255);
    else
        surface.DrawBitmap(cache, corner, corner, area.GetSize());
}

void CImageGraphics::DrawTiles(IDrawSurface& surface, const Core::C2DRectangle& area) const
{
    // Tiles are anchored at the drawer's (0, 0): drawer pixel (x, y) shows
    // picture pixel (x mod w, y mod h).
    const Core::C2DSize tile = GetImageSize();
    // An empty picture would make the remainders below divide by zero, and the loops would never
    // advance.
    if (tile.width == 0 || tile.height == 0 || area.height < 1)
        return;
    int sourceY = area.y % tile.height;
    int height = std::min(area.height, tile.height - sourceY);
    int destinationY = area.y;
    for (int remainingHeight = area.height; remainingHeight >= 1;)
    {
        // For a picture 10 wide and an area from x = 23 with width 15, the first piece starts at
        // picture column 3 and is 7 wide; the next starts at column 0, lands at x = 30 and takes
        // the remaining 8.
        int sourceX = area.x % tile.width;
        int width = std::min(area.width, tile.width - sourceX);
        int destinationX = area.x;
        for (int remainingWidth = area.width; remainingWidth > 0;)
        {
            m_Catalog.Draw(PictureSlot, surface, Core::C2DRectangle(sourceX, sourceY, width, height),
                           Core::C2DPoint(destinationX, destinationY));
            remainingWidth -= width;
            destinationX += width;
            // Only the first piece of a row can start inside the picture; the later ones begin at
            // its left edge.
            sourceX = 0;
            width = std::min(remainingWidth, tile.width);
        }
        remainingHeight -= height;
        destinationY += height;
        // The same holds downwards: after the first row, each starts at the picture's top and only
        // the last may be cut short.
        sourceY = 0;
        height = std::min(remainingHeight, tile.height);
    }
}

void CImageGraphics::UpdateCache() const
{
    const Core::C2DSize size = GetSize();
    // A changed drawer size alone makes the cache stale, so resizing needs no call to mark it.
    if (m_Cache.GetSize() != size)
    {
        m_Cache.SetSize(size);
        m_CacheDirty = true;
    }
    else if (!m_CacheDirty)
        return;
    // A new picture with transparent parts must not show the old one through.
    m_Cache.Clear();
    ISharedImage* picture = m_Catalog.GetImage(PictureSlot);
    const std::unique_ptr<IDrawSurface> surface(m_Cache.CreateSurface(0));
    if (picture != nullptr && surface)
    {
        const Core::C2DSize pictureSize = picture->GetSize();
        surface->DrawStretchedImage(*picture, Core::C2DRectangle(0, 0, pictureSize.width, pictureSize.height),
                                    Core::C2DRectangle(0, 0, size.width, size.height));
    }
    // Cleared without a picture too: the emptied cache is then correct until a picture is set or
    // the size changes.
    m_CacheDirty = false;
}

bool CImageGraphics::UpdateTileCache(const Core::C2DRectangle& area) const
{
    const Core::C2DSize cached = m_TileCache.GetSize();
    // Each side keeps the larger extent: a cache of 100 by 50 and an area at (80, 20) sized 60 by
    // 10 need 140 by 50. Smaller areas never shrink it, so alternating repaints do not rebuild it.
    const Core::C2DSize needed(std::max(cached.width, area.x + area.width),
                               std::max(cached.height, area.y + area.height));
    if (needed != cached)
    {
        m_TileCache.SetSize(needed);
        m_TileCacheDirty = true;
    }
    else if (!m_TileCacheDirty)
        return true;
    // Tiles composite over a cleared cache exactly as they would over the
    // surface: the cache then composites over the surface as they would.
    m_TileCache.Clear();
    const std::unique_ptr<IDrawSurface> surface(m_TileCache.CreateSurface(0));
    // The dirty flag stays set here, so the next paint tries again.
    if (!surface)
        return false;
    // The whole cache is tiled, not just the area, so later paints inside it need only a copy.
    DrawTiles(*surface, Core::C2DRectangle(0, 0, needed.width, needed.height));
    m_TileCacheDirty = false;
    return true;
}

bool CImageGraphics::HitTest(const Core::C2DPoint& point) const
{
    switch (m_DrawMode)
    {
    case RepeatDrawMode:
    {
        const Core::C2DSize tile = GetImageSize();
        // Guards the remainders below, which fold a point onto the picture: with 10 by 10 tiles,
        // (23, 4) tests picture pixel (3, 4).
        if (tile.width == 0 || tile.height == 0)
            return false;
        // A negative coordinate keeps a negative remainder and misses.
        return m_Catalog.HitTest(PictureSlot, Core::C2DPoint(point.x % tile.width, point.y % tile.height),
                                 CImageCatalog::DrawerHitThreshold, Core::C2DPoint(0, 0));
    }
    case StretchDrawMode:
        UpdateCache();
        return true;
    default:
        return m_Catalog.HitTest(PictureSlot, point, CImageCatalog::DrawerHitThreshold, Core::C2DPoint(0, 0));
    }
}

bool CImageGraphics::IsTransparent() const
{
    return m_Catalog.IsTransparent(PictureSlot);
}

} // namespace Orvex::Graphics
