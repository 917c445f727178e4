#pragma once

#if defined(__SSE2__)

#include "Orvex/Audio/DSP/Algorithm/BiquadCoefficients.h"
#include "Orvex/Audio/DSP/Algorithm/BiquadState.h"
#include "Orvex/Audio/DSP/Algorithm/VectorKernel.h"

#include <cfloat>
#include <emmintrin.h>

namespace Orvex::Audio::DSP::Algorithm {

/// One step of two second-order sections in the two lanes of double-precision
/// registers, lane 0 the first section's: the operations of one section's
/// step (see `CBiquadSection`) in the same order, so each lane gives the bits
/// that section gives alone. The block kernels that run sections side by side
/// share it.
/// Thread: any. Real-time safe: yes.
namespace BiquadLanes {

/// The delay lines of the two sections.
struct SState
{
    __m128d x1;
    __m128d x2;
    __m128d y1;
    __m128d y2;
};

/// The coefficients of the two sections.
struct SCoefficients
{
    __m128d b0;
    __m128d b1;
    __m128d b2;
    __m128d c1;
    __m128d c2;
};

ORVEX_ALWAYS_INLINE SCoefficients Pair(const SBiquadCoefficients& first, const SBiquadCoefficients& second)
{
    return SCoefficients{_mm_set_pd(second.b0, first.b0), _mm_set_pd(second.b1, first.b1),
                         _mm_set_pd(second.b2, first.b2), _mm_set_pd(second.c1, first.c1),
                         _mm_set_pd(second.c2, first.c2)};
}

/// The delay lines of `first` (lane 0) and `second` (lane 1).
inline SState Load(const SBiquadState& first, const SBiquadState& second)
{
    return SState{_mm_set_pd(second.x1, first.x1), _mm_set_pd(second.x2, first.x2), _mm_set_pd(second.y1, first.y1),
                  _mm_set_pd(second.y2, first.y2)};
}

/// Lane 0 of `lanes` into `first`, lane 1 into `second`.
inline void Store(const SState& lanes, SBiquadState& first, SBiquadState& second)
{
    const auto split = [](__m128d pair, double& low, double& high) {
        _mm_storel_pd(&low, pair);
        _mm_storeh_pd(&high, pair);
    };
    split(lanes.x1, first.x1, second.x1);
    split(lanes.x2, first.x2, second.x2);
    split(lanes.y1, first.y1, second.y1);
    split(lanes.y2, first.y2, second.y2);
}

/// The two input samples, widened.
ORVEX_ALWAYS_INLINE __m128d Widen(float first, float second)
{
    return _mm_cvtps_pd(_mm_setr_ps(first, second, 0.0f, 0.0f));
}

/// The next outputs of both sections for `input`, in lanes 0 and 1 of the
/// result (lanes 2 and 3 are 0), outputs below the smallest normal float
/// written as 0. The clearing of a decayed section's feedback is left to
/// `ClearDecayed`, which must follow before the next step of these sections
/// whenever a lane of `small` was set: the step ORs into lanes 0 and 1 of
/// `small` whether its outputs were below the smallest normal float. Several
/// sections' steps may share one `small` and one test, so that busy signals
/// pay a single branch for them.
ORVEX_ALWAYS_INLINE __m128 Step(const SCoefficients& k, SState& s, __m128d input, __m128& small)
{
    const __m128 magnitude = _mm_castsi128_ps(_mm_set1_epi32(0x7fffffff));
    __m128d acc = _mm_add_pd(_mm_mul_pd(s.x2, k.b2), _mm_mul_pd(s.x1, k.b1));
    acc = _mm_add_pd(acc, _mm_mul_pd(input, k.b0));
    acc = _mm_add_pd(acc, _mm_mul_pd(s.y2, k.c2));
    acc = _mm_add_pd(acc, _mm_mul_pd(s.y1, k.c1));
    const __m128 y = _mm_cvtpd_ps(acc);
    const __m128 tiny = _mm_cmplt_ps(_mm_and_ps(y, magnitude), _mm_set1_ps(FLT_MIN));
    small = _mm_or_ps(small, tiny);
    s.x2 = s.x1;
    s.x1 = input;
    s.y2 = s.y1;
    s.y1 = acc;
    return _mm_andnot_ps(tiny, y);
}

/// Whether a lane of `small` (from `Step`) among those in `watched` (bit 0
/// lane 0, bit 1 lane 1) asks for `ClearDecayed`.
ORVEX_ALWAYS_INLINE bool AnySmall(__m128 small, int watched)
{
    return (_mm_movemask_ps(small) & watched) != 0;
}

/// After a `Step` whose output in a lane was below the smallest normal float
/// while the output before it was too, the section has decayed: that lane's
/// last two outputs become +0, so that it restarts from exact silence. A single
/// small output is only a zero crossing and keeps its feedback.
ORVEX_ALWAYS_INLINE void ClearDecayed(SState& s)
{
    const __m128 magnitude = _mm_castsi128_ps(_mm_set1_epi32(0x7fffffff));
    const __m128d magnitudeWide = _mm_castsi128_pd(_mm_set1_epi64x(0x7fffffffffffffffLL));
    const __m128 tiny = _mm_cmplt_ps(_mm_and_ps(_mm_cvtpd_ps(s.y1), magnitude), _mm_set1_ps(FLT_MIN));
    const __m128d clear = _mm_and_pd(_mm_castps_pd(_mm_unpacklo_ps(tiny, tiny)),
                                     _mm_cmplt_pd(_mm_and_pd(s.y2, magnitudeWide), _mm_set1_pd(FLT_MIN)));
    s.y1 = _mm_andnot_pd(clear, s.y1);
    s.y2 = _mm_andnot_pd(clear, s.y2);
}

/// Lane 0 of the outputs `y` to `first`, lane 1 to `second`.
ORVEX_ALWAYS_INLINE void StoreOutputs(__m128 y, float& first, float& second)
{
    first = _mm_cvtss_f32(y);
    second = _mm_cvtss_f32(_mm_shuffle_ps(y, y, 1));
}

} // namespace BiquadLanes

} // namespace Orvex::Audio::DSP::Algorithm

#endif
