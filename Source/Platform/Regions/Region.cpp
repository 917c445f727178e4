/*
 * Keeps a set of pixels as a pixman region and does the set operations through pixman. Rectangles
 * come in as position and size and are turned into pixman's corners by InitWithRect, with the
 * empty and overflowing cases settled there; GetBounds turns corners back into a size. Each pixman
 * region has to be initialised before use and finished once, which the constructors and destructor
 * do for the member, and Union and Intersect for their temporaries.
 */
#include "Platform/Regions/Region.h"

#include "Platform/Regions/PixmanFunctions.h"

#include <pixman.h>

#include <algorithm>
#include <cstdint>
#include <limits>

namespace Platform::Regions {

namespace {

// pixman keeps 32-bit corners: a rectangle reaching past them is cut to them.
std::int32_t ClampToInt32(std::int64_t value)
{
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

// Expects raw, uninitialised storage and leaves an initialised region in every case, so the caller
// can finish it without asking whether the rectangle was empty.
void InitWithRect(pixman_region32_t* region, const SRect& rect)
{
    // pixman takes unsigned sizes, so a negative width would otherwise turn into a huge one.
    if (rect.width <= 0 || rect.height <= 0)
    {
        pixman_region32_init(region);
        return;
    }
    const std::int32_t x1 = rect.x;
    const std::int32_t y1 = rect.y;
    // The sum is made in 64 bits because it can pass the int range: x = 2147483600 with width 100
    // gives 2147483700, which is cut to 2147483647. The width passed on is then taken from the
    // corners and becomes 47.
    const std::int32_t x2 = ClampToInt32(std::int64_t(rect.x) + rect.width);
    const std::int32_t y2 = ClampToInt32(std::int64_t(rect.y) + rect.height);
    pixman_region32_init_rect(region, x1, y1, static_cast<unsigned>(std::int64_t(x2) - x1),
                              static_cast<unsigned>(std::int64_t(y2) - y1));
}

} // namespace

// Defined here to keep pixman out of the header. The destructor must stay in this source too,
// since unique_ptr needs the complete type to delete it.
struct CRegion::SImplementation
{
    pixman_region32_t region;
};

CRegion::CRegion() : m_Implementation(std::make_unique<SImplementation>())
{
    pixman_region32_init(&m_Implementation->region);
}

CRegion::CRegion(const SRect& rect) : m_Implementation(std::make_unique<SImplementation>())
{
    InitWithRect(&m_Implementation->region, rect);
}

// The declared copy operations suppress implicit moves, so moving a CRegion copies it and
// m_Implementation is never left null. The other methods rely on that.
CRegion::CRegion(const CRegion& other) : m_Implementation(std::make_unique<SImplementation>())
{
    // pixman's copy writes over an existing region and looks at its storage, so the target has to
    // be initialised first.
    pixman_region32_init(&m_Implementation->region);
    pixman_region32_copy(&m_Implementation->region, &other.m_Implementation->region);
}

CRegion& CRegion::operator=(const CRegion& other)
{
    if (this != &other)
        pixman_region32_copy(&m_Implementation->region, &other.m_Implementation->region);
    return *this;
}

CRegion::~CRegion()
{
    pixman_region32_fini(&m_Implementation->region);
}

void CRegion::Union(const SRect& rect)
{
    pixman_region32_t added;
    InitWithRect(&added, rect);
    // The region is both an operand and the result, which pixman allows. An empty rectangle adds
    // nothing.
    pixman_region32_union(&m_Implementation->region, &m_Implementation->region, &added);
    pixman_region32_fini(&added);
}

void CRegion::Intersect(const SRect& rect)
{
    pixman_region32_t kept;
    InitWithRect(&kept, rect);
    // An empty rectangle leaves nothing of the region. Otherwise (0, 0, 10, 10) cut with (5, 5,
    // 10, 10) leaves (5, 5, 5, 5).
    pixman_region32_intersect(&m_Implementation->region, &m_Implementation->region, &kept);
    pixman_region32_fini(&kept);
}

void CRegion::Offset(int dx, int dy)
{
    pixman_region32_translate(&m_Implementation->region, dx, dy);
}

SRect CRegion::GetBounds() const
{
    // The extents of an empty pixman region may still carry an old position, so the empty case
    // gets its fixed answer here.
    if (IsEmpty())
        return SRect{0, 0, 0, 0};
    const pixman_box32_t* box = pixman_region32_extents(&m_Implementation->region);
    // The corner (x2, y2) lies just outside the box, so the differences are the sizes. For (0, 0,
    // 10, 10) joined with (20, 5, 5, 5) the corners are (0, 0) and (25, 10), and the result is (0,
    // 0, 25, 10), gap included.
    return SRect{box->x1, box->y1, box->x2 - box->x1, box->y2 - box->y1};
}

bool CRegion::IsEmpty() const
{
    return !pixman_region32_not_empty(&m_Implementation->region);
}

} // namespace Platform::Regions
