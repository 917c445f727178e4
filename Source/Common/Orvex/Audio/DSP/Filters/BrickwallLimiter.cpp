#include "Orvex/Audio/DSP/Filters/BrickwallLimiter.h"

#include "Orvex/Audio/DSP/Filters/MakerCopyright.h"
#include "Orvex/CoreUtilities/Collection.h"
#include "Orvex/Math/FunctionsLibrary.h"

namespace Orvex::Audio::DSP::Filters {

using DataModel::Objects::CParamInfo;
using DataModel::Objects::IConstParamInfo;
using Math::FunctionsLibrary::FromdB;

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

void CBrickwallLimiter::ConvertParams(const Containers::IConstValueVector<float>& values, int order)
{
    using namespace BrickwallLimiterParams;
    float* row = GetParams()[order];
    row[DecayLength] = static_cast<float>(static_cast<double>(values.GetValue(DecayTime)) * GetSampleRate());
    row[KneeFactor] = FromdB(-values.GetValue(Knee));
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
    follower.SetReleaseCoefficient(Algorithm::GetEnvelopeCoefficient(current[DecayLength]));
    follower.SetAttackCoefficient(0.0f);
}

} // namespace Orvex::Audio::DSP::Filters
