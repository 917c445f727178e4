/*
 * Computes f(x, y) on demand from a surface and two parameters instead of storing a result. Each
 * setter keeps a pointer for GetValue and attaches the matching source member to the same object,
 * so the two have to change together.
 */
#include "Orvex/DataModel/Objects/CaptureSurfaceValueParam.h"

namespace Orvex::DataModel::Objects {

CCaptureSurfaceValueParam::CCaptureSurfaceValueParam(Surface* surface, Param* xParam, Param* yParam)
{
    SetSurface(surface);
    SetXParam(xParam);
    SetYParam(yParam);
}

CCaptureSurfaceValueParam::~CCaptureSurfaceValueParam() = default;

float CCaptureSurfaceValueParam::GetValue() const
{
    // One missing object is enough to give the default. With an average as the surface, x = 0.2
    // and y = 0.6 read 0.4.
    if (m_Surface == nullptr || m_XParam == nullptr || m_YParam == nullptr)
        return GetConstInfo().GetDefault();
    return m_Surface->GetValue().Evaluate(m_XParam->GetValue(), m_YParam->GetValue());
}

void CCaptureSurfaceValueParam::SetSurface(Surface* surface)
{
    m_Surface = surface;
    m_SurfaceSource.Attach(surface, surface);
    if (surface != nullptr)
        FollowValueAxis(&surface->GetInfo(), &surface->GetInfo().GetZInfo());
    else
        FollowValueAxis(nullptr, nullptr);
}

void CCaptureSurfaceValueParam::SetXParam(Param* xParam)
{
    m_XParam = xParam;
    m_XSource.Attach(xParam, xParam);
}

void CCaptureSurfaceValueParam::SetYParam(Param* yParam)
{
    m_YParam = yParam;
    m_YSource.Attach(yParam, yParam);
}

void CCaptureSurfaceValueParam::Disconnect()
{
    // Uses the setters so that no pointer outlasts its attachment.
    SetSurface(nullptr);
    SetXParam(nullptr);
    SetYParam(nullptr);
}

} // namespace Orvex::DataModel::Objects
