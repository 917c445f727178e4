#pragma once

#include "Orvex/Audio/DSP/Algorithm/Subnormal.h"
#include "Orvex/Core/DynamicVector.h"
#include "Orvex/Core/GrowthStrategy.h"

#include <cmath>

namespace Orvex::Audio::DSP::Algorithm {

/// -ln 10: an envelope weighted by exp(-ln 10 * r) per sample falls r decades
/// (20 * r dB) per sample.
inline constexpr double MinusLn10 = -2.30258509299404568402;

/// The follower coefficient for a time of `samples` samples: with it an envelope
/// covers nine tenths of a step, or falls by 20 dB, in that many samples.
/// 0 for 0 samples (the envelope jumps at once).
/// Units: `samples` in samples (fractions allowed). Thread: any. Real-time safe: yes.
inline float GetEnvelopeCoefficient(float samples)
{
    if (samples == 0.0f)
        return 0.0f;
    return static_cast<float>(std::exp(MinusLn10 / static_cast<double>(samples)));
}

/// The release coefficient with which an envelope falls `decadesPerSample`
/// decades (20 dB each) per sample.
/// Thread: any. Real-time safe: yes.
inline float GetDecadesCoefficient(float decadesPerSample)
{
    return static_cast<float>(std::exp(MinusLn10 * static_cast<double>(decadesPerSample)));
}

/// The peak envelope of one or more channels: rises toward a louder input with
/// the attack coefficient, holds for a number of samples once the input is
/// quieter, then falls with the release coefficient. It also latches, per
/// channel, whether an input sample's magnitude exceeded 1.0 (full scale).
///
/// The owner sets the coefficients and lengths, and steps each channel once per
/// sample from its own per-sample loop: `Process` on the stored state, or, in a
/// loop over a block, `Step` on a local copy of it (`GetState` before the loop,
/// `SetState` after), which the compiler can keep in registers instead of
/// reading it again after every output sample written. Envelopes that decay
/// below the smallest normal float become 0.
/// Thread: one at a time (audio). Real-time safe: yes, except construction and
/// copying (allocate the per-channel state).
template <class T>
class TPeakEnvelopeFollower
{
public:
    /// The running state of one channel.
    struct SChannelState
    {
        T envelope = T();
        /// Samples since the envelope last rose.
        int holdCounter = 0;
        bool clipped = false;
    };

    /// Every channel starts with envelope, hold counter and clip flag 0; both
    /// coefficients and both lengths are 0. A negative count counts as 0.
    explicit TPeakEnvelopeFollower(int channelCount)
        : m_ChannelCount(channelCount > 0 ? channelCount : 0), m_States(m_ChannelCount, Core::CStepGrowthStrategy())
    {
        for (int c = 0; c < m_ChannelCount; ++c)
            m_States[c] = SChannelState();
    }

    TPeakEnvelopeFollower(const TPeakEnvelopeFollower&) = default;
    TPeakEnvelopeFollower& operator=(const TPeakEnvelopeFollower&) = delete;
    virtual ~TPeakEnvelopeFollower() = default;

    /// One follower step of channel `channel` with the input sample `x`.
    void Process(int channel, T x) { Step(m_States[channel], x); }

    /// One follower step of the channel state `state` with the input sample `x`.
    void Step(SChannelState& state, T x) const
    {
        const T magnitude = std::fabs(x);
        StepMagnitude(state, magnitude);
        if (magnitude > static_cast<T>(1))
            state.clipped = true;
    }

    /// `count` follower steps of `state` along `magnitudes`, the input
    /// samples' magnitudes gathered beforehand (`GatherMagnitudes`), writing
    /// the envelope after each step to `envelopes`. The loop holds the
    /// recursion alone, so that its steps follow each other closely; the clip
    /// flag is left to the caller, who knows the block's largest magnitude.
    /// Units: `count` samples; both arrays hold at least `count` values.
    void FollowMagnitudes(SChannelState& state, const T* magnitudes, T* envelopes, int count) const
    {
        for (int i = 0; i < count; ++i)
        {
            StepMagnitude(state, magnitudes[i]);
            envelopes[i] = state.envelope;
        }
    }

    /// `FollowMagnitudes` of two followers in one loop, so that their
    /// recursions overlap.
    static void FollowMagnitudesPair(const TPeakEnvelopeFollower& first, SChannelState& firstState,
                                     const T* firstMagnitudes, T* firstEnvelopes,
                                     const TPeakEnvelopeFollower& second, SChannelState& secondState,
                                     const T* secondMagnitudes, T* secondEnvelopes, int count)
    {
        for (int i = 0; i < count; ++i)
        {
            first.StepMagnitude(firstState, firstMagnitudes[i]);
            firstEnvelopes[i] = firstState.envelope;
            second.StepMagnitude(secondState, secondMagnitudes[i]);
            secondEnvelopes[i] = secondState.envelope;
        }
    }

