#pragma once

#include "Orvex/DataModel/CaptureObject.h"
#include "Orvex/DataModel/CaptureObjectLink.h"
#include "Orvex/DataModel/Objects/StringInfo.h"

namespace Orvex::DataModel::Objects {

/// The link that copies one string object's text into another each time the
/// source text changes; the destination keeps its own copy.
/// Thread: one at a time (see `TBaseCaptureObjectLink`). Real-time safe: no
/// (each copy allocates).
/// Ownership: the string objects are borrowed.
class CCaptureStringLink : public TCaptureObjectLink<TIConstCaptureObject<const char*, IConstStringInfo>,
                                                     TICaptureObject<const char*, IConstStringInfo>>
{
public:
    /// Disabled; either object may be null.
    using TCaptureObjectLink::TCaptureObjectLink;
};

} // namespace Orvex::DataModel::Objects
