/*
 * Keeps a row of numbered picture slots, each empty or owning one element made of an image, an
 * optional mask and a way of drawing. Setters store copies of what they are given, and the readers
 * go through GetElement, which turns an index out of range into an empty slot. ResizeSlots is the
 * one place where the row grows or shrinks, for construction, destruction and the dynamic catalog
 * alike.
 */
#include "Orvex/Graphics/Core/ImageCatalog.h"

#include "Orvex/Graphics/Core/Bitmap.h"
#include "Orvex/Graphics/Core/ImageElement.h"
#include "Orvex/Graphics/Core/RGBPixelAccess.h"
#include "Orvex/Graphics/Core/SharedBitmap.h"
#include "Orvex/Graphics/Core/SharedImage.h"

#include <algorithm>
#include <memory>

namespace Orvex::Graphics {

namespace {

// About 1/255: brings a grey byte to the 0 to 1 scale of the HitTest threshold.
constexpr float ByteToLevel = 0.003921569f;

bool IsInside(const Core::C2DPoint& point, const Core::C2DSize& size)
{
    return point.x >= 0 && point.y >= 0 && point.x < size.width && point.y < size.height;
}

std::unique_ptr<ISharedImage> CopyOf(ISharedImage& image)
{
    return std::unique_ptr<ISharedImage>(image.Clone());
}

std::unique_ptr<ISharedBitmap> CopyOf(ISharedBitmap* mask)
{
    return std::unique_ptr<ISharedBitmap>(mask != nullptr ? mask->CreateSharedCopy() : nullptr);
}

// The colour of one bitmap pixel; black outside the bitmap or without pixels.
CColor GetPixelColor(const IBitmap& bitmap, const Core::C2DPoint& point)
{
    if (!IsInside(point, bitmap.GetSize()))
        return CColor{};
    const std::unique_ptr<IRGBPixelAccess> pixels(bitmap.CreatePixelAccess());
    return pixels ? pixels->GetPixel(point) : CColor{};
}

} // namespace

CImageCatalog::CImageCatalog(int count) : m_Slots(0, Core::CStepGrowthStrategy(1))
{
    // The array starts with no slots, so that ResizeSlots sees all of them as new and sets them to
    // null.
    ResizeSlots(count);
}

CImageCatalog::~CImageCatalog()
{
    ResizeSlots(0);
}

void CImageCatalog::ResizeSlots(int count)
{
    if (count < 0)
        count = 0;
    const int oldCount = m_Slots.GetCount();
    // Elements past the new end are deleted while the array still holds their pointers. Going from
    // 5 slots to 3 deletes 3 and 4; going from 3 to 5 skips this loop and the last one clears 3
    // and 4.
    for (int i = count; i < oldCount; ++i)
        delete m_Slots[i];
    m_Slots.SetSize(count, true);
    for (int i = oldCount; i < count; ++i)
        m_Slots[i] = nullptr;
}

CImageElement* CImageCatalog::GetElement(int index) const
{
    return index >= 0 && index < m_Slots.GetCount() ? m_Slots[index] : nullptr;
}

void CImageCatalog::SetElement(int index, CImageElement* element)
{
    // Takes ownership of the element. The index is not checked here, so callers must have done it.
    delete m_Slots[index];
    m_Slots[index] = element;
}

void CImageCatalog::SetImage(int index, ISharedImage& image, ISharedBitmap* mask)
{
    if (index >= 0 && index < m_Slots.GetCount())
        SetElement(index, new CNormalImageElement(CopyOf(image), CopyOf(mask)));
}

void CImageCatalog::SetAlphaImage(int index, ISharedImage& image, ISharedBitmap* mask, unsigned char opacity)
{
    if (index >= 0 && index < m_Slots.GetCount())
        SetElement(index, new CAlphaImageElement(CopyOf(image), CopyOf(mask), opacity));
}

ISharedImage* CImageCatalog::GetImage(int index) const
{
    const CImageElement* element = GetElement(index);
    // The pointer is borrowed: it ends when the slot is set again or removed.
    return element != nullptr ? &element->GetImage() : nullptr;
}

void CImageCatalog::Draw(int index, IDrawSurface& surface, const Core::C2DRectangle& source,
                         const Core::C2DPoint& point) const
{
    if (const CImageElement* element = GetElement(index))
        element->Draw(surface, source, point);
}

Core::C2DSize CImageCatalog::GetImageSize(int index) const
{
    const CImageElement* element = GetElement(index);
    return element != nullptr ? element->GetImage().GetSize() : Core::C2DSize(0, 0);
}

Core::C2DSize CImageCatalog::GetMaxImageSize() const
{
    Core::C2DSize largest(0, 0);
    for (int i = 0; i < m_Slots.GetCount(); ++i)
    {
        const Core::C2DSize size = GetImageSize(i);
        // Width and height grow separately: pictures of 10 by 40 and 30 by 20 give 30 by 40, which
        // neither of them has.
        largest.width = std::max(largest.width, size.width);
        largest.height = std::max(largest.height, size.height);
    }
    return largest;
}

bool CImageCatalog::IsTransparent(int index) const
{
    const CImageElement* element = GetElement(index);
    return element == nullptr || element->IsTransparent();
}

bool CImageCatalog::IsSameImage(int first, int second) const
{
    const CImageElement* a = GetElement(first);
    const CImageElement* b = GetElement(second);
    // Compares the native images, not the wrappers: clones of one picture are the same, while an
    // empty slot equals nothing, not even itself.
    return a != nullptr && b != nullptr && a->GetImage().GetNativeImage() == b->GetImage().GetNativeImage();
}

bool CImageCatalog::HitTest(int index, const Core::C2DPoint& point, float threshold,
                            const Core::C2DPoint& origin) const
{
    const CImageElement* element = GetElement(index);
    if (element == nullptr)
        return false;
    const Core::C2DPoint p(point.x - origin.x, point.y - origin.y);
    const ISharedBitmap* mask = element->GetMask();
    // Without a mask the whole rectangle of the picture is hit and the threshold plays no part.
    if (mask == nullptr)
        return IsInside(p, element->GetImage().GetSize());
    if (!IsInside(p, mask->GetSize()))
        return false;
    const CColor pixel = GetPixelColor(*mask, p);
    // Green counts twice: red 100, green 150, blue 200 give 600 / 4 = 150, a level of about 0.59,
    // which hits at threshold 0.5. The comparison is strict, so a black pixel misses even at
    // threshold 0.
    const unsigned char grey = static_cast<unsigned char>((pixel.red + 2 * pixel.green + pixel.blue) / 4);
    return static_cast<float>(grey) * ByteToLevel > threshold;
}

CDynamicImageCatalog::CDynamicImageCatalog(int count) : CImageCatalog(count)
{
}

void CDynamicImageCatalog::SetCount(int count)
{
    ResizeSlots(count);
}

} // namespace Orvex::Graphics
