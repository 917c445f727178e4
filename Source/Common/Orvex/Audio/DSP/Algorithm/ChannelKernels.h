#pragma once

#include "Orvex/Audio/DSP/Algorithm/VectorKernel.h"

namespace Orvex::Audio::DSP::Algorithm {

/// Sample loops over whole channels that the framework's per-sample forms
/// leave to the compiler's scalar code, because their strides are only known
/// at run time: these take contiguous samples and run in vector registers.
/// Each gives the bits of its per-sample form, which the forms below share
/// with the callers' loops for other strides.

/// Mid and side of a left and a right sample for the centre `c`.
/// Thread: any. Real-time safe: yes.
ORVEX_ALWAYS_INLINE void MidSideOf(float left, float right, float c, float& mid, float& side)
{
    const float a = 1.0f - c;
    const float b = c + 1.0f;
    mid = (b * right + a * left) * 0.5f;
    side = (a * right - b * left) * 0.5f;
}

/// Left and right of a mid and a side sample for the centre `c`: the inverse
/// of `MidSideOf`.
/// Thread: any. Real-time safe: yes.
ORVEX_ALWAYS_INLINE void LeftRightOf(float mid, float side, float c, float& left, float& right)
{
    const float a = 1.0f - c;
    const float b = c + 1.0f;
    const float g = 1.0f / (c * c + 1.0f);
    right = (a * side + b * mid) * g;
    left = (a * mid - b * side) * g;
}

/// out[i] = in[i] × `gain`, a product that is zero or subnormal written as 0
/// (`FlushSubnormal`), for `count` contiguous samples. `out` may be `in`;
/// the two must not overlap otherwise.
/// Units: `count` samples. Thread: any. Real-time safe: yes.
void ScaleFlushingSubnormals(const float* in, float* out, float gain, int count);

/// `MidSideOf` of `count` contiguous left and right samples with the centres
/// `centers`, into `mid` and `side`, which overlap none of the inputs.
/// Units: `count` samples. Thread: any. Real-time safe: yes.
void EncodeMidSide(const float* left, const float* right, const float* centers, float* mid, float* side, int count);

/// `LeftRightOf` of `count` contiguous mid samples in `first` and side
/// samples in `second` with the centres `centers`, in place: the left into
/// `first`, the right into `second`. The two channels must not overlap.
/// Units: `count` samples. Thread: any. Real-time safe: yes.
void DecodeMidSideInPlace(float* first, float* second, const float* centers, int count);

} // namespace Orvex::Audio::DSP::Algorithm
