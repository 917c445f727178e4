#pragma once

#include "Orvex/Core/2DRectangle.h"
#include "Orvex/Core/DynamicVector.h"

namespace Orvex::Graphics {

class CImageElement;
class IDrawSurface;
class ISharedBitmap;
class ISharedImage;

/// A numbered set of pictures that a drawer shows one at a time or side by
/// side: the frames of a switch, the states of a button. Each slot is empty or
/// holds one image element (ImageElement.h) of its own. Every operation treats
/// an index outside 0 to count − 1 as an empty slot.
/// Thread: GUI. Real-time safe: no.
/// Ownership: the catalog owns its elements; images and masks given to it stay
/// the caller's (it keeps copies).
class CImageCatalog
{
public:
    /// The grey level / 255 of a mask above which the drawers' hit tests hit.
    static constexpr float DrawerHitThreshold = 0.2f;

    /// `count` empty slots (none for a count of 0 or less).
    explicit CImageCatalog(int count);
    CImageCatalog(const CImageCatalog&) = delete;
    CImageCatalog& operator=(const CImageCatalog&) = delete;
    virtual ~CImageCatalog();

    int GetCount() const { return m_Slots.GetCount(); }

    /// Replaces the slot's element by an opaque one holding a clone of the
    /// image and, when given, a shared copy of the mask. Nothing outside the slots.
    void SetImage(int index, ISharedImage& image, ISharedBitmap* mask);
    /// The same with an alpha-blended element and its opacity (255: the
    /// image's own alpha).
    void SetAlphaImage(int index, ISharedImage& image, ISharedBitmap* mask, unsigned char opacity);

    /// The slot's image, or null for an empty slot. Ownership: the catalog's.
    ISharedImage* GetImage(int index) const;
    /// The part of the slot's image inside `source`, its top-left at `point`;
    /// nothing for an empty slot.
    void Draw(int index, IDrawSurface& surface, const Core::C2DRectangle& source, const Core::C2DPoint& point) const;
    /// (0, 0) for an empty slot.
    Core::C2DSize GetImageSize(int index) const;
    /// The largest width and the largest height over all slots, each on its
    /// own (empty slots count as (0, 0)); (0, 0) without slots.
    Core::C2DSize GetMaxImageSize() const;
    /// True for an alpha-blended element and for an empty slot.
    bool IsTransparent(int index) const;
    /// True when both slots hold an image and it is one native picture.
    bool IsSameImage(int first, int second) const;

    /// Whether `point`, less `origin`, hits the slot's picture: with a mask,
    /// when it lies in the mask and the mask's grey level / 255 (in floats)
    /// exceeds `threshold`; without one, when it lies in the image. Never for
    /// an empty slot.
    bool HitTest(int index, const Core::C2DPoint& point, float threshold, const Core::C2DPoint& origin) const;

protected:
    /// Deletes the elements from `count` on and sets the count; slots added
    /// beyond the old count are empty.
    void ResizeSlots(int count);

private:
    CImageElement* GetElement(int index) const;
    void SetElement(int index, CImageElement* element);

    Core::TDynamicVector<CImageElement*, Core::CStepGrowthStrategy> m_Slots;
};

/// A catalog whose number of slots can change.
/// Thread: GUI. Real-time safe: no.
class CDynamicImageCatalog : public CImageCatalog
{
public:
    explicit CDynamicImageCatalog(int count);

    /// Deletes the elements of the slots from `count` on and sets the count;
    /// slots added beyond the old count are empty, the others keep theirs.
    void SetCount(int count);
};

} // namespace Orvex::Graphics
