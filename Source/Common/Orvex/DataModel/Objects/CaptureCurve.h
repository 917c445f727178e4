#pragma once

#include "Orvex/DataModel/Objects/CaptureFunction.h"
#include "Orvex/DataModel/Objects/CurveInfo.h"
#include "Orvex/Math/Function.h"

namespace Orvex::DataModel::Objects {

/// A read-only curve object: a function of one variable with its curve
/// description. Without a function it presents the identity.
/// Thread, real-time safety and ownership: see `TConstCaptureFunction`.
class CConstCaptureCurve : public TConstCaptureFunction<Math::IFunction, IConstCurveInfo, CCurveInfo>
{
public:
    /// Holds `function`, owned with `owned`; null gives an owned identity.
    CConstCaptureCurve(Math::IFunction* function, bool owned);
    ~CConstCaptureCurve() override;
};

/// A writable curve object, starting as the identity.
/// Thread, real-time safety and ownership: see `TCaptureFunction`.
class CCaptureCurve : public TCaptureFunction<CConstCaptureCurve, Math::IFunction, IConstCurveInfo>
{
public:
    CCaptureCurve();
    ~CCaptureCurve() override;
};

} // namespace Orvex::DataModel::Objects
