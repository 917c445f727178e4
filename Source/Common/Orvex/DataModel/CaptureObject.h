#pragma once

#include "Orvex/DataModel/CaptureValue.h"

namespace Orvex::DataModel {

/// A read-only capture value with its description: a parameter (float,
/// `IConstParamInfo`), a string (`char const*`, `IConstStringInfo`), a curve
/// (`IFunction const&`, `IConstCurveInfo`) or a surface (`IBinaryFunction const&`,
/// `IConstSurfaceInfo`). Every shared value of the data model is reached through
/// this family, whoever implements it.
/// Thread and real-time safety: as the implementer states.
/// Ownership: the description belongs to the object (or to the object it
/// presents) and lives as long as it.
template <class T, class Info>
class TIConstCaptureObject : public virtual TIConstCaptureValue<T>
{
public:
    virtual const Info& GetConstInfo() const = 0;
    /// The same description, for callers that hold a writable object and want to
    /// listen to the description's changes.
    virtual Info& GetInfo() = 0;
};

/// A writable capture object: `SetValue` from `TIValue<T>`, `Capture` and
/// `Release` from `ICapture`.
template <class T, class Info>
class TICaptureObject : public virtual TIConstCaptureObject<T, Info>, public virtual TICaptureValue<T>
{
};

} // namespace Orvex::DataModel
