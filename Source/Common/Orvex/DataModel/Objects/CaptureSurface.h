#pragma once

#include "Orvex/DataModel/Objects/CaptureFunction.h"
#include "Orvex/DataModel/Objects/SurfaceInfo.h"
#include "Orvex/Math/Function.h"

namespace Orvex::DataModel::Objects {

/// A read-only surface object: a function of two variables with its surface
/// description. Without a function it presents the average of x and y.
/// Thread, real-time safety and ownership: see `TConstCaptureFunction`.
class CConstCaptureSurface : public TConstCaptureFunction<Math::IBinaryFunction, IConstSurfaceInfo, CSurfaceInfo>
{
public:
    /// Holds `function`, owned with `owned`; null gives an owned average.
    CConstCaptureSurface(Math::IBinaryFunction* function, bool owned);
    ~CConstCaptureSurface() override;
};

/// A writable surface object, starting as the average of x and y.
/// Thread, real-time safety and ownership: see `TCaptureFunction`.
class CCaptureSurface : public TCaptureFunction<CConstCaptureSurface, Math::IBinaryFunction, IConstSurfaceInfo>
{
public:
    CCaptureSurface();
    ~CCaptureSurface() override;
};

} // namespace Orvex::DataModel::Objects
