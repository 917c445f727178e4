#pragma once

#include "Orvex/DataModel/CaptureObject.h"
#include "Orvex/DataModel/CaptureObjectLink.h"
#include "Orvex/DataModel/Objects/CurveInfo.h"
#include "Orvex/Math/Function.h"

namespace Orvex::DataModel::Objects {

/// The link that copies one curve object's function into another each time the
/// source curve changes; the destination keeps its own clone.
/// Thread: one at a time (see `TBaseCaptureObjectLink`). Real-time safe: no
/// (each copy clones the function).
/// Ownership: the curve objects are borrowed.
class CCaptureCurveLink : public TCaptureObjectLink<TIConstCaptureObject<const Math::IFunction&, IConstCurveInfo>,
                                                    TICaptureObject<const Math::IFunction&, IConstCurveInfo>>
{
public:
    /// Disabled; either object may be null.
    using TCaptureObjectLink::TCaptureObjectLink;
};

} // namespace Orvex::DataModel::Objects
