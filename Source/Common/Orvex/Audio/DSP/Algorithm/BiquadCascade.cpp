#include "Orvex/Audio/DSP/Algorithm/BiquadCascade.h"

#include "Orvex/Audio/DSP/Algorithm/VectorKernel.h"

namespace Orvex::Audio::DSP::Algorithm {

namespace {

#if defined(__SSE2__)

/// The cascade of `Stages` stages in the lanes of registers. At step t stage s
/// filters sample t − s, so that the stages of one step wait on nothing of each
/// other: stage s reads the output stage s − 1 made in the step before. Within
/// a step the stages run from the last down, so that each takes its input
/// before the stage ahead of it leaves the next one. The first and last
/// `Stages` − 1 steps, where the pipeline fills and drains, run only the stages
/// that have a sample.
template <int Stages>
class TLanesCascade
{
public:
    ORVEX_ALWAYS_INLINE TLanesCascade(const SBiquadCoefficients* first, const SBiquadCoefficients* second,
                                      const SBiquadState* firstStates, const SBiquadState* secondStates)
    {
        for (int s = 0; s < Stages; ++s)
        {
            m_Coefficients[s] = BiquadLanes::Pair(first[s], second[s]);
            m_States[s] = BiquadLanes::Load(firstStates[s], secondStates[s]);
            m_Inputs[s] = _mm_setzero_pd();
        }
    }

    ORVEX_ALWAYS_INLINE void Run(const SFirstChannel& a, const SFirstChannel& b, int count)
    {
        const int steps = count + Stages - 1;
        int t = 0;
        for (; t < Stages - 1; ++t)
            PartialStep(a, b, t, count);
        for (; t < count; ++t)
        {
            __m128 small = _mm_setzero_ps();
            RunStages<Stages - 1, true>(a, b, t, 0, small);
            if (BiquadLanes::AnySmall(small))
                ClearDecayed();
        }
        for (; t < steps; ++t)
            PartialStep(a, b, t, count);
    }

    /// The delay lines after the steps: lane 0 into `firstStates`, lane 1
    /// into `secondStates`.
    ORVEX_ALWAYS_INLINE void TakeStates(SBiquadState* firstStates, SBiquadState* secondStates) const
    {
        for (int s = 0; s < Stages; ++s)
            BiquadLanes::Store(m_States[s], firstStates[s], secondStates[s]);
    }

private:
    /// Stage s at step t, on sample t − s.
    template <int S>
    ORVEX_ALWAYS_INLINE void Stage(const SFirstChannel& a, const SFirstChannel& b, int t, __m128& small)
    {
        __m128d input;
        if constexpr (S == 0)
            input = BiquadLanes::Widen(a.in[t * a.inStride], b.in[t * b.inStride]);
        else
            input = m_Inputs[S];
        const __m128 y = BiquadLanes::Step(m_Coefficients[S], m_States[S], input, small);
        if constexpr (S + 1 < Stages)
        {
            m_Inputs[S + 1] = _mm_cvtps_pd(y);
        }
        else
        {
            const int i = t - S;
            BiquadLanes::StoreOutputs(y, a.out[i * a.outStride], b.out[i * b.outStride]);
        }
    }

    /// Step t with only the stages that have a sample in it.
    ORVEX_ALWAYS_INLINE void PartialStep(const SFirstChannel& a, const SFirstChannel& b, int t, int count)
    {
        __m128 small = _mm_setzero_ps();
        RunStages<Stages - 1, false>(a, b, t, t - count + 1, small);
        if (BiquadLanes::AnySmall(small))
            ClearDecayed();
    }

    /// Stages S down to 0 of step t: all of them when `All`, else those from
    /// `lowest` to t.
    template <int S, bool All>
    ORVEX_ALWAYS_INLINE void RunStages(const SFirstChannel& a, const SFirstChannel& b, int t, int lowest,
                                       __m128& small)
    {
        if (All || (S >= lowest && S <= t))
            Stage<S>(a, b, t, small);
        if constexpr (S > 0)
            RunStages<S - 1, All>(a, b, t, lowest, small);
    }

    /// `BiquadLanes::ClearDecayed` of every stage: a stage that did not step,
    /// or whose outputs were not small, has nothing to clear.
    ORVEX_ALWAYS_INLINE void ClearDecayed()
    {
        for (int s = 0; s < Stages; ++s)
            BiquadLanes::ClearDecayed(m_States[s]);
    }

