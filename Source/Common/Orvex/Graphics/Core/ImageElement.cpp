/*
 * Paints one catalog picture through a single virtual step. Both public Draw overloads reduce
 * their request to a source corner, a destination and a size, and the derived class's DrawPart
 * turns these into a plain or an opacity-blended surface call. The mask takes no part in painting.
 */
#include "Orvex/Graphics/Core/ImageElement.h"

#include "Orvex/Graphics/Core/DrawSurface.h"

#include <utility>

namespace Orvex::Graphics {

// Drawing dereferences the image without a check, so only the mask may be null.
CImageElement::CImageElement(std::unique_ptr<ISharedImage> image, std::unique_ptr<ISharedBitmap> mask)
    : m_Image(std::move(image)), m_Mask(std::move(mask))
{
}

void CImageElement::Draw(IDrawSurface& surface, const Core::C2DPoint& point) const
{
    DrawPart(surface, Core::C2DPoint(0, 0), point, m_Image->GetSize());
}

void CImageElement::Draw(IDrawSurface& surface, const Core::C2DRectangle& source, const Core::C2DPoint& point) const
{
    // The clipped part's corner lands at the point, not the requested one: with a 100 by 50 image,
    // a source of 30 by 20 at (-10, 0) leaves 20 by 20 at (0, 0), painted at the point itself with
    // no 10-pixel shift.
    const Core::C2DRectangle part = Core::C2DRectangle(Core::C2DPoint(0, 0), m_Image->GetSize()).Intersect(source);
    if (part.width > 0 && part.height > 0)
        DrawPart(surface, Core::C2DPoint(part.x, part.y), point, part.GetSize());
}

CNormalImageElement::CNormalImageElement(std::unique_ptr<ISharedImage> image, std::unique_ptr<ISharedBitmap> mask)
    : CImageElement(std::move(image), std::move(mask))
{
}

bool CNormalImageElement::IsTransparent() const
{
    return false;
}

void CNormalImageElement::DrawPart(IDrawSurface& surface, const Core::C2DPoint& source,
                                   const Core::C2DPoint& destination, const Core::C2DSize& size) const
{
    surface.DrawImage(GetImage(), source, destination, size);
}

CAlphaImageElement::CAlphaImageElement(std::unique_ptr<ISharedImage> image, std::unique_ptr<ISharedBitmap> mask,
                                       unsigned char opacity)
    : CImageElement(std::move(image), std::move(mask)), m_Opacity(opacity)
{
}

bool CAlphaImageElement::IsTransparent() const
{
    // Holds even at opacity 255, since the image's own alpha still applies; no pixel is inspected.
    return true;
}

void CAlphaImageElement::DrawPart(IDrawSurface& surface, const Core::C2DPoint& source,
                                  const Core::C2DPoint& destination, const Core::C2DSize& size) const
{
    surface.DrawImageWithOpacity(GetImage(), source, destination, size, m_Opacity);
}

} // namespace Orvex::Graphics
