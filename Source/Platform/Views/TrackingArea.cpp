/*
 * Registers the run-time class of tracking areas once, on first use, and fills new instances with
 * a rectangle, options and an owner that is stored without being retained.
 */
#include "Platform/Views/TrackingArea.h"

#include "Platform/Objects/DesktopClassFactory.h"

namespace Platform::Views {

using namespace Objects;

Class CTrackingArea::GetClass()
{
    static const Class cls = CDesktopClassFactory::Create<CTrackingArea>(CObject::GetRootClass(), "NSTrackingArea");
    return cls;
}

CTrackingArea* CTrackingArea::Create(const SRect& rect, unsigned int options, id owner)
{
    CTrackingArea* area = static_cast<CTrackingArea*>(CreateInstance(GetClass()));
    area->m_Rect = rect;
    area->m_Options = options;
    area->m_Owner = owner;
    return area;
}

} // namespace Platform::Views