    BiquadLanes::SCoefficients m_Coefficients[Stages];
    BiquadLanes::SState m_States[Stages];
    /// m_Inputs[s]: the sample waiting for stage s (s ≥ 1), widened.
    __m128d m_Inputs[Stages];
};

template <int Stages>
ORVEX_ALWAYS_INLINE void FilterInLanes(const SBiquadCoefficients* first, const SBiquadCoefficients* second,
                                       SBiquadState* firstStates, SBiquadState* secondStates, const SFirstChannel& a,
                                       const SFirstChannel& b, int count)
{
    TLanesCascade<Stages> cascade(first, second, firstStates, secondStates);
    cascade.Run(a, b, count);
    cascade.TakeStates(firstStates, secondStates);
}

/// Stages filtered in one pass. With more, their delay lines no longer stay in
/// the sixteen vector registers of x86-64 and every step waits on memory; two
/// already overlap four recursions, and a cascade of more stages runs in
/// several passes over the samples.
constexpr int PassStages = 2;

/// Samples a block needs for the passes to pay: in shorter ones filling and
/// draining the passes and gathering the stages cost more than they save.
constexpr int ShortestPassedBlock = 128;

/// The first `stages` stages (1 or 2) of a cascade: the coefficients and delay
/// lines of the first channel's sections in `first` and `firstStates`, of the
/// second's in `second` and `secondStates`.
ORVEX_VECTOR_KERNEL void FilterInLanes(int stages, const SBiquadCoefficients* first,
                                       const SBiquadCoefficients* second, SBiquadState* firstStates,
                                       SBiquadState* secondStates, const SFirstChannel& a, const SFirstChannel& b,
                                       int count)
{
    if (stages == PassStages)
        FilterInLanes<PassStages>(first, second, firstStates, secondStates, a, b, count);
    else
        FilterInLanes<1>(first, second, firstStates, secondStates, a, b, count);
}

#endif

} // namespace

bool CBiquadCascade::Add(CBiquadSection& first, CBiquadSection& second)
{
    if (m_Count == MaxStages)
        return false;
    m_First[m_Count] = &first;
    m_Second[m_Count] = &second;
    ++m_Count;
    return true;
}

void CBiquadCascade::Process(const SFirstChannel& a, const SFirstChannel& b, int count)
{
    if (count <= 0 || m_Count == 0)
        return;
#if defined(__SSE2__)
    if (count < ShortestPassedBlock)
    {
        FilterOneByOne(a, b, count);
        return;
    }
    SBiquadCoefficients first[MaxStages];
    SBiquadCoefficients second[MaxStages];
    SBiquadState firstStates[MaxStages];
    SBiquadState secondStates[MaxStages];
    for (int s = 0; s < m_Count; ++s)
    {
        first[s] = m_First[s]->m_Coefficients;
        second[s] = m_Second[s]->m_Coefficients;
        firstStates[s] = m_First[s]->m_State;
        secondStates[s] = m_Second[s]->m_State;
    }
    for (int s = 0; s < m_Count; s += PassStages)
    {
        const int stages = m_Count - s < PassStages ? m_Count - s : PassStages;
        FilterInLanes(stages, first + s, second + s, firstStates + s, secondStates + s,
                      s == 0 ? a : SFirstChannel{a.out, a.outStride, a.out, a.outStride},
                      s == 0 ? b : SFirstChannel{b.out, b.outStride, b.out, b.outStride}, count);
    }
    for (int s = 0; s < m_Count; ++s)
    {
        m_First[s]->m_State = CBiquadSection::Finite(firstStates[s]);
        m_Second[s]->m_State = CBiquadSection::Finite(secondStates[s]);
    }
#else
    FilterOneByOne(a, b, count);
#endif
}

void CBiquadCascade::FilterOneByOne(const SFirstChannel& a, const SFirstChannel& b, int count)
{
    for (int s = 0; s < m_Count; ++s)
    {
        const SFirstChannel first = s == 0 ? a : SFirstChannel{a.out, a.outStride, a.out, a.outStride};
        const SFirstChannel second = s == 0 ? b : SFirstChannel{b.out, b.outStride, b.out, b.outStride};
        CBiquadSection::ProcessPair(*m_First[s], first, *m_Second[s], second, count);
    }
}

} // namespace Orvex::Audio::DSP::Algorithm
