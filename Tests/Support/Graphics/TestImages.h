/*
 * Makes small pictures for drawing tests and records which pictures a drawer asks for. MakeImage
 * and MakeMask fill bitmaps pixel by pixel from a function. RecordDraw runs a drawer against a
 * CRecordingSurface and returns its list of SDrawing entries, which a test compares with expected
 * ones built by ImagePart or Placed. PrintTo makes a mismatch readable in GoogleTest's output.
 */
#pragma once

#include "Orvex/Graphics/Core/DIBBitmap.h"
#include "Orvex/Graphics/Core/DrawSurface.h"
#include "Orvex/Graphics/Core/SharedImage.h"
#include "Orvex/Graphics/Core/Simple2DRegion.h"
#include "Orvex/Graphics/Interfaces/2DDrawer.h"

#include "Support/Core/GeometryPrinting.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Orvex::Graphics::Testing {

/// A 32-bit picture of `size` whose pixel (x, y) is the premultiplied word
/// wordAt(x, y) (0xAARRGGBB). The image keeps the pixels alive.
template <class WordAt>
std::unique_ptr<ISharedImage> MakeImage(const Core::C2DSize& size, WordAt wordAt)
{
    CDIBBitmap bitmap(size, 32);
    std::uint32_t* words = static_cast<std::uint32_t*>(bitmap.GetData());
    // Rows of four-byte pixels need no padding, so the row step is just the width. wordAt is
    // called row by row, from left to right.
    for (int y = 0; y < size.height; ++y)
        for (int x = 0; x < size.width; ++x)
            words[y * size.width + x] = wordAt(x, y);
    return std::unique_ptr<ISharedImage>(bitmap.CreateImage());
}

// One word for the whole picture. The argument has to be a std::uint32_t, as 0xFF0000FF is: a
// plain int such as 0 matches the template better, which then fails to compile because an int
// cannot be called.
inline std::unique_ptr<ISharedImage> MakeImage(const Core::C2DSize& size, std::uint32_t word)
{
    return MakeImage(size, [word](int, int) { return word; });
}

/// An 8-bit grey mask of `size` whose pixel (x, y) is greyAt(x, y).
template <class GreyAt>
std::unique_ptr<ISharedBitmap> MakeMask(const Core::C2DSize& size, GreyAt greyAt)
{
    std::unique_ptr<CDIBBitmap> mask = std::make_unique<CDIBBitmap>(size, 1);
    std::uint8_t* levels = static_cast<std::uint8_t*>(mask->GetData());
    // Rows of one-byte pixels are padded to a multiple of four bytes: a width of 5 gives a pitch
    // of 8, a width of 8 stays 8. Indexing by width instead would slant the mask. The padding
    // bytes are not written here.
    const int pitch = (size.width + 3) & ~3;
    for (int y = 0; y < size.height; ++y)
        for (int x = 0; x < size.width; ++x)
            levels[y * pitch + x] = greyAt(x, y);
    return mask;
}

/// A surface that draws nothing and records the pictures it is asked to draw.
class CRecordingSurface : public CDrawSurface
{
public:
    // PrintTo shows these as numbers, from 0 for Image to 4 for BitmapWithOpacity, so a new order
    // changes what failures print.
    enum class EKind
    {
        Image,
        ImageWithOpacity,
        StretchedImage,
        Bitmap,
        BitmapWithOpacity
    };
    // Holds where and how a picture was drawn but not which one: two different images drawn alike
    // compare equal.
    struct SDrawing
    {
        EKind kind;
        Core::C2DRectangle source;
        Core::C2DRectangle destination;
        // An int rather than a character type, so it prints as a number.
        int opacity;
        bool operator==(const SDrawing& other) const
        {
            return kind == other.kind && source == other.source && destination == other.destination &&
                   opacity == other.opacity;
        }
    };

    CRecordingSurface() : CDrawSurface(nullptr) {}

    /// Placing a part of `size` from `source` at `destination`.
    static SDrawing Placed(EKind kind, const Core::C2DPoint& source, const Core::C2DPoint& destination,
                           const Core::C2DSize& size, int opacity = 255)
    {
        // Unscaled drawing, so both rectangles share one size: source (2, 3), destination (10, 20)
        // and size 4 x 5 give two 4 x 5 rectangles at those points. Calls without an opacity of
        // their own record 255.
        return SDrawing{kind, Core::C2DRectangle(source, size), Core::C2DRectangle(destination, size), opacity};
    }

    void DrawImage(IImage&, const Core::C2DPoint& source, const Core::C2DPoint& destination,
                   const Core::C2DSize& size) override
    {
        drawings.push_back(Placed(EKind::Image, source, destination, size));
    }
    void DrawImageWithOpacity(IImage&, const Core::C2DPoint& source, const Core::C2DPoint& destination,
                              const Core::C2DSize& size, unsigned char opacity) override
    {
        drawings.push_back(Placed(EKind::ImageWithOpacity, source, destination, size, opacity));
    }
    void DrawStretchedImage(IImage&, const Core::C2DRectangle& source,
                            const Core::C2DRectangle& destination) override
    {
        // Both rectangles are kept as given; here their sizes may differ.
        drawings.push_back(SDrawing{EKind::StretchedImage, source, destination, 255});
    }
    void DrawBitmap(IBitmap&, const Core::C2DPoint& source, const Core::C2DPoint& destination,
                    const Core::C2DSize& size) override
    {
        drawings.push_back(Placed(EKind::Bitmap, source, destination, size));
    }
    void DrawBitmapWithOpacity(IBitmap&, const Core::C2DPoint& source, const Core::C2DPoint& destination,
                               const Core::C2DSize& size, unsigned char opacity) override
    {
        drawings.push_back(Placed(EKind::BitmapWithOpacity, source, destination, size, opacity));
    }

    // In the order of the calls, so comparing two lists also checks the order of drawing.
    std::vector<SDrawing> drawings;
};

using Drawings = std::vector<CRecordingSurface::SDrawing>;

/// The pictures a drawer asks to draw when it repaints `area` (all of it
/// without one).
inline Drawings RecordDraw(const I2DDrawer& drawer, const Core::C2DRectangle* area = nullptr)
{
    CRecordingSurface surface;
    if (area == nullptr)
    {
        // A null region is how a drawer is asked for the whole picture, not an empty area.
        drawer.Draw(surface, nullptr);
        return surface.drawings;
    }
    // Named rather than temporary because Draw takes its address.
    const CSimple2DRegion region(*area);
    drawer.Draw(surface, &region);
    return surface.drawings;
}

/// An image drawn unscaled: the part of `size` at `source` placed at `destination`.
inline CRecordingSurface::SDrawing ImagePart(const Core::C2DPoint& source, const Core::C2DPoint& destination,
                                             const Core::C2DSize& size)
{
    return CRecordingSurface::Placed(CRecordingSurface::EKind::Image, source, destination, size);
}

// Found by GoogleTest through the namespace of SDrawing, so it has to stay in this one.
inline void PrintTo(const CRecordingSurface::SDrawing& drawing, std::ostream* out)
{
    *out << "kind " << static_cast<int>(drawing.kind) << " from ";
    Core::PrintTo(drawing.source, out);
    *out << " to ";
    Core::PrintTo(drawing.destination, out);
    *out << " opacity " << drawing.opacity;
}

} // namespace Orvex::Graphics::Testing
