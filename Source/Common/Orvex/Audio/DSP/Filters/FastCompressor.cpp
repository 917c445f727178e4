/*
 * Turns the compressor's input values into what the per-sample gain computer reads, and declares
 * and copies the filter. The base class calls ConvertParams to fill one row of the parameters,
 * then UpdateDerivedState to turn row 0 into follower coefficients, threshold, slope and knee
 * values for ComputeGain. Along a ramp the base advances the rows itself, so only
 * UpdateDerivedState runs again at the refresh points.
 */
#include "Orvex/Audio/DSP/Filters/FastCompressor.h"

#include "Orvex/Audio/DSP/Filters/MakerCopyright.h"
#include "Orvex/Core/Utilities/Collection.h"

namespace Orvex::Audio::DSP::Filters {

using DataModel::Objects::CParamInfo;
using DataModel::Objects::IConstParamInfo;

namespace {

const CoreUtilities::TCollection<CParamInfo, IConstParamInfo>& GetCompressorInputTable()
{
    using namespace FastCompressorParams;
    // The entries must keep the order of EInput, because ConvertParams reads the values by those
    // indices.
    static const CParamInfo items[InputCount] = {
        {IConstParamInfo::Continuous, 0.0f, 5000.0f, 100.0f, "Attack Time", "ms", "", nullptr, false},
        {IConstParamInfo::Continuous, 0.0f, 5000.0f, 700.0f, "Decay Time", "ms", "", nullptr, false},
        {IConstParamInfo::Continuous, -60.0f, 0.0f, 0.0f, "Threshold", "dB", "", nullptr, false},
        {IConstParamInfo::Continuous, 0.0f, 30.0f, 0.0f, "Knee", "dB", "", nullptr, false},
        {IConstParamInfo::Continuous, 0.0f, 0.0f, 0.0f, "", "", "", nullptr, false},
    };
    static const CoreUtilities::TCollection<CParamInfo, IConstParamInfo> table(InputCount, items);
    return table;
}

} // namespace

CFastCompressor::CFastCompressor()
{
    SetInputParamsInfo(GetCompressorInputTable());
}

// The remembered attack and decay lengths travel with the copied follower, so they still describe
// its coefficients.
CFastCompressor::CFastCompressor(const CFastCompressor& other)
    : IFilter(other), TEnvelopeGainFilter(other), m_Slope(other.m_Slope), m_KneeHalfWidth(other.m_KneeHalfWidth),
      m_Threshold(other.m_Threshold), m_KneeBend(other.m_KneeBend), m_CoefficientsAttack(other.m_CoefficientsAttack),
      m_CoefficientsDecay(other.m_CoefficientsDecay), m_ControlRateShift(other.m_ControlRateShift)
{
}

CFastCompressor& CFastCompressor::operator=(const CFastCompressor& other)
{
    TEnvelopeGainFilter::operator=(other);
    return *this;
}

IFilter* CFastCompressor::Clone() const
{
    return new CFastCompressor(*this);
}

const DataModel::Objects::IConstProductInfo& CFastCompressor::GetProductInfo() const
{
    static const DataModel::Objects::CProductInfo info("Fast Compressor", "1", MakerCopyright, "");
    return info;
}

// One set of formulas serves values and increments: lengths and slope are purely proportional, and
// a decibel step becomes a ratio, so a step of -20 dB multiplies the factor by 0.1.
void CFastCompressor::ConvertParams(SParamsValuesView values, int order)
{
    using namespace FastCompressorParams;
    const double rate = GetSampleRate();
    float* row = GetParams()[order];
    row[AttackLength] = static_cast<float>(static_cast<double>(values.GetValue(AttackTime)) * rate);
    row[DecayLength] = static_cast<float>(static_cast<double>(values.GetValue(DecayTime)) * rate);
    row[ThresholdFactor] = m_ThresholdFactors[order].FromDecibels(values.GetValue(Threshold));
    row[Slope] = values.GetValue(SlopeNamedKnee);
    row[KneeFactor] = m_KneeFactors[order].FromDecibels(values.GetValue(KneeWidth));
}

void CFastCompressor::UpdateDerivedState()
{
    using namespace FastCompressorParams;
    const float* current = GetParams()[0];
    Algorithm::TPeakEnvelopeFollower<float>& follower = GetFollower();
    follower.SetHoldLength(0);
    // The follower's length is cut to whole samples, while the coefficient below uses the
    // fractional one.
    follower.SetReleaseLength(static_cast<int>(current[DecayLength]));
    // Equal lengths give equal coefficients (0 and -0 both give 0).
    if (current[DecayLength] != m_CoefficientsDecay)
    {
        follower.SetReleaseCoefficient(Algorithm::GetEnvelopeCoefficient(current[DecayLength]));
        m_CoefficientsDecay = current[DecayLength];
    }
    // The remembered length starts as NaN, which is unequal to everything, so the first refresh
    // computes the coefficient.
    if (current[AttackLength] != m_CoefficientsAttack)
    {
        follower.SetAttackCoefficient(Algorithm::GetEnvelopeCoefficient(current[AttackLength]));
        m_CoefficientsAttack = current[AttackLength];
    }
    m_Slope = current[Slope];
    m_Threshold = current[ThresholdFactor];
    // With T = 0.5, knee factor 2 and slope 0.5, W is 0.25 and the bend -0.5. At e = 0.75 the knee
    // gives 0.75 - 0.5 * 0.25 = 0.625, the same as the line above it, 0.5 + 0.5 * 0.25.
    m_KneeHalfWidth = m_Threshold - m_Threshold / current[KneeFactor];
    // Without a knee (W = 0) the bend is never reached.
    m_KneeBend = m_KneeHalfWidth != 0.0f ? (m_Slope - 1.0f) / (4.0f * m_KneeHalfWidth) : 0.0f;
}

} // namespace Orvex::Audio::DSP::Filters
