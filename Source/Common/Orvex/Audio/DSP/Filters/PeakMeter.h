#pragma once

#include "Orvex/Audio/DSP/Algorithm/PeakEnvelopeFollower.h"
#include "Orvex/Audio/DSP/BaseCoreDSPFilter.h"
#include "Orvex/Audio/DSP/Filters/RememberedFactor.h"
#include "Orvex/Audio/DSP/ParamsValues.h"
#include "Orvex/Audio/DSP/ProcessInfo.h"

namespace Orvex::Audio::DSP::Filters {

/// Where a peak meter keeps its input parameters, and its output parameters
/// within each channel's four.
namespace PeakMeterParams {
enum EParam
{
    Attack,
    Hold,
    Release,
    MeterHold,
    HoldResetSpeed,
    ClipReset,
    MaxPeakReset,
    InputCount
};
enum EOutput
{
    Peak,
    PeakHold,
    PeakMax,
    Clipped,
    OutputsPerChannel
};
} // namespace PeakMeterParams

/// How a peak meter is built. Units: levels in dB.
struct CPeakMeterSettings
{
    /// Metered channels; counts below 1 count as 1.
    int channelCount = 1;
    /// Lowest level of the decibel outputs.
    float floor = -60.0f;
    /// Highest level of "Peak" and "Peak Hold".
    float peakCeiling = 0.0f;
    /// Highest level of "Peak Max".
    float maximumCeiling = 0.0f;
};

/// Measures the level of one or more channels for display; produces no audio
/// and writes nothing to its outputs. Per channel it publishes four output
/// parameters, channel after channel: "Peak" (an envelope with attack, hold and
/// release), "Peak Hold" (holds, then falls at a fixed rate in dB per second),
/// "Peak Max" (the highest peak since the last reset) and "Clipped" (latched
/// once a sample's magnitude exceeded 1.0). With several channels every name
/// ends in the channel index: "Peak(0)", ..., "Clipped(1)".
///
/// Input parameters (`PeakMeterParams::EParam`): "Attack", "Hold", "Release",
/// "Meter Hold" (ms), "Hold Reset Speed" (dB/s), "Clip Reset" and "Max Peak Reset"
/// (triggers: any change of the trigger, up or down, clears the clip flags or
/// the maxima). Ramps are not followed: a block takes its start values.
/// The tail is the time the display needs to fall to the floor after its holds.
/// Thread and real-time rules: those of `IFilter`.
class CPeakMeter : public CBaseCoreDSPFilter
{
public:
    explicit CPeakMeter(const CPeakMeterSettings& settings);
    /// A copy of everything, state included.
    CPeakMeter(const CPeakMeter& other);
    CPeakMeter& operator=(const CPeakMeter&) = delete;
    ~CPeakMeter() override = default;

    IFilter* Clone() const override;
    const DataModel::Objects::IConstProductInfo& GetProductInfo() const override;
    /// Ignored until the sample rate is known, and for a vector holding fewer
    /// than the seven values.
    void SetInputParams(const Containers::IConstValueVector<float>& values) override;
    /// One input per channel, no output.
    const IProcessInfo& GetProcessInfo() const override;
    /// Units: samples, at most ten seconds.
    int GetTailLength() const override;
    /// Writes the four values of every channel in place of the base's sequence.
    void UpdateOutputs() override;
    const Containers::IConstValueVector<float>& GetOutputParamsValues() const override;

    /// Clears the envelopes of both followers; clip flags and maxima stay.
    void ResetState() override;
    /// Skips a block whose input vector has fewer channels than the meter.
    void ProcessBlock(const Containers::IConstVector<IAudioStream>& inputs,
                      Containers::IVector<IAudioStream>& outputs, int sampleCount,
                      const IParamsVariations* variations) override;

protected:
    /// Two one-channel meters with samples to read run in one loop.
    bool ProcessChannelPair(CBaseCoreDSPFilter& partner, const CProcessContext& context,
                            const CProcessContext& partnerContext) override;

private:
    using CFollowerState = Algorithm::TPeakEnvelopeFollower<float>::SChannelState;

    /// One channel's running state, held in locals through a block.
    struct SChannelRun
    {
        CFollowerState peak;
        CFollowerState hold;
        float maximum;
    };

    /// A block's values (order 0 of `variations`), when it has some.
    void TakeVariations(const IParamsVariations* variations);
    SChannelRun StartRun(int channel) const;
    /// Stores the channel's running state; a non-finite one is cleared first.
    void EndRun(int channel, SChannelRun& run);
    /// Samples of a block taken through each pass at a time: their magnitudes
    /// and envelopes stay on the stack and in the nearest cache.
    static constexpr int ChunkLength = 256;

    /// One chunk of a channel: its samples' magnitudes, then their peak
    /// envelopes.
    struct SChunk
    {
        float magnitudes[ChunkLength];
        float envelopes[ChunkLength];
    };

    /// The magnitudes of `count` samples from `in`, `stride` floats apart; a
    /// sample beyond full scale latches the peak follower's clip flag.
    static void GatherMagnitudes(const float* in, int stride, int count, SChunk& chunk, SChannelRun& run);
    /// The maximum and the hold follower along a chunk's peak envelopes.
    void FollowPeaks(const SChunk& chunk, int count, SChannelRun& run) const;
    /// A channel's `count` samples from `in` through both followers and the
    /// maximum, one chunk after the other.
    void Follow(const float* in, int stride, int count, SChannelRun& run) const;

    /// `level` (linear) in dB between the floor and `ceiling`.
    float ToDisplayLevel(float level, float ceiling) const;
    void DeclareOutputs();

    int m_ChannelCount;
    CProcessInfo m_ProcessInfo;
    Algorithm::TMemPeakEnvelopeFollower<float> m_PeakFollower;
    Algorithm::TPeakEnvelopeFollower<float> m_HoldFollower;
    /// The followers' last coefficients: each costs an exponential, and the
    /// equaliser hands the meter its settings again with every block that
    /// brings values.
    TRememberedConversion<&Algorithm::GetEnvelopeCoefficient> m_PeakReleaseCoefficient;
    TRememberedConversion<&Algorithm::GetEnvelopeCoefficient> m_PeakAttackCoefficient;
    TRememberedConversion<&Algorithm::GetDecadesCoefficient> m_HoldReleaseCoefficient;
    bool m_ClipReset = false;
    bool m_MaxReset = false;
    float m_Floor;
    float m_PeakCeiling;
    float m_MaximumCeiling;
    CParamsValues m_OutputValues;
};

} // namespace Orvex::Audio::DSP::Filters
