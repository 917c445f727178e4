#pragma once

// The four kinds of capture objects that models name, read-only and writable:
// a float parameter, a curve (a function of one variable), a surface (a
// function of two variables) and a text. Declarations only, for headers that
// pass them by reference; CaptureObjectKinds.h makes them complete.

namespace Orvex::Math {
class IBinaryFunction;
class IFunction;
} // namespace Orvex::Math

namespace Orvex::DataModel {

template <class T, class Info>
class TIConstCaptureObject;
template <class T, class Info>
class TICaptureObject;

namespace Objects {
class IConstCurveInfo;
class IConstParamInfo;
class IConstStringInfo;
class IConstSurfaceInfo;
} // namespace Objects

using ConstParamObject = TIConstCaptureObject<float, Objects::IConstParamInfo>;
using ParamObject = TICaptureObject<float, Objects::IConstParamInfo>;
using ConstCurveObject = TIConstCaptureObject<const Math::IFunction&, Objects::IConstCurveInfo>;
using CurveObject = TICaptureObject<const Math::IFunction&, Objects::IConstCurveInfo>;
using ConstSurfaceObject = TIConstCaptureObject<const Math::IBinaryFunction&, Objects::IConstSurfaceInfo>;
using SurfaceObject = TICaptureObject<const Math::IBinaryFunction&, Objects::IConstSurfaceInfo>;
using ConstStringObject = TIConstCaptureObject<const char*, Objects::IConstStringInfo>;
using StringObject = TICaptureObject<const char*, Objects::IConstStringInfo>;

} // namespace Orvex::DataModel
