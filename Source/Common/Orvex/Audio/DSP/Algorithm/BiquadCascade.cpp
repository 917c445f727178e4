#include "Orvex/Audio/DSP/Algorithm/BiquadCascade.h"

#include "Orvex/Audio/DSP/Algorithm/VectorKernel.h"

#include <cstdint>
#include <cstring>

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#endif

namespace Orvex::Audio::DSP::Algorithm {

namespace {

/// Whether `stages` delay lines hold nothing but zeros.
bool AtRest(const SBiquadState* states, int stages)
{
    for (int s = 0; s < stages; ++s)
        if (states[s].x1 != 0.0 || states[s].x2 != 0.0 || states[s].y1 != 0.0 || states[s].y2 != 0.0)
            return false;
    return true;
}

/// Whether the `count` samples from `samples` are all zero, of either sign:
/// their bits gathered with OR in a loop without branches, which runs in
/// vector registers.
ORVEX_VECTOR_KERNEL bool HoldsOnlyZeros(const float* samples, int count)
{
    constexpr std::uint32_t Magnitude = 0x7fffffffu;
    std::uint32_t gathered = 0;
    for (int i = 0; i < count; ++i)
    {
        std::uint32_t bits;
        std::memcpy(&bits, samples + i, sizeof bits);
        gathered |= bits;
    }
    return (gathered & Magnitude) == 0;
}

/// Whether the first `count` input samples of `channel` are all zero.
bool ReadsZeros(const SFirstChannel& channel, int count)
{
    if (channel.inStride == 1)
        return HoldsOnlyZeros(channel.in, count);
    for (int i = 0; i < count; ++i)
        if (channel.in[i * channel.inStride] != 0.0f)
            return false;
    return true;
}

/// The lanes to watch for decay (bit 0 channel `a`, bit 1 channel `b`) as
/// `stages` stages run side by side over `count` samples: a channel whose
/// sections are at rest and whose inputs are all zero (the side of mono
/// material, which is exactly zero) stays at rest and writes zeros
/// throughout, with nothing to clear. Each of its steps still
/// reports its zero outputs as small, and the clearing they asked for after
/// every step put its latency into the recursion of the busy channel beside
/// it, which then took twice as long.
int WatchedLanes(const SBiquadState* firstStates, const SBiquadState* secondStates, int stages,
                 const SFirstChannel& a, const SFirstChannel& b, int count)
{
    const bool aRests = AtRest(firstStates, stages) && ReadsZeros(a, count);
    const bool bRests = AtRest(secondStates, stages) && ReadsZeros(b, count);
    return (aRests ? 0 : 1) | (bRests ? 0 : 2);
}

#if defined(__SSE2__)

/// The cascade of `Stages` stages in the lanes of registers. At step t stage s
/// filters sample t − s, so that the stages of one step wait on nothing of each
/// other: stage s reads the output stage s − 1 made in the step before. Within
/// a step the stages run from the last down, so that each takes its input
/// before the stage ahead of it leaves the next one. The first and last
/// `Stages` − 1 steps, where the pipeline fills and drains, run only the stages
/// that have a sample. Only the lanes in `watched` (bit 0 the first
/// channel's, bit 1 the second's) are watched for decay, see `WatchedLanes`.
template <int Stages>
class TLanesCascade
{
public:
    ORVEX_ALWAYS_INLINE TLanesCascade(const SBiquadCoefficients* first, const SBiquadCoefficients* second,
                                      const SBiquadState* firstStates, const SBiquadState* secondStates, int watched)
        : m_Watched(watched)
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
            if (BiquadLanes::AnySmall(small, m_Watched))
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
        if (BiquadLanes::AnySmall(small, m_Watched))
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

