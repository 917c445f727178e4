#pragma once

#include "Orvex/Core/Capture.h"
#include "Orvex/Core/Value.h"

namespace Orvex::DataModel {

/// A read-only observable value that also tells whether a user is editing it:
/// listeners can tell one gesture (capture, any number of changes, release) from
/// a single change. T is float, `char const*`, `IFunction const&` or
/// `IBinaryFunction const&`.
/// Thread and real-time safety: as the implementer states.
template <class T>
class TIConstCaptureValue : public virtual Core::TIConstValue<T>, public virtual Core::IConstCapture
{
};

/// A writable capture value: `Capture` and `Release` bracket the `SetValue` calls
/// of one user gesture.
template <class T>
class TICaptureValue : public virtual Core::TIValue<T>,
                       public virtual TIConstCaptureValue<T>,
                       public virtual Core::ICapture
{
};

} // namespace Orvex::DataModel
