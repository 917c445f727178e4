#pragma once

#include "Orvex/Audio/DSP/AudioStreams.h"
#include "Orvex/Audio/DSP/BaseCoreDSPFilter.h"
#include "Orvex/Audio/DSP/Filter.h"
#include "Orvex/Audio/DSP/ProcessContext.h"
#include "Orvex/Core/Holder.h"

namespace Orvex::Audio::DSP {

/// Switches one filter in and out of the signal path without a click. The
/// caller says whether the filter is bypassed and passes every block through
/// the manager. Active: the block goes straight to the filter. Bypassed: the
/// input is copied to the output while the filter keeps running on silence
/// into scratch buffers, so its parameters stay current and its tail dies out.
/// After every switch the manager crossfades linearly between the input (dry)
/// and the filter's output (wet).
///
/// Output channels the input does not have get silence as their dry signal, so
/// nothing of an earlier block is left in them.
///
/// Several managers may share one buffer collection when they never run at the
/// same time; none relies on the buffer contents from one call to the next.
/// Thread: audio for `Process`, `ProcessSilence` and `SetBypass`; `SetSampleRate`,
/// `SetFadeTime` and `PrepareBuffers` when the host sets a rate. Real-time
/// safe: yes for blocks the buffers were prepared for (or have grown to).
/// Ownership: the buffer collection is borrowed; the filter is borrowed per call.
/// Units: rates in Hz, fade times in milliseconds, gains as the weight of the
/// filter's output (1 all wet, 0 all dry).
class CFilterBypassManagerBase
{
public:
    /// Active, not fading, all wet, no fade time.
    explicit CFilterBypassManagerBase(CDynamicAudioStreams& buffers) : m_Buffers(&buffers) {}
    virtual ~CFilterBypassManagerBase() = default;

    /// Stops any fade at the end value of the current state (gain 1 active, 0
    /// bypassed); the step is set again by `SetFadeTime`.
    void SetSampleRate(double rate);
    /// A fade of `milliseconds` at the current rate; 0 (or no rate) switches at
    /// once. Set the rate first.
    void SetFadeTime(float milliseconds);
    /// Grows the buffers for blocks of up to `sampleCount` samples through
    /// `filter` (one buffer per output), so that `Process` and
    /// `ProcessSilence` allocate nothing for them; the buffers never shrink.
    /// Call it when the filter is prepared for a rate, with the longest block
    /// the filter will see (`PreparedBlockLength` when the host does not say).
    /// Thread: when the host sets a rate. Real-time safe: no (allocates),
    /// except when the buffers are already that large.
    void PrepareBuffers(const IFilter& filter, int sampleCount);
    /// Starts a fade toward the requested state when it differs from the current
    /// one (turning around at the current gain during a fade); switches at once
    /// without a fade time.
    void SetBypass(bool bypassed);
    /// Ends a running fade at once, at the end value of the current state (gain
    /// 1 active, 0 bypassed): after `SetBypass`, a switch without a fade.
    void EndFade();

    /// The state switched to (the fade toward it may still run).
    bool IsBypassed() const { return !m_Active; }
    bool IsFading() const { return m_Fading; }
    /// Active and not fading: blocks go straight to the filter, and `Process`
    /// is the filter's own.
    bool PassesStraight() const { return !m_Fading && m_Active; }
    /// Bypassed and not fading: `Process` leaves a block processed in place as
    /// it is.
    bool PassesDry() const { return !m_Fading && !m_Active; }
    float GetGain() const { return m_Gain; }

    /// Runs one block of non-silent input through the filter as the state asks.
    void Process(IFilter& filter, const CProcessContext& context);
    /// `Process(filter, context)` for a filter that keeps the base's
    /// `ProcessSilence`: bypassed without a fade once the filter's tail has
    /// ended, the filter only follows the block's parameters
    /// (`CBaseCoreDSPFilter::PassSilence`), with no scratch buffers to size
    /// and clear.
    void Process(CBaseCoreDSPFilter& filter, const CProcessContext& context);
    /// `first.Process(firstFilter, firstContext)` and
    /// `second.Process(secondFilter, secondContext)` for two filters of one
    /// class: when both managers pass their blocks straight on (active, not
    /// fading), through `CBaseCoreDSPFilter::ProcessPair`, so that the two run
    /// side by side; otherwise one after the other.
    static void ProcessPair(CFilterBypassManagerBase& first, CBaseCoreDSPFilter& firstFilter,
                            const CProcessContext& firstContext, CFilterBypassManagerBase& second,
                            CBaseCoreDSPFilter& secondFilter, const CProcessContext& secondContext);
    /// Runs one block of silent input; returns the filter's `ProcessSilence`
    /// result.
    bool ProcessSilence(IFilter& filter, const CProcessContext& context);

private:
    /// One buffer per output of the filter, each `sampleCount` samples long;
    /// storage only grows.
    CDynamicAudioStreams& SizeBuffers(const IFilter& filter, int sampleCount);
    /// `context` writing into the buffers.
    CProcessContext IntoBuffers(const IFilter& filter, const CProcessContext& context);
    /// Bypassed, not fading: the input copied to the outputs, unless processed
    /// in place.
    static void PassDry(const CProcessContext& context);

    CDynamicAudioStreams* m_Buffers;
    double m_SampleRate = 0.0;
    bool m_Fading = false;
    float m_Gain = 1.0f;
    float m_Step = 0.0f;
    bool m_Active = true;
};

/// The bypass manager with scratch buffers of its own.
/// Thread and real-time rules: those of the base.
class CFilterBypassManager : public Core::THolder<CDynamicAudioStreams>, public CFilterBypassManagerBase
{
public:
    CFilterBypassManager() : CFilterBypassManagerBase(GetHeld()) {}
};

} // namespace Orvex::Audio::DSP
