#pragma once

#include "Orvex/DataModel/CaptureObject.h"
#include "Orvex/DataModel/Objects/ParamInfo.h"

namespace Orvex::DataModel::Controls {

/// The read-only float object that parameter viewers show.
using ConstParamObject = TIConstCaptureObject<float, Objects::IConstParamInfo>;
/// The writable float object that parameter controls edit.
using ParamObject = TICaptureObject<float, Objects::IConstParamInfo>;

} // namespace Orvex::DataModel::Controls
