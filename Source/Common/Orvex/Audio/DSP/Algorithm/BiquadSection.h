#pragma once

#include "Orvex/Audio/DSP/Algorithm/BiquadCoefficients.h"
#include "Orvex/Audio/DSP/Algorithm/NonFinite.h"
#include "Orvex/Audio/DSP/Algorithm/Subnormal.h"
#include "Orvex/Audio/DSP/FirstChannel.h"

#include <cfloat>
#include <cmath>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace Orvex::Audio::DSP::Algorithm {

/// The delay line of a second-order section: the two previous input samples and
/// the two previous outputs, kept unrounded.
struct SBiquadState
{
    double x1 = 0.0;
    double x2 = 0.0;
    double y1 = 0.0;
    double y2 = 0.0;
};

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
        const SBiquadCoefficients ka = first.m_Coefficients;
        const SBiquadCoefficients kb = second.m_Coefficients;
        ProcessPairWith(first, a, second, b, count, [&ka, &kb](int) { return SCoefficientsPair{ka, kb}; });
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
        ProcessPairWith(first, a, second, b, length, [&runA, &runB](int i) {
            return SCoefficientsPair{runA.Get(i), runB.Get(i)};
        });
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

    /// The pair forms' loop; `coefficientsAt(i)` gives both sections'
    /// coefficients for sample i.
    template <class CoefficientsAt>
    static void ProcessPairWith(CBiquadSection& first, const SFirstChannel& a, CBiquadSection& second,
                                const SFirstChannel& b, int count, CoefficientsAt coefficientsAt)
    {
#if defined(__SSE2__)
        ProcessPairInLanes(first, a, second, b, count, coefficientsAt);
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
    /// the first section's: the same operations in the same order, so the same
    /// bits. The rare clearing of a decayed section is a branch rather than a
    /// mask, so that the recursion does not wait for the test. A lane in exact
    /// silence (sum and last output both +0) has nothing to clear and skips
    /// the clearing: on a silent channel, such as the side of mono material,
    /// it would otherwise run every sample and put the test on the other
    /// lane's recursion. The check for that runs only once a lane is small,
    /// so that busy channels do not pay for it.
    template <class CoefficientsAt>
    static void ProcessPairInLanes(CBiquadSection& first, const SFirstChannel& a, CBiquadSection& second,
                                   const SFirstChannel& b, int count, CoefficientsAt coefficientsAt)
    {
        __m128d x1 = _mm_set_pd(second.m_State.x1, first.m_State.x1);
        __m128d x2 = _mm_set_pd(second.m_State.x2, first.m_State.x2);
        __m128d y1 = _mm_set_pd(second.m_State.y1, first.m_State.y1);
        __m128d y2 = _mm_set_pd(second.m_State.y2, first.m_State.y2);
        const __m128 magnitude = _mm_castsi128_ps(_mm_set1_epi32(0x7fffffff));
        const __m128d magnitudeWide = _mm_castsi128_pd(_mm_set1_epi64x(0x7fffffffffffffffLL));
        const __m128 smallest = _mm_set1_ps(FLT_MIN);
        const __m128d smallestWide = _mm_set1_pd(FLT_MIN);
        const __m128 zero = _mm_setzero_ps();
        for (int i = 0; i < count; ++i)
        {
            const SCoefficientsPair k = coefficientsAt(i);
            const __m128d input = _mm_cvtps_pd(_mm_setr_ps(a.in[i * a.inStride], b.in[i * b.inStride], 0.0f, 0.0f));
            __m128d acc =
                _mm_add_pd(_mm_mul_pd(x2, _mm_set_pd(k.b.b2, k.a.b2)), _mm_mul_pd(x1, _mm_set_pd(k.b.b1, k.a.b1)));
            acc = _mm_add_pd(acc, _mm_mul_pd(input, _mm_set_pd(k.b.b0, k.a.b0)));
            acc = _mm_add_pd(acc, _mm_mul_pd(y2, _mm_set_pd(k.b.c2, k.a.c2)));
            acc = _mm_add_pd(acc, _mm_mul_pd(y1, _mm_set_pd(k.b.c1, k.a.c1)));
            __m128 y = _mm_cvtpd_ps(acc);
            y = _mm_andnot_ps(_mm_cmplt_ps(_mm_and_ps(y, magnitude), smallest), y);
            const __m128 silent = _mm_cmpeq_ps(y, zero);
            const __m128d clear = _mm_and_pd(_mm_castps_pd(_mm_unpacklo_ps(silent, silent)),
                                             _mm_cmplt_pd(_mm_and_pd(y1, magnitudeWide), smallestWide));
            if (_mm_movemask_pd(clear) != 0 && HoldsAnyBit(_mm_and_pd(clear, _mm_or_pd(acc, y1))))
            {
                acc = _mm_andnot_pd(clear, acc);
                y1 = _mm_andnot_pd(clear, y1);
            }
            x2 = x1;
            x1 = input;
            y2 = y1;
            y1 = acc;
            a.out[i * a.outStride] = _mm_cvtss_f32(y);
            b.out[i * b.outStride] = _mm_cvtss_f32(_mm_shuffle_ps(y, y, 1));
        }
        StoreLanes(x1, first.m_State.x1, second.m_State.x1);
        StoreLanes(x2, first.m_State.x2, second.m_State.x2);
        StoreLanes(y1, first.m_State.y1, second.m_State.y1);
        StoreLanes(y2, first.m_State.y2, second.m_State.y2);
    }

    /// Whether any of the 128 bits is set.
    static bool HoldsAnyBit(__m128d lanes)
    {
        const __m128i zero = _mm_cmpeq_epi8(_mm_castpd_si128(lanes), _mm_setzero_si128());
        return _mm_movemask_epi8(zero) != 0xffff;
    }

    static void StoreLanes(__m128d lanes, double& low, double& high)
    {
        _mm_storel_pd(&low, lanes);
        _mm_storeh_pd(&high, lanes);
    }
#endif

    SBiquadCoefficients m_Coefficients;
    SBiquadState m_State;
};

} // namespace Orvex::Audio::DSP::Algorithm
