#pragma once

#include "Orvex/Audio/DSP/BaseCoreDSPFilter.h"
#include "Orvex/Audio/DSP/Filters/RememberedFactor.h"
#include "Orvex/Audio/DSP/ParamsRamp.h"
#include "Orvex/Core/Containers/PointersValueVector.h"
#include "Orvex/Core/Utilities/DynamicCollection.h"
#include "Orvex/Math/ConstantFunction.h"

namespace Orvex::Audio::DSP::Filters {

/// Multiplies one channel by a gain given in decibels: the equaliser's pre and
/// post gain.
///
/// Input parameter: 0 "Gain" (dB, −60 to 60, default 0, shown as "%+.1f"). A
/// ramp of the decibel value inside a block is followed sample by sample as a
/// geometric ramp of the factor, so the decibel value moves exactly as the
/// host's does. No range check: the filter applies whatever value it gets.
/// Output curves: 0 "Frequency Response (Gain)", the factor at every frequency;
/// 1 "Frequency Response (Phase)", always 0.
///
/// Only channel 0 of the streams is read and written. Outputs that would be
/// subnormal are written as 0. Until the first parameter value arrives the
/// factor is 0 (silence).
/// Thread and real-time rules: those of `IFilter`.
class CGain : public CBaseCoreDSPFilter
{
public:
    CGain();
    /// A copy of the whole filter, its current factor and ramp included, with
    /// curves of its own (published again at its first output update).
    CGain(const CGain& other);
    CGain& operator=(const CGain&) = delete;
    ~CGain() override = default;

    IFilter* Clone() const override;
    const DataModel::Objects::IConstProductInfo& GetProductInfo() const override;
    const IProcessInfo& GetProcessInfo() const override;
    /// Takes a vector of exactly one value, once the sample rate is known.
    void SetInputParams(const Containers::IConstValueVector<float>& values) override;
    const Containers::IConstValueVector<const Math::IFunction&>& GetOutputCurvesValues() const override;
    Containers::IVector<Core::IDirty>& GetOutputCurvesDirty() override;

    /// Publishes the factor when it changed since the last update.
    void UpdateOutputCurves() override;
    void ProcessBlock(const Containers::IConstVector<IAudioStream>& inputs,
                      Containers::IVector<IAudioStream>& outputs, int sampleCount,
                      const IParamsVariations* variations) override;

private:
    /// The factor, held multiplied so that decibel ramps stay exact.
    using CGains = TParamsRamp<1, 1u>;
    using CDirtyFlags = CoreUtilities::TDynamicCollection<Core::CDirty, Core::IDirty>;

    /// Points the curve values at this filter's own functions.
    void ConnectCurves();

    CGains m_Gains;
    /// Each order's last conversion from decibels.
    CRememberedFactor m_Factors[CGains::MaxOrders];
    Math::CConstantFunction m_GainResponse;
    Math::CConstantFunction m_PhaseResponse;
    Containers::TPointersValueVector<Math::IFunction> m_CurveValues;
    CDirtyFlags m_CurveDirty{2};
};

} // namespace Orvex::Audio::DSP::Filters
