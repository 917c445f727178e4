#pragma once

#include "Orvex/DataModel/CaptureObject.h"
#include "Orvex/DataModel/Objects/CurveInfo.h"
#include "Orvex/DataModel/Objects/ParamInfo.h"
#include "Orvex/DataModel/Objects/StringInfo.h"
#include "Orvex/DataModel/Objects/SurfaceInfo.h"
#include "Orvex/Math/Function.h"

namespace Orvex::DataModel {

// The four kinds of capture objects that models name, read-only and writable:
// a float parameter, a curve (a function of one variable), a surface (a
// function of two variables) and a text.

using ConstParamObject = TIConstCaptureObject<float, Objects::IConstParamInfo>;
using ParamObject = TICaptureObject<float, Objects::IConstParamInfo>;
using ConstCurveObject = TIConstCaptureObject<const Math::IFunction&, Objects::IConstCurveInfo>;
using CurveObject = TICaptureObject<const Math::IFunction&, Objects::IConstCurveInfo>;
using ConstSurfaceObject = TIConstCaptureObject<const Math::IBinaryFunction&, Objects::IConstSurfaceInfo>;
using SurfaceObject = TICaptureObject<const Math::IBinaryFunction&, Objects::IConstSurfaceInfo>;
using ConstStringObject = TIConstCaptureObject<const char*, Objects::IConstStringInfo>;
using StringObject = TICaptureObject<const char*, Objects::IConstStringInfo>;

} // namespace Orvex::DataModel
