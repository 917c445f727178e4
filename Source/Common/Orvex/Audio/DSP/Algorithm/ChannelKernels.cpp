/*
 * Runs stateless loops over contiguous samples, each index computed independently; a count of 0 or
 * less writes nothing.
 */
#include "Orvex/Audio/DSP/Algorithm/ChannelKernels.h"

#include "Orvex/Audio/DSP/Algorithm/Subnormal.h"

namespace Orvex::Audio::DSP::Algorithm {

ORVEX_CHOOSING_VECTOR_KERNEL void ScaleFlushingSubnormals(const float* in, float* out, float gain, int count)
{
    for (int i = 0; i < count; ++i)
        out[i] = FlushSubnormal(in[i] * gain);
}

ORVEX_VECTOR_KERNEL void EncodeMidSide(const float* left, const float* right, const float* centers, float* mid,
                                       float* side, int count)
{
    for (int i = 0; i < count; ++i)
        MidSideOf(left[i], right[i], centers[i], mid[i], side[i]);
}

ORVEX_VECTOR_KERNEL void DecodeMidSideInPlace(float* first, float* second, const float* centers, int count)
{
    for (int i = 0; i < count; ++i)
    {
        float left;
        float right;
        // Each output mixes both inputs, so both are computed before either is overwritten. With
        // centre 0, mid 0.75 and side -0.25 give left 1 and right 0.5.
        LeftRightOf(first[i], second[i], centers[i], left, right);
        first[i] = left;
        second[i] = right;
    }
}

} // namespace Orvex::Audio::DSP::Algorithm
