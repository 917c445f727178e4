#pragma once

#include "Orvex/DataModel/CaptureObjectKinds.h"

namespace Orvex::DataModel::Controls {

/// The read-only float object that parameter viewers show.
using DataModel::ConstParamObject;
/// The writable float object that parameter controls edit.
using DataModel::ParamObject;

} // namespace Orvex::DataModel::Controls
