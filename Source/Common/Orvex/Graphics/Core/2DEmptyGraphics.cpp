/*
 * Paints nothing and answers hit tests from its size alone, with both flags fixed at construction.
 */
#include "Orvex/Graphics/Core/2DEmptyGraphics.h"

namespace Orvex::Graphics {

C2DEmptyGraphics::C2DEmptyGraphics(bool transparent, bool hitTestable)
    : m_Transparent(transparent), m_HitTestable(hitTestable)
{
}

void C2DEmptyGraphics::Draw(IDrawSurface&, const ISimple2DRegion*) const
{
}

bool C2DEmptyGraphics::HitTest(const Core::C2DPoint& point) const
{
    if (!m_HitTestable)
        return false;
    const Core::C2DSize size = GetSize();
    // The far edges lie outside: width 10 takes x from 0 to 9.
    return point.x >= 0 && point.x < size.width && point.y >= 0 && point.y < size.height;
}

bool C2DEmptyGraphics::IsTransparent() const
{
    return m_Transparent;
}

} // namespace Orvex::Graphics
