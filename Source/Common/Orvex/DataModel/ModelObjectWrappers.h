#pragma once

#include "Orvex/Core/Containers/Count.h"
#include "Orvex/Core/Enable.h"
#include "Orvex/Core/RefreshTime.h"
#include "Orvex/DataModel/CaptureValueWrapper.h"
#include "Orvex/DataModel/ConstCaptureObjectTimerProxy.h"
#include "Orvex/DataModel/Objects/CaptureParamConnection.h"
#include "Orvex/DataModel/Objects/CaptureParamLink.h"
#include "Orvex/DataModel/Objects/CaptureParamTimerProxy.h"
#include "Orvex/DataModel/Objects/CaptureSurfaceFromCurveOverTime.h"
#include "Orvex/DataModel/Objects/CurveFromParamOverTime.h"
#include "Orvex/DataModel/Objects/ParamInfo.h"
#include "Orvex/DataModel/Reverse.h"

namespace Orvex::DataModel {

// The properties of model objects that a skin model publishes as parameters
// of its own, under the object's identifier and a suffix: the range of a
// parameter (".min", ".max", ".default"), the "alive" state of the model, and
// the ".enabled", ".refresh_time_ms", ".reverse", ".count", ".paused" and
// ".mode" settings of the objects a MODEL section builds. Each is a value
// wrapper over the object's getter and setter; the comment of each names the
// object's provider that its creator gives as the value-changed source, if any.
// Thread, real-time safety and ownership: those of the value wrappers.

/// The minimum, maximum or default of a read-only parameter description;
/// source: the description's info-changed provider.
using CConstParamInfoValueParam =
    TConstCaptureValueWrapper<Objects::IConstParamInfo, Objects::IConstParamInfo, Objects::CParamInfo, float>;
/// The same of a writable description.
using CParamInfoValueParam = TCaptureValueWrapper<Objects::IParamInfo, Objects::IConstParamInfo, Objects::CParamInfo,
                                                  float, float, Objects::IConstParamInfo>;

/// An enabled state shown read-only (the "alive" state of a model); source:
/// the enable-changed provider.
using CConstEnableParam =
    TConstCaptureValueWrapper<Core::IConstEnable, Objects::IConstParamInfo, Objects::CParamInfo, bool>;
/// An enabled state; source: the enable-changed provider.
using CEnableParam = TCaptureValueWrapper<Core::IEnable, Objects::IConstParamInfo, Objects::CParamInfo, bool, bool,
                                          Core::IConstEnable>;

/// A reversal flag; source: the reverse-changed provider.
using CReverseParam = TCaptureValueWrapper<IReverse, Objects::IConstParamInfo, Objects::CParamInfo, bool, bool>;

/// A count shown read-only (the items of a FOREACH); source: the
/// collection's change provider.
using CConstCountParam =
    TConstCaptureValueWrapper<Containers::IConstCount, Objects::IConstParamInfo, Objects::CParamInfo, int>;

/// An int setting that means nothing below 0 (a count, a refresh period): a
/// negative value, which a skin's link or formula may well write, is set as
/// 0 rather than handed to the object.
template <class TObject, class TGetterClass>
class TNonNegativeIntParam
    : public TCaptureValueWrapper<TObject, Objects::IConstParamInfo, Objects::CParamInfo, int, int, TGetterClass>
{
    using Base =
        TCaptureValueWrapper<TObject, Objects::IConstParamInfo, Objects::CParamInfo, int, int, TGetterClass>;

public:
    using Base::Base;

    void SetValue(float value) override { Base::SetValue(value < 0.0f ? 0.0f : value); }
};

/// The item count of a COLLECTION; source: the collection's change provider.
using CCountParam = TNonNegativeIntParam<Containers::ICount, Containers::IConstCount>;
/// The refresh period of a timed object, in milliseconds; no source.
using CRefreshTimeParam = TNonNegativeIntParam<Core::IRefreshTime, Core::IRefreshTime>;

/// The pause switches of the two recorders over time; no source.
using CSurfaceRecorderPausedParam = TCaptureValueWrapper<Objects::CCaptureSurfaceFromCurveOverTime,
                                                         Objects::IConstParamInfo, Objects::CParamInfo, bool, bool>;
using CCurveRecorderPausedParam = TCaptureValueWrapper<Objects::CCurveFromParamOverTime, Objects::IConstParamInfo,
                                                       Objects::CParamInfo, bool, bool>;

/// The difference mode of a parameter connection and of a parameter link; no
/// source.
using CConnectionModeParam = TCaptureValueWrapper<Objects::CCaptureParamConnection, Objects::IConstParamInfo,
                                                  Objects::CParamInfo, bool, bool>;
using CLinkModeParam =
    TCaptureValueWrapper<Objects::CCaptureParamLink, Objects::IConstParamInfo, Objects::CParamInfo, bool, bool>;

/// The pause switch of a timer proxy (".paused": 1 while the proxy does not
/// follow its source); no source. TGetterClass is the proxy class that
/// declares `IsPaused`.
template <class TProxy, class TGetterClass = TProxy>
using TTimerProxyPausedParam =
    TCaptureValueWrapper<TProxy, Objects::IConstParamInfo, Objects::CParamInfo, bool, bool, TGetterClass>;
using CCurveTimerProxyPausedParam = TTimerProxyPausedParam<CConstCurveTimerProxy>;
using CSurfaceTimerProxyPausedParam = TTimerProxyPausedParam<CConstSurfaceTimerProxy>;
using CStringTimerProxyPausedParam = TTimerProxyPausedParam<CConstStringTimerProxy>;
using CConstParamTimerProxyPausedParam = TTimerProxyPausedParam<Objects::CConstCaptureParamTimerProxy>;
using CParamTimerProxyPausedParam =
    TTimerProxyPausedParam<Objects::CCaptureParamTimerProxy, Objects::CConstCaptureParamTimerProxy>;

} // namespace Orvex::DataModel
