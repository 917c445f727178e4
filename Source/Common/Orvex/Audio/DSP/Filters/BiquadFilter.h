#pragma once

#include "Orvex/Audio/DSP/Algorithm/BiquadFrequencyResponse.h"
#include "Orvex/Audio/DSP/Algorithm/BiquadSection.h"
#include "Orvex/Audio/DSP/BaseCoreDSPFilter.h"
#include "Orvex/Audio/DSP/FirstChannel.h"
#include "Orvex/Audio/DSP/ProcessContext.h"
#include "Orvex/Core/Containers/PointersValueVector.h"
#include "Orvex/Core/Utilities/DynamicCollection.h"
#include "Orvex/Math/FunctionsComposition.h"

namespace Orvex::Audio::DSP::Filters {

/// The common base of the second-order filters: one section in double
/// precision over channel 0 of the streams, and its response published as
/// three curves for the editor: 0 "Frequency Response (Gain)" (linear),
/// 1 "Frequency Response (Gain dB)", 2 "Frequency Response (Phase)" (turns).
///
/// It has no parameters of its own: a derived filter declares them, turns them
/// into coefficients with `SetCoefficients` and runs the section on its blocks.
/// Until then the coefficients are 0 and the filter outputs silence.
///
/// The curves take the coefficients only in `UpdateOutputCurves`, so what the
/// editor reads never changes in the middle of a block; each curve's flag is
/// set when its function changed.
///
/// Tail length 0: once the input falls silent the section is not run, and
/// `SkipSamples` empties the delay line so that it restarts from rest.
/// Thread and real-time rules: those of `IFilter`.
class CBiquadFilter : public CBaseCoreDSPFilter
{
public:
    enum ECurve
    {
        GainCurve,
        GainDbCurve,
        PhaseCurve,
        CurveCount
    };

    CBiquadFilter();
    /// Copies the section, the rate and both response functions; a pending
    /// curve update stays pending. The copy has curves of its own, flags clear.
    CBiquadFilter(const CBiquadFilter& other);
    /// Takes the section, the rate and the response functions of `other`, and
    /// flags the curves whose functions changed.
    CBiquadFilter& operator=(const CBiquadFilter& other);
    ~CBiquadFilter() override = default;

    const IProcessInfo& GetProcessInfo() const override;
    const Containers::IConstValueVector<const Math::IFunction&>& GetOutputCurvesValues() const override;
    Containers::IVector<Core::IDirty>& GetOutputCurvesDirty() override;

    /// The inverse of the new rate for the filter and its curves (0 for rate 0).
    void OnInit(bool& resetParams) override;
    /// Empties the delay line; the coefficients stay.
    void ResetState() override;
    /// Empties the delay line when `count` > 0.
    void SkipSamples(int count) override;
    /// Copies changed coefficients into the response functions and flags them.
    void UpdateOutputCurves() override;

    /// Whether the coefficients stay as they are through a block with
    /// `variations` (may be null) once its start values are taken: always for
    /// null, which a caller may test itself instead of calling.
    /// Thread: audio. Real-time safe: yes.
    virtual bool KeepsCoefficientsThrough(const IParamsVariations* variations) const = 0;
    /// Starts the block `context`, whose variations keep the coefficients
    /// (`KeepsCoefficientsThrough`), as `Process` would run it, but leaves its
    /// samples to the caller, who filters channel 0 with `GetSection` before
    /// anything reads them: so several sections can filter their blocks in one
    /// pass (`Algorithm::CBiquadCascade`).
    /// Thread: audio. Real-time safe: yes.
    void StartFixedBlock(const CProcessContext& context);
    /// The blocks of this filter and `partner`, a filter of the same class,
    /// both passing their blocks straight on, as `CBaseCoreDSPFilter::ProcessPair`
    /// runs them side by side, on `channel` and `otherChannel`: channel 0 of
    /// the streams of `context` and `partnerContext`, valid, which the caller
    /// found already (asking the streams again costs a ramped section of an
    /// equaliser a dozen virtual calls a block). Returns false, having done
    /// nothing, when the two cannot run side by side (`ProcessPair` then runs
    /// them).
    /// Thread: audio. Real-time safe: yes.
    bool ProcessPairOn(CBiquadFilter& partner, const CProcessContext& context, const SFirstChannel& channel,
                       const CProcessContext& partnerContext, const SFirstChannel& otherChannel);
    /// The section that filters the samples, with its coefficients made; it
    /// stays the filter's.
    Algorithm::CBiquadSection& GetSection()
    {
        SettleCoefficients();
        return m_Section;
    }

protected:
    /// `ProcessPairOn`'s filtering of both blocks, without what `Process`
    /// does around it; false when the two cannot run side by side.
    virtual bool FilterPairOn(CBiquadFilter& partner, const CProcessContext& context, const SFirstChannel& channel,
                              const CProcessContext& partnerContext, const SFirstChannel& otherChannel) = 0;

