#pragma once

#include "Orvex/Core/2DRectangle.h"
#include "Orvex/Graphics/Core/SharedBitmap.h"
#include "Orvex/Graphics/Core/SharedImage.h"

#include <memory>

namespace Orvex::Graphics {

class IDrawSurface;

/// One picture of an image catalog: its own shared copy of an image, an
/// optional hit-test mask (an 8-bit grey bitmap, its own shared copy) and the
/// way it is painted, opaque or alpha-blended.
/// Thread: GUI. Real-time safe: no.
/// Ownership: the element owns its image and mask copies and deletes them.
class CImageElement
{
public:
    CImageElement(const CImageElement&) = delete;
    CImageElement& operator=(const CImageElement&) = delete;
    virtual ~CImageElement() = default;

    /// The whole image with its top-left corner at `point`.
    void Draw(IDrawSurface& surface, const Core::C2DPoint& point) const;
    /// The part of the image inside both its bounds and `source`, with that
    /// part's top-left corner at `point`; nothing when they do not overlap.
    void Draw(IDrawSurface& surface, const Core::C2DRectangle& source, const Core::C2DPoint& point) const;
    /// Whether the painting may leave what lies behind visible.
    virtual bool IsTransparent() const = 0;

    /// Ownership: the element's.
    ISharedImage& GetImage() const { return *m_Image; }
    /// Null without a mask. Ownership: the element's.
    ISharedBitmap* GetMask() const { return m_Mask.get(); }

protected:
    /// `image` must not be null; `mask` may be.
    CImageElement(std::unique_ptr<ISharedImage> image, std::unique_ptr<ISharedBitmap> mask);

private:
    // The part of the image of `size` at `source`, its top-left at `destination`.
    virtual void DrawPart(IDrawSurface& surface, const Core::C2DPoint& source, const Core::C2DPoint& destination,
                          const Core::C2DSize& size) const = 0;

    std::unique_ptr<ISharedImage> m_Image;
    std::unique_ptr<ISharedBitmap> m_Mask;
};

/// An element painted as it is (DrawImage): opaque.
class CNormalImageElement : public CImageElement
{
public:
    CNormalImageElement(std::unique_ptr<ISharedImage> image, std::unique_ptr<ISharedBitmap> mask);

    bool IsTransparent() const override;

private:
    void DrawPart(IDrawSurface& surface, const Core::C2DPoint& source, const Core::C2DPoint& destination,
                  const Core::C2DSize& size) const override;
};

/// An element alpha-blended with an opacity (DrawImageWithOpacity), 0
/// invisible to 255 the image's own alpha: transparent.
class CAlphaImageElement : public CImageElement
{
public:
    CAlphaImageElement(std::unique_ptr<ISharedImage> image, std::unique_ptr<ISharedBitmap> mask,
                       unsigned char opacity);

    bool IsTransparent() const override;

private:
    void DrawPart(IDrawSurface& surface, const Core::C2DPoint& source, const Core::C2DPoint& destination,
                  const Core::C2DSize& size) const override;

    unsigned char m_Opacity;
};

} // namespace Orvex::Graphics
