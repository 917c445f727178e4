#pragma once

#include "Orvex/Core/2DRectangle.h"
#include "Platform/Regions/Region.h"

namespace Orvex::Graphics {

/// The set of pixels a paint pass has to renew: any union of rectangles, in
/// the coordinates of whoever holds it. Drawers use its bounding box to skip
/// work outside it. Thread: GUI (one paint pass). Real-time safe: no.
class ISimple2DRegion
{
public:
    /// The smallest rectangle holding every pixel; (0, 0, 0, 0) when empty.
    virtual Core::C2DRectangle GetBounds() const = 0;
    virtual bool IsEmpty() const = 0;
    /// An independent copy. Ownership: the caller deletes it.
    virtual ISimple2DRegion* Clone() const = 0;
    /// Keeps only the pixels inside the rectangle.
    virtual void Intersect(const Core::C2DRectangle& rectangle) = 0;
    /// Moves every pixel by the offset.
    virtual void Offset(const Core::C2DPoint& offset) = 0;
    /// The bounds of the pixels inside the rectangle, leaving the region as it is.
    virtual Core::C2DRectangle GetIntersectionBounds(const Core::C2DRectangle& rectangle) const = 0;
    virtual ~ISimple2DRegion() = default;
};

/// A region built from rectangles: start from (0, 0, 0, 0), which is empty, and
/// add each rectangle to redraw. Thread: GUI. Real-time safe: no.
class CSimple2DRegion : public ISimple2DRegion
{
public:
    explicit CSimple2DRegion(const Core::C2DRectangle& rectangle);

    Core::C2DRectangle GetBounds() const override;
    bool IsEmpty() const override;
    ISimple2DRegion* Clone() const override;
    void Intersect(const Core::C2DRectangle& rectangle) override;
    void Offset(const Core::C2DPoint& offset) override;
    Core::C2DRectangle GetIntersectionBounds(const Core::C2DRectangle& rectangle) const override;

    /// Adds the pixels of the rectangle.
    void AddRectangle(const Core::C2DRectangle& rectangle);

private:
    explicit CSimple2DRegion(const Platform::Regions::CRegion& shape) : m_Shape(shape) {}

    Platform::Regions::CRegion m_Shape;
};

} // namespace Orvex::Graphics
