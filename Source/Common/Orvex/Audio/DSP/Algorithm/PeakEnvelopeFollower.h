#pragma once

#include "Orvex/Audio/DSP/Algorithm/Subnormal.h"
#include "Orvex/Core/DynamicVector.h"
#include "Orvex/Core/GrowthStrategy.h"

#include <cmath>

namespace Orvex::Audio::DSP::Algorithm {

/// The follower coefficient for a time of `samples` samples: with it an envelope
/// covers nine tenths of a step, or falls by 20 dB, in that many samples.
/// 0 for 0 samples (the envelope jumps at once).
/// Units: `samples` in samples (fractions allowed). Thread: any. Real-time safe: yes.
inline float GetEnvelopeCoefficient(float samples)
{
    // -ln 10: one decade of amplitude per time constant.
    constexpr double minusLn10 = -2.30258509299404568402;
    if (samples == 0.0f)
        return 0.0f;
    return static_cast<float>(std::exp(minusLn10 / static_cast<double>(samples)));
}

/// The peak envelope of one or more channels: rises toward a louder input with
/// the attack coefficient, holds for a number of samples once the input is
/// quieter, then falls with the release coefficient. It also latches, per
/// channel, whether an input sample's magnitude exceeded 1.0 (full scale).
///
/// The owner sets the coefficients and lengths, and runs `Process` once per
/// sample and channel from its own per-sample loop. Envelopes that decay below
/// the smallest normal float become 0.
/// Thread: one at a time (audio). Real-time safe: yes, except construction and
/// copying (allocate the per-channel state).
template <class T>
class TPeakEnvelopeFollower
{
public:
    /// Every channel starts with envelope, hold counter and clip flag 0; both
    /// coefficients and both lengths are 0. A negative count counts as 0.
    explicit TPeakEnvelopeFollower(int channelCount)
        : m_ChannelCount(channelCount > 0 ? channelCount : 0),
          m_HoldCounters(m_ChannelCount, Core::CStepGrowthStrategy()),
          m_Envelopes(m_ChannelCount, Core::CStepGrowthStrategy()),
          m_Clipped(m_ChannelCount, Core::CStepGrowthStrategy())
    {
        for (int c = 0; c < m_ChannelCount; ++c)
        {
            m_HoldCounters[c] = 0;
            m_Envelopes[c] = T();
            m_Clipped[c] = false;
        }
    }

    TPeakEnvelopeFollower(const TPeakEnvelopeFollower&) = default;
    TPeakEnvelopeFollower& operator=(const TPeakEnvelopeFollower&) = delete;
    virtual ~TPeakEnvelopeFollower() = default;

    /// One follower step of channel `channel` with the input sample `x`.
    void Process(int channel, T x)
    {
        const T magnitude = std::fabs(x);
        T& envelope = m_Envelopes[channel];
        int& counter = m_HoldCounters[channel];
        if (magnitude > envelope)
        {
            counter = 0;
            envelope = (envelope - magnitude) * m_AttackCoefficient + magnitude;
        }
        else if (counter < m_HoldLength)
        {
            ++counter;
        }
        else
        {
            envelope = (envelope - magnitude) * m_ReleaseCoefficient + magnitude;
        }
        if (magnitude > static_cast<T>(1))
            m_Clipped[channel] = true;
        envelope = FlushSubnormal(envelope);
    }

    /// Zeroes the envelopes and hold counters of every channel; the clip flags stay.
    void ResetEnvelopes()
    {
        for (int c = 0; c < m_ChannelCount; ++c)
        {
            m_Envelopes[c] = T();
            m_HoldCounters[c] = 0;
        }
    }

    /// Clears the clip flag of every channel.
    void ClearClipFlags()
    {
        for (int c = 0; c < m_ChannelCount; ++c)
            m_Clipped[c] = false;
    }

    int GetChannelCount() const { return m_ChannelCount; }
    T GetEnvelope(int channel) const { return m_Envelopes[channel]; }
    bool IsClipped(int channel) const { return m_Clipped[channel]; }

    /// Weight of the old envelope while it rises (0: jumps to the input).
    void SetAttackCoefficient(T coefficient) { m_AttackCoefficient = coefficient; }
    /// Weight of the old envelope while it falls (0: drops to the input).
    void SetReleaseCoefficient(T coefficient) { m_ReleaseCoefficient = coefficient; }
    /// Units: samples during which a falling envelope is held.
    void SetHoldLength(int samples) { m_HoldLength = samples; }
    /// Units: samples per 20 dB of release, kept for the owner's tail length.
    void SetReleaseLength(int samples) { m_ReleaseLength = samples; }

    T GetAttackCoefficient() const { return m_AttackCoefficient; }
    T GetReleaseCoefficient() const { return m_ReleaseCoefficient; }
    int GetHoldLength() const { return m_HoldLength; }
    int GetReleaseLength() const { return m_ReleaseLength; }

private:
    using CIntArray = Core::TDynamicVector<int, Core::CStepGrowthStrategy, Core::TMemoryCopier<int>>;
    using CValueArray = Core::TDynamicVector<T, Core::CStepGrowthStrategy, Core::TMemoryCopier<T>>;
    using CFlagArray = Core::TDynamicVector<bool, Core::CStepGrowthStrategy, Core::TMemoryCopier<bool>>;

    T m_ReleaseCoefficient = T();
    T m_AttackCoefficient = T();
    int m_HoldLength = 0;
    int m_ReleaseLength = 0;
    int m_ChannelCount;
    CIntArray m_HoldCounters;
    CValueArray m_Envelopes;
    CFlagArray m_Clipped;
};

/// A peak envelope follower that also remembers, per channel, the highest
/// envelope its owner has recorded since the memory was last cleared.
/// Thread: one at a time (audio). Real-time safe: as `TPeakEnvelopeFollower`.
template <class T>
class TMemPeakEnvelopeFollower : public TPeakEnvelopeFollower<T>
{
public:
    /// Every channel's memory starts at 0.
    explicit TMemPeakEnvelopeFollower(int channelCount)
        : TPeakEnvelopeFollower<T>(channelCount),
          m_MaxMemory(this->GetChannelCount(), Core::CStepGrowthStrategy())
    {
        ClearMaxMemory();
    }

    TMemPeakEnvelopeFollower(const TMemPeakEnvelopeFollower&) = default;
    TMemPeakEnvelopeFollower& operator=(const TMemPeakEnvelopeFollower&) = delete;
    ~TMemPeakEnvelopeFollower() override = default;

    /// Raises the memory of `channel` to its current envelope when that is higher.
    void RememberMax(int channel)
    {
        const T envelope = this->GetEnvelope(channel);
        if (envelope > m_MaxMemory[channel])
            m_MaxMemory[channel] = envelope;
    }

    void ClearMaxMemory()
    {
        for (int c = 0; c < this->GetChannelCount(); ++c)
            m_MaxMemory[c] = T();
    }

    T GetMaxMemory(int channel) const { return m_MaxMemory[channel]; }

private:
    Core::TDynamicVector<T, Core::CStepGrowthStrategy, Core::TMemoryCopier<T>> m_MaxMemory;
};

} // namespace Orvex::Audio::DSP::Algorithm
