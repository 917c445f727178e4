/*
 * Keeps a drawer's size and turns size changes and redraw requests into events for its listeners.
 */
#include "Orvex/Graphics/Core/2DGraphicsBase.h"

#include "Orvex/Graphics/Core/Simple2DRegion.h"

namespace Orvex::Graphics {

void C2DGraphicsBase::SetSize(const Core::C2DSize& size)
{
    if (size == m_Size)
        return;
    // Negative sides become 0: -5 x 10 is stored as 0 x 10, before listeners hear of it.
    m_Size = Core::C2DSize(size.width > 0 ? size.width : 0, size.height > 0 ? size.height : 0);
    m_SizeChanged.Notify();
}

void C2DGraphicsBase::RequestRedraw()
{
    const Core::C2DSize size = GetSize();
    m_Redraw.Notify(Core::C2DRectangle(0, 0, size.width, size.height));
}

void C2DGraphicsBase::RequestRedraw(const Core::C2DRectangle& area)
{
    m_Redraw.Notify(area);
}

Core::C2DRectangle C2DGraphicsBase::GetDrawArea(const ISimple2DRegion* region) const
{
    // Without a region the whole drawer is the area, from its own origin.
    if (region != nullptr)
        return region->GetBounds();
    const Core::C2DSize size = GetSize();
    return Core::C2DRectangle(0, 0, size.width, size.height);
}

} // namespace Orvex::Graphics
