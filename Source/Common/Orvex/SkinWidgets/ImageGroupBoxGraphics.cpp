/*
 * Composes a resizable frame from nine image drawers, with one part index shared by the drawers,
 * their positions and their sizes. Setting an image only stores it and asks for a redraw; SetSize
 * then measures the images and fills the two layout tables. Drawing and hit testing read those
 * tables, so SetSize has to run after the images are set. Drawing moves the surface to each part
 * in turn and hands the part its share of the region.
 */
#include "Orvex/SkinWidgets/ImageGroupBoxGraphics.h"

#include "Orvex/Core/2DRectangle.h"
#include "Orvex/Graphics/Core/DrawSurface.h"
#include "Orvex/Graphics/Core/Simple2DRegion.h"

#include <algorithm>
#include <memory>

namespace Orvex::DataModel::GUIWidgets {

namespace {

// The values index the part arrays and give the drawing order. The corners must stay below Top,
// because the constructor tiles everything from Top upwards.
enum EPart : int
{
    TopLeft = 0,
    TopRight = 1,
    BottomLeft = 2,
    BottomRight = 3,
    Top = 4,
    Left = 5,
    Right = 6,
    Bottom = 7,
    Centre = 8,
};

} // namespace

CImageGroupBoxGraphics::CImageGroupBoxGraphics()
{
    for (int part = Top; part < PartsCount; ++part)
        m_Parts[part].SetDrawMode(Graphics::CImageGraphics::RepeatDrawMode);
}

void CImageGroupBoxGraphics::SetImage(int part, Graphics::ISharedImage& image, Graphics::ISharedBitmap* mask)
{
    if (!IsPart(part))
        return;
    m_Parts[part].SetImage(image, mask);
    RequestRedraw();
}

void CImageGroupBoxGraphics::SetAlphaImage(int part, Graphics::ISharedImage& image, Graphics::ISharedBitmap* mask,
                                           unsigned char opacity)
{
    if (!IsPart(part))
        return;
    m_Parts[part].SetAlphaImage(image, mask, opacity);
    RequestRedraw();
}

void CImageGroupBoxGraphics::SetSize(const Core::C2DSize& size)
{
    // The base has to store the size first, since Layout reads it back through GetSize.
    C2DGraphicsBase::SetSize(size);
    Layout();
}

void CImageGroupBoxGraphics::Layout()
{
    std::array<Core::C2DSize, PartsCount> natural;
    for (int part = 0; part < PartsCount; ++part)
    {
        natural[part] = m_Parts[part].GetImageSize();
        m_Parts[part].SetSize(natural[part]);
    }
    const int w = GetSize().width;
    const int h = GetSize().height;
    auto place = [this](int part, int x, int y, int width, int height) {
        m_Positions[part] = Core::C2DPoint(x, y);
        // Opposite corners wider than the box leave a negative rest, which becomes an empty
        // rectangle: two corners of 30 pixels in a box 40 wide give 40 - 30 - 30 = -20, so the top
        // edge gets width 0.
        m_Sizes[part] = Core::C2DSize(std::max(width, 0), std::max(height, 0));
    };
    const auto& n = natural;
    place(TopLeft, 0, 0, n[TopLeft].width, n[TopLeft].height);
    place(TopRight, w - n[TopRight].width, 0, n[TopRight].width, n[TopRight].height);
    place(BottomLeft, 0, h - n[BottomLeft].height, n[BottomLeft].width, n[BottomLeft].height);
    place(BottomRight, w - n[BottomRight].width, h - n[BottomRight].height, n[BottomRight].width,
          n[BottomRight].height);
    place(Top, n[TopLeft].width, 0, w - n[TopLeft].width - n[TopRight].width, n[Top].height);
    place(Left, 0, n[TopLeft].height, n[Left].width, h - n[TopLeft].height - n[BottomLeft].height);
    place(Right, w - n[Right].width, n[TopRight].height, n[Right].width,
          h - n[TopRight].height - n[BottomRight].height);
    place(Bottom, n[BottomLeft].width, h - n[Bottom].height, w - n[BottomLeft].width - n[BottomRight].width,
          n[Bottom].height);
    // The centre is bounded by the edge images, not by the corners: a box of 100 by 80 with edges
    // of 10 left, 10 right, 8 top and 12 bottom puts it at (10, 8) with 80 by 60.
    place(Centre, n[Left].width, n[Top].height, w - n[Left].width - n[Right].width,
          h - n[Top].height - n[Bottom].height);
}

Core::C2DRectangle CImageGroupBoxGraphics::GetPartRectangle(int part) const
{
    if (!IsPart(part))
        return Core::C2DRectangle(0, 0, 0, 0);
    return Core::C2DRectangle(m_Positions[part], m_Sizes[part]);
}

void CImageGroupBoxGraphics::Draw(Graphics::IDrawSurface& surface, const Graphics::ISimple2DRegion* region) const
{
    const Graphics::CSimple2DRegion whole(Core::C2DRectangle(0, 0, GetSize().width, GetSize().height));
    const Graphics::ISimple2DRegion& area = region != nullptr ? *region : whole;
    for (int part = 0; part < PartsCount; ++part)
    {
        const Core::C2DPoint& position = m_Positions[part];
        surface.Translate(position);
        // Intersect narrows the region in place, so each part works on its own copy of the shared
        // area.
        std::unique_ptr<Graphics::ISimple2DRegion> partArea(area.Clone());
        partArea->Intersect(GetPartRectangle(part));
        if (!partArea->IsEmpty())
        {
            // The clipped region is still in box coordinates; the shift matches it to the
            // translated surface.
            partArea->Offset(Core::C2DPoint(-position.x, -position.y));
            m_Parts[part].Draw(surface, partArea.get());
        }
        // Undone for a skipped part too, or the offsets would add up from part to part.
        surface.Translate(Core::C2DPoint(-position.x, -position.y));
    }
}

bool CImageGroupBoxGraphics::HitTest(const Core::C2DPoint& point) const
{
    for (int part = 0; part < PartsCount; ++part)
    {
        const Core::C2DPoint& position = m_Positions[part];
        if (m_Parts[part].HitTest(Core::C2DPoint(point.x - position.x, point.y - position.y)))
            return true;
    }
    return false;
}

bool CImageGroupBoxGraphics::IsTransparent() const
{
    return std::any_of(m_Parts.begin(), m_Parts.end(),
                       [](const Graphics::CImageGraphics& part) { return part.IsTransparent(); });
}

} // namespace Orvex::DataModel::GUIWidgets
