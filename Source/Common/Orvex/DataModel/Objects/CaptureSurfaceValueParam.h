#pragma once

#include "Orvex/DataModel/CaptureObject.h"
#include "Orvex/DataModel/Objects/ComputedParam.h"
#include "Orvex/DataModel/Objects/ParamInfo.h"
#include "Orvex/DataModel/Objects/SurfaceInfo.h"
#include "Orvex/Math/Function.h"

namespace Orvex::DataModel::Objects {

/// The value of a surface at the position given by two parameters, f(x, y),
/// shown as a read-only parameter whose description is the surface's z axis.
/// Computed at every `GetValue`; without a surface or a position it reads its
/// description's default.
/// Thread, real-time safety and ownership: see `CComputedParam`.
class CCaptureSurfaceValueParam : public CComputedParam
{
public:
    using Surface = TIConstCaptureObject<const Math::IBinaryFunction&, IConstSurfaceInfo>;
    using Param = TIConstCaptureObject<float, IConstParamInfo>;

    /// Attaches the surface, then x, then y; any may be null.
    CCaptureSurfaceValueParam(Surface* surface, Param* xParam, Param* yParam);
    /// Detaches every source; notifies nobody.
    ~CCaptureSurfaceValueParam() override;

    float GetValue() const override;

    /// Replace one source (null detaches it). Notify no value change; attaching
    /// a surface copies its z axis into this description.
    void SetSurface(Surface* surface);
    void SetXParam(Param* xParam);
    void SetYParam(Param* yParam);
    /// Detaches the surface, then x, then y.
    void Disconnect() override;

private:
    Surface* m_Surface = nullptr;
    Param* m_XParam = nullptr;
    Param* m_YParam = nullptr;
    CSource m_SurfaceSource{*this};
    CSource m_XSource{*this};
    CSource m_YSource{*this};
};

} // namespace Orvex::DataModel::Objects
