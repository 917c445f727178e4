#include "Orvex/Audio/DSP/Algorithm/ChannelKernels.h"
#include "Orvex/Audio/DSP/Algorithm/Subnormal.h"

#include "Support/GuardedBuffer.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cstring>
#include <limits>

namespace Orvex::Audio::DSP::Algorithm {
// A namespace of its own: the test files of a folder are compiled together.
namespace ChannelKernelsTesting {
namespace {

using Tests::CGuardedBuffer;

/// Samples of every kind a block may carry: tiny ones whose products fall
/// below the normal range, signed zeros, a value that is not a number and an
/// infinity, each lane of a vector loop meeting them at some length.
float SampleAt(int i)
{
    const float kinds[] = {0.25f, -0.5f, -0.0f, 3e-38f, -0.75f, 0.125f, FLT_TRUE_MIN, 0.0625f, -FLT_MIN};
    if (i % 97 == 41)
        return std::numeric_limits<float>::quiet_NaN();
    if (i % 211 == 17)
        return -std::numeric_limits<float>::infinity();
    return kinds[i % 9] * (1.0f + static_cast<float>(i % 13) * 0.01f);
}

/// A centre that sweeps the whole range, as a ramp does.
float CenterAt(int i)
{
    return -1.0f + static_cast<float>(i % 401) * 0.005f;
}

bool SameBits(float a, float b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

/// The gain kernel against its per-sample form over every block length up to
/// 511, into another buffer and in place, with gains that leave subnormal
/// products to flush: the same bits, nothing written around the samples.
TEST(ChannelKernelsTests, ScalingMatchesThePerSampleForm)
{
    for (const float gain : {1.0f, 0.5f, -3.25f, 1e-3f})
        for (const bool inPlace : {false, true})
            for (int count = 0; count < 512; ++count)
            {
                CGuardedBuffer in(count, 1);
                CGuardedBuffer out(count, 1);
                for (int i = 0; i < count; ++i)
                    in.Samples()[i] = SampleAt(i + count);
                float* destination = inPlace ? in.Samples() : out.Samples();
                ScaleFlushingSubnormals(in.Samples(), destination, gain, count);
                for (int i = 0; i < count; ++i)
                    ASSERT_TRUE(SameBits(FlushSubnormal(SampleAt(i + count) * gain), destination[i]))
                        << "gain " << gain << ", length " << count << ", sample " << i;
                ASSERT_TRUE(in.GuardsIntact(count, 1)) << "length " << count;
                ASSERT_TRUE(out.GuardsIntact(inPlace ? 0 : count, 1)) << "length " << count;
            }
}

/// The mid/side kernels against their per-sample forms over every block
/// length up to 511, the centre moving from sample to sample: the encoding
/// into other buffers, the decoding in place, the same bits, nothing written
/// around the samples.
TEST(ChannelKernelsTests, MidSideMatchesThePerSampleForms)
{
    for (int count = 0; count < 512; ++count)
    {
        CGuardedBuffer left(count, 1);
        CGuardedBuffer right(count, 1);
        CGuardedBuffer mid(count, 1);
        CGuardedBuffer side(count, 1);
        CGuardedBuffer centers(count, 1);
        for (int i = 0; i < count; ++i)
        {
            left.Samples()[i] = SampleAt(i);
            right.Samples()[i] = SampleAt(3 * i + count);
            centers.Samples()[i] = CenterAt(i + count);
        }
        EncodeMidSide(left.Samples(), right.Samples(), centers.Samples(), mid.Samples(), side.Samples(), count);
        for (int i = 0; i < count; ++i)
        {
            float expectedMid;
            float expectedSide;
            MidSideOf(left.Samples()[i], right.Samples()[i], centers.Samples()[i], expectedMid, expectedSide);
            ASSERT_TRUE(SameBits(expectedMid, mid.Samples()[i])) << "length " << count << ", sample " << i;
            ASSERT_TRUE(SameBits(expectedSide, side.Samples()[i])) << "length " << count << ", sample " << i;
        }

        DecodeMidSideInPlace(left.Samples(), right.Samples(), centers.Samples(), count);
        for (int i = 0; i < count; ++i)
        {
            float expectedLeft;
            float expectedRight;
            LeftRightOf(SampleAt(i), SampleAt(3 * i + count), centers.Samples()[i], expectedLeft, expectedRight);
            ASSERT_TRUE(SameBits(expectedLeft, left.Samples()[i])) << "length " << count << ", sample " << i;
            ASSERT_TRUE(SameBits(expectedRight, right.Samples()[i])) << "length " << count << ", sample " << i;
        }
        for (CGuardedBuffer* buffer : {&left, &right, &mid, &side, &centers})
            ASSERT_TRUE(buffer->GuardsIntact(count, 1)) << "length " << count;
    }
}

} // namespace
} // namespace ChannelKernelsTesting
} // namespace Orvex::Audio::DSP::Algorithm
