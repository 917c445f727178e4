#pragma once

#include "Orvex/Graphics/Core/2DGraphicsBase.h"
#include "Orvex/Graphics/Core/ImageCatalog.h"

namespace Orvex::Graphics {

/// The drawer that shows one frame of a film strip: a knob's or an image
/// meter's positions, frame after frame in one tall (vertical) or wide
/// (horizontal) picture. The catalog holds one strip per control state, each
/// divided into the same number of equal frames; frame k of a strip of length
/// L starts at L × k / frames (integer division) along it, frame 0 at the top
/// or left. The owner fills the catalog and sets the layout directly, and picks
/// the strip and the frame from its value; the frame index is not clamped.
/// Thread: GUI. Real-time safe: no.
class CMultiFilmStripDrawer : public C2DGraphicsBase
{
public:
    /// An empty catalog, 1 frame, vertical, strip and frame 0.
    CMultiFilmStripDrawer();

    /// Ownership: the drawer's; the owner fills it.
    CDynamicImageCatalog& GetCatalog() { return m_Catalog; }

    /// Frames per strip; a count of 0 or less counts as 1. No redraw follows.
    void SetFramesCount(int count) { m_FramesCount = count; }
    int GetFramesCount() const { return m_FramesCount; }
    /// True: frames stacked top to bottom; false: left to right. No redraw follows.
    void SetVertical(bool vertical) { m_Vertical = vertical; }
    bool IsVertical() const { return m_Vertical; }

    /// Stores the strip; repaints the whole drawer unless the old and the new
    /// slot show one native picture.
    void SetImageIndex(int index);
    int GetImageIndex() const { return m_StripIndex; }
    /// Repaints the whole drawer when the frame changes.
    void SetFrameIndex(int index);
    int GetFrameIndex() const { return m_FrameIndex; }

    /// Sizes the drawer to one frame of the largest strip: the largest width
    /// and height over the strips, the one along the strips divided by the
    /// frames count.
    void FitToFrames();

    /// The current frame at the drawer's origin, over the region's bounding box
    /// (the whole drawer without one); beyond one frame the neighbouring
    /// frames show.
    void Draw(IDrawSurface& surface, const ISimple2DRegion* region) const override;
    /// The point moved into the current frame, tested as the catalog does
    /// (mask above grey level 0.2, else inside the strip).
    bool HitTest(const Core::C2DPoint& point) const override;
    /// The strip's: an alpha element or an empty slot is transparent.
    bool IsTransparent() const override;

private:
    int GetSafeFramesCount() const { return m_FramesCount > 0 ? m_FramesCount : 1; }
    // Where the current frame starts in the current strip.
    Core::C2DPoint GetFrameOffset() const;

    CDynamicImageCatalog m_Catalog;
    int m_FramesCount = 1;
    bool m_Vertical = true;
    int m_StripIndex = 0;
    int m_FrameIndex = 0;
};

} // namespace Orvex::Graphics