    int m_Watched;
    BiquadLanes::SCoefficients m_Coefficients[Stages];
    BiquadLanes::SState m_States[Stages];
    /// m_Inputs[s]: the sample waiting for stage s (s ≥ 1), widened.
    __m128d m_Inputs[Stages];
};

template <int Stages>
ORVEX_ALWAYS_INLINE void FilterInLanes(const SBiquadCoefficients* first, const SBiquadCoefficients* second,
                                       SBiquadState* firstStates, SBiquadState* secondStates, const SFirstChannel& a,
                                       const SFirstChannel& b, int count, int watched)
{
    TLanesCascade<Stages> cascade(first, second, firstStates, secondStates, watched);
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
/// Blocks of 32 samples measured a little faster in passes, of 64 about 6 %.
constexpr int ShortestPassedBlock = 32;

/// The first `stages` stages (1 or 2) of a cascade: the coefficients and delay
/// lines of the first channel's sections in `first` and `firstStates`, of the
/// second's in `second` and `secondStates`; `watched` as `WatchedLanes` gives.
ORVEX_VECTOR_KERNEL void FilterInLanes(int stages, const SBiquadCoefficients* first,
                                       const SBiquadCoefficients* second, SBiquadState* firstStates,
                                       SBiquadState* secondStates, const SFirstChannel& a, const SFirstChannel& b,
                                       int count, int watched)
{
    if (stages == PassStages)
        FilterInLanes<PassStages>(first, second, firstStates, secondStates, a, b, count, watched);
    else
        FilterInLanes<1>(first, second, firstStates, secondStates, a, b, count, watched);
}

#if defined(__x86_64__) && defined(__GNUC__)

#define ORVEX_WIDE_CASCADE 1

/// Whether the processor runs AVX2, read once when the program loads, so
/// that the audio thread never waits on the initialisation of a static.
const bool WideRegistersAvailable = [] {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") != 0;
}();

/// Steps by which the second stage of a wide pass lags the first: the first
/// stage's output needs about this many steps to reach the second stage's
/// lanes, which sit in the same register and would otherwise wait for it.
constexpr int WideLag = 4;
static_assert(ShortestPassedBlock >= 2 * WideLag, "a wide pass fills and drains its lag within the block");

/// Four lanes of a wide pass: the first stage's two channels, then the
/// second stage's.
struct SWideState
{
    __m256d x1;
    __m256d x2;
    __m256d y1;
    __m256d y2;
};

struct SWideCoefficients
{
    __m256d b0;
    __m256d b1;
    __m256d b2;
    __m256d c1;
    __m256d c2;
};

__attribute__((target("avx2"), always_inline)) inline __m256d Join(__m128d low, __m128d high)
{
    return _mm256_insertf128_pd(_mm256_castpd128_pd256(low), high, 1);
}

/// `BiquadLanes::ClearDecayed` of all four lanes.
__attribute__((target("avx2"))) inline void ClearDecayedWide(SWideState& s)
{
    const __m256d magnitude = _mm256_castsi256_pd(_mm256_set1_epi64x(0x7fffffffffffffffLL));
    const __m256d smallest = _mm256_set1_pd(FLT_MIN);
    const __m256d rounded = _mm256_cvtps_pd(_mm256_cvtpd_ps(s.y1));
    const __m256d clear = _mm256_and_pd(_mm256_cmp_pd(_mm256_and_pd(rounded, magnitude), smallest, _CMP_LT_OQ),
                                        _mm256_cmp_pd(_mm256_and_pd(s.y2, magnitude), smallest, _CMP_LT_OQ));
    s.y1 = _mm256_andnot_pd(clear, s.y1);
    s.y2 = _mm256_andnot_pd(clear, s.y2);
}

/// One step of a wide pass: the first stage on sample i, the second on
/// sample i − `WideLag`, whose input `pending` holds in its lanes 0 and 1 (the
/// first stage's outputs of that sample). Leaves the first stage's outputs of
/// sample i in lanes 0 and 1 of `pending`, and writes the second stage's.
__attribute__((target("avx2"), always_inline)) inline void WideStep(const SWideCoefficients& k, SWideState& s,
                                                                    __m128& pending, const SFirstChannel& a,
                                                                    const SFirstChannel& b, int i, int watched)
{
    const __m128 magnitude = _mm_castsi128_ps(_mm_set1_epi32(0x7fffffff));
    const __m128 fresh = _mm_setr_ps(a.in[i * a.inStride], b.in[i * b.inStride], 0.0f, 0.0f);
    const __m256d input = _mm256_cvtps_pd(_mm_movelh_ps(fresh, pending));
    __m256d acc = _mm256_add_pd(_mm256_mul_pd(s.x2, k.b2), _mm256_mul_pd(s.x1, k.b1));
    acc = _mm256_add_pd(acc, _mm256_mul_pd(input, k.b0));
    acc = _mm256_add_pd(acc, _mm256_mul_pd(s.y2, k.c2));
    acc = _mm256_add_pd(acc, _mm256_mul_pd(s.y1, k.c1));
    const __m128 y = _mm256_cvtpd_ps(acc);
    const __m128 tiny = _mm_cmplt_ps(_mm_and_ps(y, magnitude), _mm_set1_ps(FLT_MIN));
    const __m128 flushed = _mm_andnot_ps(tiny, y);
    s.x2 = s.x1;
    s.x1 = input;
    s.y2 = s.y1;
    s.y1 = acc;
    const int lagged = i - WideLag;
    a.out[lagged * a.outStride] = _mm_cvtss_f32(_mm_shuffle_ps(flushed, flushed, 2));
    b.out[lagged * b.outStride] = _mm_cvtss_f32(_mm_shuffle_ps(flushed, flushed, 3));
    pending = flushed;
    if ((_mm_movemask_ps(tiny) & watched) != 0)
        ClearDecayedWide(s);
}

/// Two stages in the four lanes of AVX2 registers, the second stage
/// `WideLag` samples behind the first; `count` is at least 2 × `WideLag`;
/// `watched` as `WatchedLanes` gives.
/// Only the steps where both stages have a sample run wide: the first stage
/// alone fills the lag, its outputs parked in the output samples that the
/// second stage has not written yet, and at the end each stage finishes alone.
__attribute__((target("avx2"))) void FilterTwoStagesWide(const SBiquadCoefficients* first,
                                                         const SBiquadCoefficients* second,
                                                         SBiquadState* firstStates, SBiquadState* secondStates,
                                                         const SFirstChannel& a, const SFirstChannel& b, int count,
                                                         int watched)
{
    FilterInLanes<1>(first, second, firstStates, secondStates, a, b, WideLag, watched);
    __m128 pending[WideLag];
    for (int r = 0; r < WideLag; ++r)
        pending[r] = _mm_setr_ps(a.out[r * a.outStride], b.out[r * b.outStride], 0.0f, 0.0f);

    const BiquadLanes::SCoefficients k0 = BiquadLanes::Pair(first[0], second[0]);
    const BiquadLanes::SCoefficients k1 = BiquadLanes::Pair(first[1], second[1]);
    const SWideCoefficients k{Join(k0.b0, k1.b0), Join(k0.b1, k1.b1), Join(k0.b2, k1.b2), Join(k0.c1, k1.c1),
                              Join(k0.c2, k1.c2)};
    const BiquadLanes::SState s0 = BiquadLanes::Load(firstStates[0], secondStates[0]);
    const BiquadLanes::SState s1 = BiquadLanes::Load(firstStates[1], secondStates[1]);
    SWideState s{Join(s0.x1, s1.x1), Join(s0.x2, s1.x2), Join(s0.y1, s1.y1), Join(s0.y2, s1.y2)};
    // Lanes 0 and 1 are the first stage's, 2 and 3 the second's.
    const int watchedWide = watched | watched << 2;
    int i = WideLag;
    for (; i + WideLag <= count; i += WideLag)
    {
        WideStep(k, s, pending[0], a, b, i, watchedWide);
        WideStep(k, s, pending[1], a, b, i + 1, watchedWide);
        WideStep(k, s, pending[2], a, b, i + 2, watchedWide);
        WideStep(k, s, pending[3], a, b, i + 3, watchedWide);
    }
    for (int r = 0; r < WideLag; ++r)
        BiquadLanes::StoreOutputs(pending[r], a.out[(i - WideLag + r) * a.outStride],
                                  b.out[(i - WideLag + r) * b.outStride]);
    const BiquadLanes::SState ends[] = {{_mm256_castpd256_pd128(s.x1), _mm256_castpd256_pd128(s.x2),
                                         _mm256_castpd256_pd128(s.y1), _mm256_castpd256_pd128(s.y2)},
                                        {_mm256_extractf128_pd(s.x1, 1), _mm256_extractf128_pd(s.x2, 1),
                                         _mm256_extractf128_pd(s.y1, 1), _mm256_extractf128_pd(s.y2, 1)}};
    BiquadLanes::Store(ends[0], firstStates[0], secondStates[0]);
    BiquadLanes::Store(ends[1], firstStates[1], secondStates[1]);

    if (i < count)
        FilterInLanes<1>(first, second, firstStates, secondStates, a.From(i), b.From(i), count - i, watched);
    const int rest = i - WideLag;
    FilterInLanes<1>(first + 1, second + 1, firstStates + 1, secondStates + 1,
                     SFirstChannel{a.out + rest * a.outStride, a.outStride, a.out + rest * a.outStride, a.outStride},
                     SFirstChannel{b.out + rest * b.outStride, b.outStride, b.out + rest * b.outStride, b.outStride},
                     count - rest, watched);
}

#endif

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
    for (int s = 0; s < m_Count; s += PassStages)
    {
        const int stages = m_Count - s < PassStages ? m_Count - s : PassStages;
        // Each pass gathers only its own stages: filling arrays for every stage
        // the cascade may hold cost a short block more than its passes saved.
        SBiquadCoefficients first[PassStages];
        SBiquadCoefficients second[PassStages];
        SBiquadState firstStates[PassStages];
        SBiquadState secondStates[PassStages];
        for (int k = 0; k < stages; ++k)
        {
            first[k] = m_First[s + k]->m_Coefficients;
            second[k] = m_Second[s + k]->m_Coefficients;
            firstStates[k] = m_First[s + k]->m_State;
            secondStates[k] = m_Second[s + k]->m_State;
        }
        const SFirstChannel passA = s == 0 ? a : SFirstChannel{a.out, a.outStride, a.out, a.outStride};
        const SFirstChannel passB = s == 0 ? b : SFirstChannel{b.out, b.outStride, b.out, b.outStride};
        const int watched = WatchedLanes(firstStates, secondStates, stages, passA, passB, count);
#if defined(ORVEX_WIDE_CASCADE)
        if (stages == PassStages && m_Registers == ERegisters::Widest && WideRegistersAvailable)
            FilterTwoStagesWide(first, second, firstStates, secondStates, passA, passB, count, watched);
        else
#endif
            FilterInLanes(stages, first, second, firstStates, secondStates, passA, passB, count, watched);
        for (int k = 0; k < stages; ++k)
        {
            m_First[s + k]->m_State = CBiquadSection::Finite(firstStates[k]);
            m_Second[s + k]->m_State = CBiquadSection::Finite(secondStates[k]);
        }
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
        const int watched = WatchedLanes(&m_First[s]->m_State, &m_Second[s]->m_State, 1, first, second, count);
        CBiquadSection::ProcessPairWatching(*m_First[s], first, *m_Second[s], second, count, watched);
    }
}

} // namespace Orvex::Audio::DSP::Algorithm