    /// Takes the start values of a block with `variations` that keeps the
    /// coefficients, as `ProcessBlock` would; a block without variations has
    /// none to take, and `StartFixedBlock` does not call it.
    virtual void TakeStartValues(const IParamsVariations* variations) = 0;

    /// `frequency` in Hz as radians per sample, rounded to float.
    float ToAngularFrequency(float frequency) const;

    /// The section's new coefficients; the curves follow at the next update.
    void SetCoefficients(const Algorithm::SBiquadCoefficients& coefficients);
    /// The section's new coefficients are those `ComputeDeferredCoefficients`
    /// gives, made only when something first needs them. A ramp ends at a
    /// position whose coefficients the next block, when it ramps too, never
    /// uses: their sine, cosine and design would be work thrown away.
    void DeferCoefficients();
    /// The coefficients `DeferCoefficients` leaves to be made: those of the
    /// derived filter's current parameters.
    virtual Algorithm::SBiquadCoefficients ComputeDeferredCoefficients() const = 0;

    /// Filters channel 0 with fixed coefficients; `channel` must be valid.
    void FilterBlock(const SFirstChannel& channel, int sampleCount)
    {
        SettleCoefficients();
        m_Section.Process(channel.in, channel.inStride, channel.out, channel.outStride, sampleCount);
    }
    /// `FilterBlock` of two filters at once, their recursions side by side.
    static void FilterBlockPair(CBiquadFilter& first, const SFirstChannel& firstChannel, CBiquadFilter& second,
                                const SFirstChannel& secondChannel, int sampleCount)
    {
        first.SettleCoefficients();
        second.SettleCoefficients();
        Algorithm::CBiquadSection::ProcessPair(first.m_Section, firstChannel, second.m_Section, secondChannel,
                                               sampleCount);
    }
    /// `FilterRun` of two filters at once, their recursions side by side:
    /// `firstRun` for the first filter's channel, `secondRun` for the second's.
    static void FilterRunPair(CBiquadFilter& first, const SFirstChannel& firstChannel,
                              const Algorithm::SBiquadCoefficientsRun& firstRun, CBiquadFilter& second,
                              const SFirstChannel& secondChannel, const Algorithm::SBiquadCoefficientsRun& secondRun,
                              int start, int count)
    {
        Algorithm::CBiquadSection::ProcessPair(first.m_Section, firstChannel.From(start), firstRun, second.m_Section,
                                               secondChannel.From(start), secondRun, count);
    }
    /// Filters samples `first` to `first` + `count` − 1 of channel 0, sample
    /// first + i with the coefficients `run.Get(i)`, for ramps that change them
    /// from sample to sample (`count` at most the run's length); the section's
    /// coefficients stay. `channel` must be valid.
    void FilterRun(const SFirstChannel& channel, int first, int count, const Algorithm::SBiquadCoefficientsRun& run)
    {
        m_Section.Process(channel.in + first * channel.inStride, channel.inStride,
                          channel.out + first * channel.outStride, channel.outStride, count, run);
    }

private:
    using CDirtyFlags = CoreUtilities::TDynamicCollection<Core::CDirty, Core::IDirty>;

    /// Points the curve values and the decibel composition at this filter's
    /// own functions.
    void ConnectCurves();
    /// Makes the coefficients that `other` left to be made, as this
    /// filter's (copying).
    void TakeDeferredCoefficients(const CBiquadFilter& other);
    /// Makes the coefficients `DeferCoefficients` left to be made.
    void SettleCoefficients()
    {
        if (m_CoefficientsDeferred)
            SetCoefficients(ComputeDeferredCoefficients());
    }

    Algorithm::CBiquadSection m_Section;
    /// Seconds per sample; 0 until the rate is known.
    double m_InvSampleRate = 0.0;
    Algorithm::CBiquadGain m_GainResponse;
    /// TodB of the gain response; borrows both of its functions.
    Math::CFunctionsComposition m_GainDbResponse{2, 0};
    Algorithm::CBiquadPhaseShift m_PhaseResponse;
    bool m_CoefficientsChanged = false;
    /// The section's coefficients are still to be made (`DeferCoefficients`).
    bool m_CoefficientsDeferred = false;
    CDirtyFlags m_CurveDirty{CurveCount};
    Containers::TPointersValueVector<Math::IFunction> m_CurveValues;
};

} // namespace Orvex::Audio::DSP::Filters
