#pragma once

#include "Orvex/Audio/DSP/Algorithm/BiquadSection.h"
#include "Orvex/Audio/DSP/FirstChannel.h"

namespace Orvex::Audio::DSP::Algorithm {

/// Second-order sections in series over two channels, filtered stage after
/// stage in few passes: stage i is a pair of sections, one per channel, and
/// each channel's samples go through its sections in the order the stages
/// were added.
///
/// One section's recursion waits on its previous output for every sample, so
/// a section left to itself keeps the processor waiting. Here two stages
/// share a pass over the samples, the second a few samples behind the first,
/// so that the recursions of both stages and both channels overlap. The
/// outputs and the delay lines left behind carry the bits that the sections'
/// block forms give one after the other (`CBiquadSection::Process`), the
/// decay to silence and the clearing of a delay line that ends a block beyond
/// the float range included. Short blocks, where filling and draining the
/// passes would cost more than the overlap saves, run the stages one after
/// the other.
///
/// The cascade borrows its sections between `Add` and `Clear`; it neither
/// changes nor reads their coefficients outside `Process`.
/// Thread: one at a time (audio). Real-time safe: yes.
class CBiquadCascade
{
public:
    static constexpr int MaxStages = 8;

    /// The registers the passes run in: the widest the processor offers
    /// (AVX2, four lanes, where it runs it), or the baseline of x86-64 (SSE2,
    /// two lanes). The bits are the same either way.
    enum class ERegisters
    {
        Widest,
        Baseline
    };

    explicit CBiquadCascade(ERegisters registers = ERegisters::Widest) : m_Registers(registers) {}

    /// Appends a stage: `first` filters the first channel, `second` the
    /// second. Returns false, adding nothing, when the cascade holds
    /// `MaxStages` already.
    bool Add(CBiquadSection& first, CBiquadSection& second);
    /// Forgets every stage.
    void Clear() { m_Count = 0; }
    int GetCount() const { return m_Count; }

    /// Filters `count` samples of channel `a` through the first sections and
    /// of channel `b` through the second ones: the first stage reads
    /// in[i × inStride], every stage's output goes on to the next, and the
    /// last one writes out[i × outStride]. A channel's input and output may be
    /// the same buffer with the same stride; the two channels' samples must not
    /// overlap. The stages stay added. Nothing happens for a count of 0 or
    /// less, or without stages.
    void Process(const SFirstChannel& a, const SFirstChannel& b, int count);

private:
    /// Each stage over the whole block in turn, both channels side by side.
    void FilterOneByOne(const SFirstChannel& a, const SFirstChannel& b, int count);

    ERegisters m_Registers;
    CBiquadSection* m_First[MaxStages] = {};
    CBiquadSection* m_Second[MaxStages] = {};
    int m_Count = 0;
};

} // namespace Orvex::Audio::DSP::Algorithm
