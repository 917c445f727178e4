/*
 * Keeps a paint region in a platform region and converts rectangles on the way in and out. Changes
 * act on m_Shape itself, while Clone and GetIntersectionBounds work on copies.
 */
#include "Orvex/Graphics/Core/Simple2DRegion.h"

namespace Orvex::Graphics {

namespace {

Platform::Regions::SRect ToShapeRect(const Core::C2DRectangle& rectangle)
{
    // Both types hold a corner and a size, so the fields carry over without arithmetic.
    return Platform::Regions::SRect{rectangle.x, rectangle.y, rectangle.width, rectangle.height};
}

Core::C2DRectangle FromShapeRect(const Platform::Regions::SRect& rect)
{
    return Core::C2DRectangle(rect.x, rect.y, rect.width, rect.height);
}

} // namespace

CSimple2DRegion::CSimple2DRegion(const Core::C2DRectangle& rectangle) : m_Shape(ToShapeRect(rectangle))
{
}

Core::C2DRectangle CSimple2DRegion::GetBounds() const
{
    return FromShapeRect(m_Shape.GetBounds());
}

bool CSimple2DRegion::IsEmpty() const
{
    return m_Shape.IsEmpty();
}

ISimple2DRegion* CSimple2DRegion::Clone() const
{
    return new CSimple2DRegion(m_Shape);
}

void CSimple2DRegion::Intersect(const Core::C2DRectangle& rectangle)
{
    m_Shape.Intersect(ToShapeRect(rectangle));
}

void CSimple2DRegion::Offset(const Core::C2DPoint& offset)
{
    m_Shape.Offset(offset.x, offset.y);
}

Core::C2DRectangle CSimple2DRegion::GetIntersectionBounds(const Core::C2DRectangle& rectangle) const
{
    // Intersecting a copy leaves m_Shape whole. For a region of (0, 0, 10, 10), asking with (5, 5,
    // 10, 10) gives (5, 5, 5, 5).
    Platform::Regions::CRegion intersection(m_Shape);
    intersection.Intersect(ToShapeRect(rectangle));
    return FromShapeRect(intersection.GetBounds());
}

void CSimple2DRegion::AddRectangle(const Core::C2DRectangle& rectangle)
{
    m_Shape.Union(ToShapeRect(rectangle));
}

} // namespace Orvex::Graphics
