#pragma once

#include "Orvex/DataModel/CaptureObject.h"
#include "Orvex/DataModel/Objects/ComputedParam.h"
#include "Orvex/DataModel/Objects/CurveInfo.h"
#include "Orvex/DataModel/Objects/ParamInfo.h"
#include "Orvex/Math/Function.h"

namespace Orvex::DataModel::Objects {

/// The value of a curve at the position given by a parameter, f(x), shown as a
/// read-only parameter whose description is the curve's y axis. Computed at
/// every `GetValue`; without a curve or position it reads its description's
/// default.
/// Thread, real-time safety and ownership: see `CComputedParam`.
class CCaptureCurveValueParam : public CComputedParam
{
public:
    using Curve = TIConstCaptureObject<const Math::IFunction&, IConstCurveInfo>;
    using Param = TIConstCaptureObject<float, IConstParamInfo>;

    /// Attaches the curve, then the position; either may be null.
    CCaptureCurveValueParam(Curve* curve, Param* xParam);
    /// Detaches every source; notifies nobody.
    ~CCaptureCurveValueParam() override;

    float GetValue() const override;

    /// Replace one source (null detaches it). Notify no value change; attaching
    /// a curve copies its y axis into this description.
    void SetCurve(Curve* curve);
    void SetXParam(Param* xParam);
    /// Detaches the curve, then the position.
    void Disconnect() override;

private:
    Curve* m_Curve = nullptr;
    Param* m_XParam = nullptr;
    CSource m_CurveSource{*this};
    CSource m_XSource{*this};
};

} // namespace Orvex::DataModel::Objects
