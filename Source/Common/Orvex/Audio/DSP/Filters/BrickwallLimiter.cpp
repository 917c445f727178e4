#include "Orvex/Audio/DSP/Filters/BrickwallLimiter.h"

#include "Orvex/Audio/DSP/Algorithm/VectorKernel.h"
#include "Orvex/Audio/DSP/Filters/MakerCopyright.h"
#include "Orvex/Core/Utilities/Collection.h"

namespace Orvex::Audio::DSP::Filters {

using DataModel::Objects::CParamInfo;
using DataModel::Objects::IConstParamInfo;

namespace {

const CoreUtilities::TCollection<CParamInfo, IConstParamInfo>& GetLimiterInputTable()
{
    using namespace BrickwallLimiterParams;
    static const CParamInfo items[InputCount] = {
        {IConstParamInfo::Continuous, 0.0f, 5.0f, 0.7f, "Decay Time", "s", "", nullptr, false},
        {IConstParamInfo::Continuous, 0.0f, 30.0f, 0.0f, "Knee", "dB", "", nullptr, false},
    };
    static const CoreUtilities::TCollection<CParamInfo, IConstParamInfo> table(InputCount, items);
    return table;
}

/// The gain of `ComputeGain` for the envelope `e`, without branches: one
/// division, whose numerator is 1 above the knee and the bend within it. The
/// tests keep `ComputeGain`'s order, which also holds for a knee threshold
/// above 1, where the knee's ends swap.
ORVEX_ALWAYS_INLINE float GetLimiterGain(float e, float kneeThreshold, float kneeBend)
{
    const float over = e - kneeThreshold;
    const bool aboveKnee = e > 2.0f - kneeThreshold;
    const float bent = e - over * over * kneeBend;
    const float numerator = aboveKnee ? 1.0f : bent;
    const float limited = numerator / e;
    return aboveKnee || e > kneeThreshold ? limited : 1.0f;
}

/// Every output sample of a block from its input sample and the envelope
/// after it. The samples do not depend on each other, so the loops run in
/// vector registers; in place (the equaliser's case) and contiguous streams
/// each have a loop the compiler need not guard against overlapping arrays.
ORVEX_CHOOSING_VECTOR_KERNEL void ApplyLimiterGains(const float* envelopes, const float* in, int inStride,
                                                    float* out, int outStride, int count, float kneeThreshold,
                                                    float kneeBend)
{
    if (in == out && inStride == 1 && outStride == 1)
    {
        for (int i = 0; i < count; ++i)
            out[i] = Algorithm::FlushSubnormal(out[i] * GetLimiterGain(envelopes[i], kneeThreshold, kneeBend));
        return;
    }
    if (inStride == 1 && outStride == 1)
    {
        for (int i = 0; i < count; ++i)
            out[i] = Algorithm::FlushSubnormal(in[i] * GetLimiterGain(envelopes[i], kneeThreshold, kneeBend));
        return;
    }
    for (int i = 0; i < count; ++i)
        out[i * outStride] =
            Algorithm::FlushSubnormal(in[i * inStride] * GetLimiterGain(envelopes[i], kneeThreshold, kneeBend));
}

} // namespace

CBrickwallLimiter::CBrickwallLimiter(const int&)
{
    SetInputParamsInfo(GetLimiterInputTable());
}

CBrickwallLimiter::CBrickwallLimiter(const CBrickwallLimiter& other)
    : IFilter(other), TEnvelopeGainFilter(other), m_KneeThreshold(other.m_KneeThreshold),
      m_KneeBend(other.m_KneeBend)
{
}

IFilter* CBrickwallLimiter::Clone() const
{
    return new CBrickwallLimiter(*this);
}

const DataModel::Objects::IConstProductInfo& CBrickwallLimiter::GetProductInfo() const
{
    static const DataModel::Objects::CProductInfo info("Brickwall Limiter", "1", MakerCopyright, "");
    return info;
}

int CBrickwallLimiter::GetTailLength() const
{
    return static_cast<int>(4.0f * GetParams()[0][BrickwallLimiterParams::DecayLength]);
}

void CBrickwallLimiter::ConvertParams(SParamsValuesView values, int order)
{
    using namespace BrickwallLimiterParams;
    float* row = GetParams()[order];
    row[DecayLength] = static_cast<float>(static_cast<double>(values.GetValue(DecayTime)) * GetSampleRate());
    row[KneeFactor] = m_KneeFactors[order].FromDecibels(-values.GetValue(Knee));
}

void CBrickwallLimiter::UpdateDerivedState()
{
    using namespace BrickwallLimiterParams;
    const float* current = GetParams()[0];
    m_KneeThreshold = current[KneeFactor];
    // Without a knee (k = 1) the bend is never reached.
    m_KneeBend = m_KneeThreshold != 1.0f ? 1.0f / (4.0f * (1.0f - m_KneeThreshold)) : 0.0f;
    Algorithm::TPeakEnvelopeFollower<float>& follower = GetFollower();
    follower.SetHoldLength(0);
    follower.SetReleaseLength(static_cast<int>(current[DecayLength]));
    follower.SetReleaseCoefficient(m_ReleaseCoefficient.Of(current[DecayLength]));
    follower.SetAttackCoefficient(0.0f);
}

float CBrickwallLimiter::ApplyGains(const float* envelopes, const SFirstChannel& channel, int first, int count,
                                    float gain) const
{
    if (count <= 0)
        return gain;
    const SFirstChannel from = channel.From(first);
    ApplyLimiterGains(envelopes, from.in, from.inStride, from.out, from.outStride, count, m_KneeThreshold,
                      m_KneeBend);
    return ComputeGain(envelopes[count - 1]);
}

} // namespace Orvex::Audio::DSP::Filters