    /// The `count` steps of a block whose inputs' largest magnitude is
    /// `largest`, when none rises above the envelope and the hold lasts
    /// through them all: they only count the hold, which this does at once,
    /// returning true. So too when the envelope has been released to zero and
    /// the inputs are all zero (the side of mono material): every step then
    /// releases zero towards zero. Otherwise it changes nothing and returns
    /// false, and the block takes its steps one by one. The clip flag is left
    /// to the caller.
    bool HoldThrough(SChannelState& state, T largest, int count) const
    {
        if (largest > state.envelope)
            return false;
        if (count > m_HoldLength - state.holdCounter)
        {
            // No input rose above the envelope: at zero, all were zero.
            if (state.envelope != static_cast<T>(0) || state.holdCounter < m_HoldLength)
                return false;
            if (count > 0)
                state.envelope = static_cast<T>(0);
            return true;
        }
        state.holdCounter += count;
        if (count > 0 && FlushSubnormal(state.envelope) == static_cast<T>(0))
            state.envelope = static_cast<T>(0);
        return true;
    }

    /// The step's recursion on the magnitude of the input sample, without the
    /// clip flag.
    void StepMagnitude(SChannelState& state, T magnitude) const
    {
        if (magnitude > state.envelope)
        {
            state.holdCounter = 0;
            state.envelope = (state.envelope - magnitude) * m_AttackCoefficient + magnitude;
        }
        else if (state.holdCounter < m_HoldLength)
        {
            ++state.holdCounter;
        }
        else
        {
            state.envelope = (state.envelope - magnitude) * m_ReleaseCoefficient + magnitude;
        }
        // `FlushSubnormal` as a branch the processor predicts rather than a
        // mask: the envelope is almost never that small, and the next step
        // should not wait for the test.
        if (__builtin_expect(FlushSubnormal(state.envelope) == static_cast<T>(0), 0))
            state.envelope = static_cast<T>(0);
    }

    const SChannelState& GetState(int channel) const { return m_States[channel]; }
    void SetState(int channel, const SChannelState& state) { m_States[channel] = state; }

    /// Whether `state`'s envelope is a finite number. An input that is infinite
    /// or not a number leaves it otherwise for good, so owners clear such a
    /// state at the end of the block (`ClearEnvelope`).
    static bool HoldsFiniteEnvelope(const SChannelState& state) { return std::isfinite(state.envelope); }
    /// Zeroes the envelope and the hold counter of `state`; the clip flag stays.
    static void ClearEnvelope(SChannelState& state)
    {
        state.envelope = T();
        state.holdCounter = 0;
    }

    /// Zeroes the envelopes and hold counters of every channel; the clip flags stay.
    void ResetEnvelopes()
    {
        for (int c = 0; c < m_ChannelCount; ++c)
            ClearEnvelope(m_States[c]);
    }

    /// Clears the clip flag of every channel.
    void ClearClipFlags()
    {
        for (int c = 0; c < m_ChannelCount; ++c)
            m_States[c].clipped = false;
    }

    int GetChannelCount() const { return m_ChannelCount; }
    T GetEnvelope(int channel) const { return m_States[channel].envelope; }
    bool IsClipped(int channel) const { return m_States[channel].clipped; }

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
    T m_ReleaseCoefficient = T();
    T m_AttackCoefficient = T();
    int m_HoldLength = 0;
    int m_ReleaseLength = 0;
    int m_ChannelCount;
    Core::TDynamicVector<SChannelState, Core::CStepGrowthStrategy, Core::TMemoryCopier<SChannelState>> m_States;
};

/// A peak envelope follower that also keeps, per channel, a memory of the
/// highest envelope its owner has recorded since the memory was last cleared.
/// Thread: one at a time (audio). Real-time safe: as `TPeakEnvelopeFollower`.
template <class T>
class TMemPeakEnvelopeFollower : public TPeakEnvelopeFollower<T>
{
public:
    /// Every channel's memory starts at 0.
    explicit TMemPeakEnvelopeFollower(int channelCount)
        : TPeakEnvelopeFollower<T>(channelCount), m_MaxMemory(this->GetChannelCount(), Core::CStepGrowthStrategy())
    {
        ClearMaxMemory();
    }

    TMemPeakEnvelopeFollower(const TMemPeakEnvelopeFollower&) = default;
    TMemPeakEnvelopeFollower& operator=(const TMemPeakEnvelopeFollower&) = delete;
    ~TMemPeakEnvelopeFollower() override = default;

    T GetMaxMemory(int channel) const { return m_MaxMemory[channel]; }
    void SetMaxMemory(int channel, T value) { m_MaxMemory[channel] = value; }

    void ClearMaxMemory()
    {
        for (int c = 0; c < this->GetChannelCount(); ++c)
            m_MaxMemory[c] = T();
    }

private:
    Core::TDynamicVector<T, Core::CStepGrowthStrategy, Core::TMemoryCopier<T>> m_MaxMemory;
};

} // namespace Orvex::Audio::DSP::Algorithm
