#pragma once

#include "Orvex/Audio/DSP/Algorithm/BiquadCoefficients.h"
#include "Orvex/Audio/DSP/Algorithm/BiquadState.h"
#include "Orvex/Audio/DSP/Algorithm/NonFinite.h"
#include "Orvex/Audio/DSP/Algorithm/Subnormal.h"
#include "Orvex/Audio/DSP/FirstChannel.h"

#include <cfloat>
#include <cmath>

#if defined(__SSE2__)
#include "Orvex/Audio/DSP/Algorithm/BiquadLanes.h"
#endif

namespace Orvex::Audio::DSP::Algorithm {

/// One second-order section in direct form I, computed in double precision over
/// float samples.
///
/// An output whose float exponent field is 0 (zero or subnormal) is written as
/// 0; when the output before it was that small too, the feedback is cleared, so
/// a decaying section reaches exact silence and its state never holds numbers
/// smaller than about the smallest normal float. Inputs are widened to double,
/// where a float subnormal is an ordinary number.
///
/// An input that is infinite or not a number makes the outputs after it
/// non-finite too, and a huge one can drive the sums past the largest float,
/// whose outputs are infinite. The block forms end with an empty delay line
/// then, so the next block starts from rest instead of carrying the fault on.
///
/// Thread: one at a time (audio). Real-time safe: yes.
class CBiquadSection
{
public:
    /// The next output for the input `x`.
    float Process(float x)
    {
        SBiquadState s = m_State;
        const float y = Step(m_Coefficients, s, x);
        m_State = s;
        return y;
    }

    /// Filters `count` samples from in[i × inStride] into out[i × outStride]
    /// (a stride of 0 reads or writes one float throughout). `in` and `out` may
    /// be the same buffer with the same stride. Nothing happens for a count of
    /// 0 or less.
    void Process(const float* in, int inStride, float* out, int outStride, int count)
    {
        const SBiquadCoefficients k = m_Coefficients;
        SBiquadState s = m_State;
        for (int i = 0; i < count; ++i)
            out[i * outStride] = Step(k, s, in[i * inStride]);
        m_State = Finite(s);
    }

    /// As the form above for a ramp: sample i is filtered with the coefficients
    /// `run.Get(i)`, as `SetCoefficients` of them before each sample would; the
    /// section's own coefficients are neither used nor changed. At most
    /// `SBiquadCoefficientsRun::Length` samples are filtered.
    void Process(const float* in, int inStride, float* out, int outStride, int count,
                 const SBiquadCoefficientsRun& run)
    {
        const int length = count < SBiquadCoefficientsRun::Length ? count : SBiquadCoefficientsRun::Length;
        SBiquadState s = m_State;
        for (int i = 0; i < length; ++i)
            out[i * outStride] = Step(run.Get(i), s, in[i * inStride]);
        m_State = Finite(s);
    }

    /// The block form of two sections at once: `first` filters channel `a` and
    /// `second` channel `b`, `count` samples each, with the bits each block
    /// form gives alone. The two recursions run side by side (on SSE2, in the
    /// two lanes of one register), so that the processor waits on both at once.
    /// A channel's input and output may be the same buffer with the same
    /// stride; the two channels' samples must not overlap.
    static void ProcessPair(CBiquadSection& first, const SFirstChannel& a, CBiquadSection& second,
                            const SFirstChannel& b, int count)
    {
        ProcessPairWatching(first, a, second, b, count, BothLanes);
    }

    /// The run form of two sections at once, as `ProcessPair` runs the block
    /// form: sample i of channel `a` is filtered with `runA.Get(i)`, of channel
    /// `b` with `runB.Get(i)`; at most `SBiquadCoefficientsRun::Length`
    /// samples, the sections' own coefficients neither used nor changed.
    static void ProcessPair(CBiquadSection& first, const SFirstChannel& a, const SBiquadCoefficientsRun& runA,
                            CBiquadSection& second, const SFirstChannel& b, const SBiquadCoefficientsRun& runB,
                            int count)
    {
        const int length = count < SBiquadCoefficientsRun::Length ? count : SBiquadCoefficientsRun::Length;
        ProcessPairWith(
            first, a, second, b, length,
            [&runA, &runB](int i) {
                return SCoefficientsPair{runA.Get(i), runB.Get(i)};
            },
            BothLanes);
    }

    const SBiquadCoefficients& GetCoefficients() const { return m_Coefficients; }
    void SetCoefficients(const SBiquadCoefficients& coefficients) { m_Coefficients = coefficients; }

