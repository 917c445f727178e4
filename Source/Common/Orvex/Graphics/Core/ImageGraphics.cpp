#include "Orvex/Graphics/Core/ImageGraphics.h"

#include "Orvex/Core/AssignIfChanged.h"
#include "Orvex/Graphics/Core/DrawSurface.h"
#include "Orvex/Graphics/Core/SharedImage.h"

#include <algorithm>
#include <cstdint>
#include <memory>

namespace Orvex::Graphics {

namespace {

constexpr int PictureSlot = 0;
// The tiled cache grows wider than this only by a single tile wider still,
// so that it stays about square within CImageGraphics::MaximumTileCachePixels.
constexpr int TileCacheSide = 1024;

/// Whole tiles of `tile` pixels covering `reach` pixels: at least one, at
/// most `limit` (and one when the limit is below one).
int TilesCovering(std::int64_t reach, int tile, int limit)
{
    const std::int64_t covering = (reach + tile - 1) / tile;
    return static_cast<int>(std::clamp<std::int64_t>(covering, 1, std::max(limit, 1)));
}

/// Calls place(source part of the tile, destination corner) for each piece
/// of `area` cut at the edges of `tile`-sized tiles anchored at (0, 0), so
/// that pixel (x, y) of the area shows tile pixel (x mod w, y mod h).
template <class Place>
void ForEachTilePiece(const Core::C2DSize& tile, const Core::C2DRectangle& area, const Place& place)
{
    if (tile.width == 0 || tile.height == 0 || area.height < 1)
        return;
    int sourceY = area.y % tile.height;
    int height = std::min(area.height, tile.height - sourceY);
    int destinationY = area.y;
    for (int remainingHeight = area.height; remainingHeight >= 1;)
    {
        int sourceX = area.x % tile.width;
        int width = std::min(area.width, tile.width - sourceX);
        int destinationX = area.x;
        for (int remainingWidth = area.width; remainingWidth > 0;)
        {
            place(Core::C2DRectangle(sourceX, sourceY, width, height), Core::C2DPoint(destinationX, destinationY));
            remainingWidth -= width;
            destinationX += width;
            sourceX = 0;
            width = std::min(remainingWidth, tile.width);
        }
        remainingHeight -= height;
        destinationY += height;
        sourceY = 0;
        height = std::min(remainingHeight, tile.height);
    }
}

} // namespace

CImageGraphics::CImageGraphics()
    : m_Catalog(1), m_Cache(Core::C2DSize(0, 0), 32), m_TileCache(Core::C2DSize(0, 0), 32)
{
}

void CImageGraphics::SetImage(ISharedImage& image, ISharedBitmap* mask)
{
    m_Catalog.SetImage(PictureSlot, image, mask);
    m_CacheDirty = true;
    m_TileCacheDirty = true;
    m_TilesPainted = false;
}

void CImageGraphics::SetAlphaImage(ISharedImage& image, ISharedBitmap* mask, unsigned char opacity)
{
    m_Catalog.SetAlphaImage(PictureSlot, image, mask, opacity);
    m_CacheDirty = true;
    m_TileCacheDirty = true;
    m_TilesPainted = false;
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
    if (Core::AssignIfChanged(m_DrawMode, mode))
        RequestRedraw();
}

void CImageGraphics::Draw(IDrawSurface& surface, const ISimple2DRegion* region) const
{
    const Core::C2DRectangle area = GetDrawArea(region);
    const Core::C2DPoint corner(area.x, area.y);
    switch (m_DrawMode)
    {
    case RepeatDrawMode:
        // Small tiles over a large drawer cost a native draw each: a few
        // copies of a block of tiles paint the same pixels. Making the block
        // costs those draws and its memory besides, so that it pays only
        // from the second paint of a picture on: the first (a window's
        // first showing) draws the tiles straight.
        if (!m_TilesPainted)
        {
            m_TilesPainted = true;
            DrawTiles(surface, area);
        }
        else if (area.x < 0 || area.y < 0 || area.width < 1 || area.height < 1 || !UpdateTileCache(area))
            DrawTiles(surface, area);
        else
            DrawCachedTiles(surface, area);
        return;
    case StretchDrawMode:
        if (UpdateCache())
            DrawCache(surface, m_Cache, area, corner);
        else if (ISharedImage* picture = m_Catalog.GetImage(PictureSlot))
        {
            // As the cache would, only the area is painted.
            surface.SaveState();
            surface.ClipToRect(area);
            surface.DrawStretchedImage(*picture, Core::C2DRectangle(Core::C2DPoint(0, 0), picture->GetSize()),
                                       Core::C2DRectangle(Core::C2DPoint(0, 0), GetSize()));
            surface.RestoreState();
        }
        return;
    default:
        m_Catalog.Draw(PictureSlot, surface, area, corner);
        return;
    }
}

void CImageGraphics::DrawCache(IDrawSurface& surface, CDIBBitmap& cache, const Core::C2DRectangle& source,
                               const Core::C2DPoint& destination) const
{
    const Core::C2DPoint corner(source.x, source.y);
    if (m_Catalog.IsTransparent(PictureSlot))
        surface.DrawBitmapWithOpacity(cache, corner, destination, source.GetSize(), 255);
    else
        surface.DrawBitmap(cache, corner, destination, source.GetSize());
}

void CImageGraphics::DrawTiles(IDrawSurface& surface, const Core::C2DRectangle& area) const
{
    ForEachTilePiece(GetImageSize(), area, [&](const Core::C2DRectangle& source, const Core::C2DPoint& destination) {
        m_Catalog.Draw(PictureSlot, surface, source, destination);
    });
}

void CImageGraphics::DrawCachedTiles(IDrawSurface& surface, const Core::C2DRectangle& area) const
{
    ForEachTilePiece(m_TileCache.GetSize(), area,
                     [&](const Core::C2DRectangle& source, const Core::C2DPoint& destination) {
                         DrawCache(surface, m_TileCache, source, destination);
                     });
}

bool CImageGraphics::UpdateCache() const
{
    const Core::C2DSize size = GetSize();
    if (std::int64_t(size.width) * size.height > std::int64_t(MaximumStretchCachePixels))
    {
        m_Cache.SetSize(Core::C2DSize(0, 0));
        m_CacheDirty = true;
        return false;
    }
    if (m_Cache.GetSize() != size)
    {
        m_Cache.SetSize(size);
        m_CacheDirty = true;
    }
    else if (!m_CacheDirty)
        return true;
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
    m_CacheDirty = false;
    return true;
}

bool CImageGraphics::UpdateTileCache(const Core::C2DRectangle& area) const
{
    const Core::C2DSize tile = GetImageSize();
    if (tile.width == 0 || tile.height == 0 ||
        std::int64_t(tile.width) * tile.height > std::int64_t(MaximumTileCachePixels))
        return false;
    // A new picture starts from the area alone: the old reach was measured
    // in tiles of another size.
    const Core::C2DSize cached = m_TileCacheDirty ? Core::C2DSize(0, 0) : m_TileCache.GetSize();
    const std::int64_t reachX = std::max<std::int64_t>(cached.width, std::int64_t(area.x) + area.width);
    const std::int64_t reachY = std::max<std::int64_t>(cached.height, std::int64_t(area.y) + area.height);
    int columns = TilesCovering(reachX, tile.width, TileCacheSide / tile.width);
    const int rows =
        TilesCovering(reachY, tile.height, MaximumTileCachePixels / (columns * tile.width) / tile.height);
    // Tall tiles leave room for fewer columns.
    columns = std::min(columns, std::max(1, MaximumTileCachePixels / (rows * tile.height) / tile.width));
    const Core::C2DSize needed(columns * tile.width, rows * tile.height);
    if (needed != m_TileCache.GetSize())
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
    if (!surface)
        return false;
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
