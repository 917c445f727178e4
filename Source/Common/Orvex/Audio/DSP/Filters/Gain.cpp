/*
 * Scales the first channel by a factor converted from decibels and publishes that factor as a flat
 * frequency response. Values arrive through SetInputParams or, as ramp orders, with a block; both
 * paths end in m_Gains, which ProcessBlock multiplies by and UpdateOutputCurves reads. A block
 * without an increment uses one factor throughout, while a ramped block gets a factor for each
 * sample. The parameter and curve tables are function statics shared by the instances.
 */
#include "Orvex/Audio/DSP/Filters/Gain.h"

#include "Orvex/Audio/DSP/Algorithm/ChannelKernels.h"
#include "Orvex/Audio/DSP/Algorithm/Subnormal.h"
#include "Orvex/Audio/DSP/Filters/FrequencyResponseCurves.h"
#include "Orvex/Audio/DSP/Filters/MakerCopyright.h"
#include "Orvex/Audio/DSP/FirstChannel.h"
#include "Orvex/Core/Utilities/Collection.h"
#include "Orvex/DataModel/Objects/ParamValueToText.h"

namespace Orvex::Audio::DSP::Filters {

using DataModel::Objects::CCurveInfo;
using DataModel::Objects::CParamInfo;
using DataModel::Objects::IConstCurveInfo;
using DataModel::Objects::IConstParamInfo;

namespace {

// These values index the curve table, the curve values and the dirty flags alike, so their order
// must match the items in GetGainCurvesTable. The header sizes m_CurveDirty with its own 2, which
// has to follow CurveCount.
enum ECurve
{
    GainCurve,
    PhaseCurve,
    CurveCount
};

const CoreUtilities::TCollection<CParamInfo, IConstParamInfo>& GetGainParamsTable()
{
    static const CParamInfo items[] = {
        {IConstParamInfo::Continuous, -60.0f, 60.0f, 0.0f, "Gain", "dB", "",
         new DataModel::Objects::CParamValueToText("%+.1f", false, "{value}"), true},
    };
    static const CoreUtilities::TCollection<CParamInfo, IConstParamInfo> table(1, items);
    return table;
}

const CoreUtilities::TCollection<CCurveInfo, IConstCurveInfo>& GetGainCurvesTable()
{
    static const CCurveInfo items[] = {FrequencyResponseCurves::MakeGainInfo(),
                                       FrequencyResponseCurves::MakePhaseInfo()};
    static const CoreUtilities::TCollection<CCurveInfo, IConstCurveInfo> table(CurveCount, items);
    return table;
}

} // namespace

CGain::CGain()
{
    ConnectCurves();
    SetInputParamsInfo(GetGainParamsTable());
    SetOutputCurvesInfo(GetGainCurvesTable());
    // Built here, outside the audio thread, rather than by the first silent
    // block that asks for the pin count.
    GetProcessInfo();
}

// The curve functions, dirty flags and remembered conversions are left out of the list, so the
// copy starts with new ones; only the factors and the base state carry over.
CGain::CGain(const CGain& other) : IFilter(other), CBaseCoreDSPFilter(other), m_Gains(other.m_Gains)
{
    ConnectCurves();
}

// The vector stores pointers to this object's members. Every constructor must therefore call this:
// pointers taken over from another filter would show that filter's curves and dangle once it is
// destroyed.
void CGain::ConnectCurves()
{
    m_CurveValues.GetPointers().SetSize(CurveCount, false);
    m_CurveValues.SetValue(GainCurve, m_GainResponse);
    m_CurveValues.SetValue(PhaseCurve, m_PhaseResponse);
}

IFilter* CGain::Clone() const
{
    return new CGain(*this);
}

const DataModel::Objects::IConstProductInfo& CGain::GetProductInfo() const
{
    static const DataModel::Objects::CProductInfo info("Gain", "1", MakerCopyright, "");
    return info;
}

const IProcessInfo& CGain::GetProcessInfo() const
{
    static const CProcessInfo info(1, 1);
    return info;
}

void CGain::SetInputParams(const Containers::IConstValueVector<float>& values)
{
    if (GetSampleRate() == 0.0 || values.GetCount() != 1)
        return;
    m_Gains[0][0] = m_Factors[0].FromDecibels(values.GetValue(0));
}

const Containers::IConstValueVector<const Math::IFunction&>& CGain::GetOutputCurvesValues() const
{
    return m_CurveValues;
}

Containers::IVector<Core::IDirty>& CGain::GetOutputCurvesDirty()
{
    return m_CurveDirty;
}

void CGain::UpdateOutputCurves()
{
    const float gain = m_Gains[0][0];
    // An unchanged factor leaves the flag alone, so a steady gain does not mark the curve again at
    // each update. The phase is 0 at each update and needs no flag here.
    if (m_GainResponse.GetValue() != gain)
    {
        m_GainResponse.SetValue(gain);
        m_CurveDirty.GetVector()[GainCurve].SetDirty();
    }
    m_PhaseResponse.SetValue(0.0f);
}

void CGain::ProcessBlock(const Containers::IConstVector<IAudioStream>& inputs,
                         Containers::IVector<IAudioStream>& outputs, int sampleCount,
                         const IParamsVariations* variations)
{
    if (inputs.GetCount() < 1 || outputs.GetCount() < 1)
        return;
    // Every order is a decibel value or increment; its factor is taken once
    // per block. An order of another size is not this filter's and is skipped.
    const int orders = GetRampOrders(variations);
    for (int k = 0; k < orders; ++k)
    {
        // Adding decibels multiplies factors, so an increment converts just like a start value:
        // 0.1 dB per sample becomes about 1.0116, and a ramp from 0 dB runs 1, 1.0116, 1.0233.
        // This comes before the channel check, so the values count even when the block has no
        // usable channel.
        const SParamsValuesView variation = variations->GetVariationView(k);
        if (variation.GetCount() == 1)
            m_Gains[k][0] = m_Factors[k].FromDecibels(variation.GetValue(0));
    }

    const SFirstChannel channel = SFirstChannel::Of(inputs, outputs);
    if (!channel.IsValid())
        return;
    // Below two orders there is no increment. Order 0 then holds for the whole block, and without
    // new values it is the factor left from earlier.
    if (orders < 2)
    {
        const float gain = m_Gains[0][0];
        if (channel.inStride == 1 && channel.outStride == 1)
        {
            Algorithm::ScaleFlushingSubnormals(channel.in, channel.out, gain, sampleCount);
            return;
        }
        for (int i = 0; i < sampleCount; ++i)
            channel.out[i * channel.outStride] = Algorithm::FlushSubnormal(channel.in[i * channel.inStride] * gain);
        return;
    }
    // The factors of a run of positions are written out first, with the ramp
    // in registers; the samples then take them in a loop of their own.
    constexpr int RunLength = 64;
    float factors[1][RunLength];
    for (int first = 0; first < sampleCount; first += RunLength)
    {
        // The last run takes what is left: 150 samples go as 64, 64 and 22.
        const int count = sampleCount - first < RunLength ? sampleCount - first : RunLength;
        // The call is not told `first`, so the ramp carries its own position from run to run, and
        // the runs must be taken in order and once each.
        m_Gains.WritePositions(orders, count, factors);
        const float* in = channel.in + first * channel.inStride;
        float* out = channel.out + first * channel.outStride;
        for (int i = 0; i < count; ++i)
            out[i * channel.outStride] = Algorithm::FlushSubnormal(in[i * channel.inStride] * factors[0][i]);
    }
}

} // namespace Orvex::Audio::DSP::Filters