    const SBiquadState& GetState() const { return m_State; }
    /// Empties the delay line; the coefficients stay.
    void ClearState() { m_State = SBiquadState(); }

private:
    // The sum runs in this order so that every build gives the same bits. The
    // previous output enters last: everything else is known before it, so the
    // recursion from one output to the next waits for one multiplication and
    // one addition only.
    static float Step(const SBiquadCoefficients& k, SBiquadState& s, float x)
    {
        const double input = x;
        double acc = s.x2 * k.b2 + s.x1 * k.b1 + input * k.b0 + s.y2 * k.c2 + s.y1 * k.c1;
        const float y = FlushSubnormal(static_cast<float>(acc));
        // Once two outputs in a row are below the smallest normal float the
        // section has decayed and restarts from exact silence. A single small
        // output is only a zero crossing: clearing the feedback there would
        // kick a resonant section and keep it ringing at that level for ever.
        if (y == 0.0f && std::fabs(s.y1) < static_cast<double>(FLT_MIN))
        {
            acc = 0.0;
            s.y1 = 0.0;
        }
        s.x2 = s.x1;
        s.x1 = input;
        s.y2 = s.y1;
        s.y1 = acc;
        return y;
    }

    /// `s`, or an empty delay line when it holds a value beyond the float
    /// range, infinite or not a number.
    static SBiquadState Finite(const SBiquadState& s)
    {
        return FitsAFloat(s.x1) && FitsAFloat(s.x2) && FitsAFloat(s.y1) && FitsAFloat(s.y2) ? s : SBiquadState();
    }

    /// The coefficients of two sections for one sample.
    struct SCoefficientsPair
    {
        SBiquadCoefficients a;
        SBiquadCoefficients b;
    };

    /// The lanes the pair forms watch for decay, bit 0 the first section's and
    /// bit 1 the second's: both, unless a caller knows a section to stay at
    /// rest (see `CBiquadCascade`).
    static constexpr int BothLanes = 3;

    /// The block form of `ProcessPair`, watching only the lanes in `watched`.
    static void ProcessPairWatching(CBiquadSection& first, const SFirstChannel& a, CBiquadSection& second,
                                    const SFirstChannel& b, int count, int watched)
    {
        const SBiquadCoefficients ka = first.m_Coefficients;
        const SBiquadCoefficients kb = second.m_Coefficients;
        ProcessPairWith(
            first, a, second, b, count,
            [&ka, &kb](int) {
                return SCoefficientsPair{ka, kb};
            },
            watched);
    }

    /// The pair forms' loop; `coefficientsAt(i)` gives both sections'
    /// coefficients for sample i.
    template <class CoefficientsAt>
    static void ProcessPairWith(CBiquadSection& first, const SFirstChannel& a, CBiquadSection& second,
                                const SFirstChannel& b, int count, CoefficientsAt coefficientsAt,
                                [[maybe_unused]] int watched)
    {
#if defined(__SSE2__)
        ProcessPairInLanes(first, a, second, b, count, coefficientsAt, watched);
        first.m_State = Finite(first.m_State);
        second.m_State = Finite(second.m_State);
#else
        SBiquadState sa = first.m_State;
        SBiquadState sb = second.m_State;
        for (int i = 0; i < count; ++i)
        {
            const SCoefficientsPair k = coefficientsAt(i);
            a.out[i * a.outStride] = Step(k.a, sa, a.in[i * a.inStride]);
            b.out[i * b.outStride] = Step(k.b, sb, b.in[i * b.inStride]);
        }
        first.m_State = Finite(sa);
        second.m_State = Finite(sb);
#endif
    }

#if defined(__SSE2__)
    /// `Step` of two sections in the lanes of double-precision registers, lane 0
    /// the first section's, with the bits of each alone.
    template <class CoefficientsAt>
    static void ProcessPairInLanes(CBiquadSection& first, const SFirstChannel& a, CBiquadSection& second,
                                   const SFirstChannel& b, int count, CoefficientsAt coefficientsAt, int watched)
    {
        BiquadLanes::SState lanes = BiquadLanes::Load(first.m_State, second.m_State);
        for (int i = 0; i < count; ++i)
        {
            const SCoefficientsPair k = coefficientsAt(i);
            __m128 small = _mm_setzero_ps();
            const __m128 y =
                BiquadLanes::Step(BiquadLanes::Pair(k.a, k.b), lanes,
                                  BiquadLanes::Widen(a.in[i * a.inStride], b.in[i * b.inStride]), small);
            if (BiquadLanes::AnySmall(small, watched))
                BiquadLanes::ClearDecayed(lanes);
            BiquadLanes::StoreOutputs(y, a.out[i * a.outStride], b.out[i * b.outStride]);
        }
        BiquadLanes::Store(lanes, first.m_State, second.m_State);
    }
#endif

    // The cascade runs sections of its own in the same lanes.
    friend class CBiquadCascade;

    SBiquadCoefficients m_Coefficients;
    SBiquadState m_State;
};

} // namespace Orvex::Audio::DSP::Algorithm
