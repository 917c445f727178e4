#include "PluginsFilters/Quillon.h"

#include "Orvex/Math/LibraryFunction.h"

namespace PluginsFilters {

using namespace QuillonParams;
using Orvex::Audio::DSP::Filters::CBiquadFilter;
using Orvex::Audio::DSP::Filters::CBrickwallLimiter;
namespace MeterParams = Orvex::Audio::DSP::Filters::PeakMeterParams;
using Orvex::Math::IFunction;

namespace {

/// The product holds the pre and post gains, one low and one high section
/// response and one per band: its slots never change in number, so composing
/// the curves on the audio thread allocates nothing. Unused slots stay empty,
/// which the product skips.
constexpr int ResponseSlots = 4 + BandCount;

/// Curve 0 of the gains and of the second-order filters alike: the linear
/// magnitude response.
const IFunction& GainCurveOf(const Orvex::Audio::DSP::IFilter& filter)
{
    return filter.GetOutputCurvesValues().GetValue(CBiquadFilter::GainCurve);
}

const IFunction& GainDbCurveOf(const Orvex::Audio::DSP::IFilter& filter)
{
    return filter.GetOutputCurvesValues().GetValue(CBiquadFilter::GainDbCurve);
}

/// Takes the filter's flag of its dB curve: whether that curve changed since.
bool TakeGainDbChange(Orvex::Audio::DSP::IFilter& filter)
{
    Orvex::Core::IDirty& flag = filter.GetOutputCurvesDirty().Get(CBiquadFilter::GainDbCurve);
    const bool changed = flag.IsDirty();
    flag.ClearDirty();
    return changed;
}

} // namespace

void CQuillon::ConnectCurves()
{
    m_ResponseProduct.SetCount(ResponseSlots);
    m_ResponseDb.SetFunction(0, &m_ResponseProduct);
    // Built here, off the audio thread, where the curves are read.
    m_ResponseDb.SetFunction(1, Orvex::Math::TFunction<&Orvex::Math::FunctionsLibrary::TodB>::GetInstance());

    m_CurveValues.GetPointers().SetSize(CurveCount, false);
    m_CurveValues.SetValue(ResponseCurve, m_ResponseProduct);
    m_CurveValues.SetValue(ResponseDbCurve, m_ResponseDb);
    m_CurveValues.SetValue(LowCurve, m_LowResponse);
    m_CurveValues.SetValue(HighCurve, m_HighResponse);
    for (int band = 0; band < BandCount; ++band)
        m_CurveValues.SetValue(FirstBandCurve + band, GainDbCurveOf(m_PeakFilters[band]));
}

void CQuillon::UpdateOutputs()
{
    m_Limiter.UpdateOutputs();
    m_OutputValues.SetValue(Compression, m_Limiter.GetOutputParamsValues().GetValue(CBrickwallLimiter::GainOutput));
    m_Meter.UpdateOutputs();
    // The meter measures one channel, so its outputs are that channel's four.
    const auto& meter = m_Meter.GetOutputParamsValues();
    m_OutputValues.SetValue(Peak, meter.GetValue(MeterParams::Peak));
    m_OutputValues.SetValue(Clip, meter.GetValue(MeterParams::Clipped));

    if (!m_ParamsChanged)
        return;
    m_ParamsChanged = false;

    m_PreGain.UpdateOutputCurves();
    m_PostGain.UpdateOutputCurves();
    m_CurrentLowFilter->UpdateOutputs();
    m_CurrentHighFilter->UpdateOutputs();
    for (auto& peak : m_PeakFilters)
        peak.UpdateOutputs();

    auto& dirty = m_CurveDirty.GetVector();
    m_LowResponse.SetFunction(0, &GainDbCurveOf(*m_CurrentLowFilter));
    dirty[LowCurve].SetDirty();
    TakeGainDbChange(*m_CurrentLowFilter);
    m_HighResponse.SetFunction(0, &GainDbCurveOf(*m_CurrentHighFilter));
    dirty[HighCurve].SetDirty();
    TakeGainDbChange(*m_CurrentHighFilter);
    for (int band = 0; band < BandCount; ++band)
        if (TakeGainDbChange(m_PeakFilters[band]))
            dirty[FirstBandCurve + band].SetDirty();
    dirty[ResponseDbCurve].SetDirty();
    dirty[ResponseCurve].SetDirty();

    // A position counts once its bypass manager switched it in, even while its
    // crossfade still runs; one switched out no longer counts.
    const auto isActive = [this](int position) { return !m_Chain[position].bypassManager->IsBypassed(); };
    int slot = 0;
    const auto append = [this, &slot](const IFunction& curve) { m_ResponseProduct.SetFunction(slot++, &curve); };
    append(GainCurveOf(m_PreGain));
    append(GainCurveOf(m_PostGain));
    if (isActive(LowShelfPosition) || isActive(HighPassPosition))
        append(GainCurveOf(*m_CurrentLowFilter));
    if (isActive(HighShelfPosition) || isActive(LowPassPosition))
        append(GainCurveOf(*m_CurrentHighFilter));
    for (int band = 0; band < BandCount; ++band)
        if (isActive(BandPosition(band)))
            append(GainCurveOf(m_PeakFilters[band]));
    while (slot < ResponseSlots)
        m_ResponseProduct.SetFunction(slot++, nullptr);
}

const Orvex::Containers::IConstValueVector<float>& CQuillon::GetOutputParamsValues() const
{
    return m_OutputValues;
}

const Orvex::Containers::IConstValueVector<const IFunction&>& CQuillon::GetOutputCurvesValues() const
{
    return m_CurveValues;
}

Orvex::Containers::IVector<Orvex::Core::IDirty>& CQuillon::GetOutputCurvesDirty()
{
    return m_CurveDirty;
}

} // namespace PluginsFilters
