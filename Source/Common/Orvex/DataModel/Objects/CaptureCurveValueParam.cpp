/*
 * Computes a parameter on each read by evaluating a curve at another parameter's value; each
 * setter keeps the pointer that reads use and attaches the same object to its source.
 */
#include "Orvex/DataModel/Objects/CaptureCurveValueParam.h"

namespace Orvex::DataModel::Objects {

CCaptureCurveValueParam::CCaptureCurveValueParam(Curve* curve, Param* xParam)
{
    SetCurve(curve);
    SetXParam(xParam);
}

CCaptureCurveValueParam::~CCaptureCurveValueParam() = default;

float CCaptureCurveValueParam::GetValue() const
{
    // With the identity as curve and a position of 0.5 the result is 0.5; with either pointer null
    // it is the default.
    if (m_Curve == nullptr || m_XParam == nullptr)
        return GetConstInfo().GetDefault();
    return m_Curve->GetValue().Evaluate(m_XParam->GetValue());
}

void CCaptureCurveValueParam::SetCurve(Curve* curve)
{
    m_Curve = curve;
    m_CurveSource.Attach(curve, curve);
    if (curve != nullptr)
        FollowValueAxis(&curve->GetInfo(), &curve->GetInfo().GetYInfo());
    else
        FollowValueAxis(nullptr, nullptr);
}

void CCaptureCurveValueParam::SetXParam(Param* xParam)
{
    m_XParam = xParam;
    m_XSource.Attach(xParam, xParam);
}

void CCaptureCurveValueParam::Disconnect()
{
    // Clears the pointers too, so a later GetValue returns the default instead of reaching a
    // detached object.
    SetCurve(nullptr);
    SetXParam(nullptr);
}

} // namespace Orvex::DataModel::Objects
