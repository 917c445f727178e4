#pragma once

#include "Orvex/DataModel/Objects/ParamInfo.h"
#include "Orvex/Math/Function.h"

namespace Orvex::DataModel::Objects {

/// How a link or connection expresses a value `x` of a parameter described by
/// `from` as a value of a parameter described by `to`, through `function`.
///
/// Normalised: x is normalised to the range of `from`, mapped, reversed to
/// 1 - y when asked, limited to 0..1 (a NaN gives 0) and spread over the range
/// of `to`. Otherwise: y = function(x), reversed as min + (max - y) of `to`,
/// and not limited: the receiving parameter limits it itself.
/// Thread: any. Real-time safe: yes, as far as `function` is.
/// Units: those of the two parameters.
float MapParamValue(float x, const IConstParamInfo& from, const IConstParamInfo& to, const Math::IFunction& function,
                    bool normalized, bool reverse);

} // namespace Orvex::DataModel::Objects
