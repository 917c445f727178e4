#include "Platform/Views/TrackingArea.h"

namespace Platform::Views {

using namespace Objects;

Class CTrackingArea::GetClass()
{
    static const Class cls = CreateDesktopClass(CObject::GetRootClass(), "NSTrackingArea", &Construct);
    return cls;
}

CObject* CTrackingArea::Construct()
{
    return new CTrackingArea();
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
