#include "Orvex/Audio/DSP/AudioStream.h"
#include "Orvex/Audio/DSP/AudioStreamFunctions.h"
#include "Orvex/Audio/DSP/AudioStreams.h"

#include "Support/AllocationCounter.h"
#include "Support/DSP/StreamBuffers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

using namespace Orvex::Audio::DSP;
using Orvex::Tests::CNoAllocationScope;
using Orvex::Tests::CStreamBuffers;

namespace {

/// A stream that tells when it is destroyed.
class CWatchedStream : public CDynamicAudioStream
{
public:
    explicit CWatchedStream(int& destroyed) : m_Destroyed(destroyed) { GetVector().SetSize(16, false); }
    ~CWatchedStream() override { ++m_Destroyed; }

private:
    int& m_Destroyed;
};

} // namespace

TEST(AudioStreamTests, SampleCountFollowsSizeAndStride)
{
    float buffer[10] = {4, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    struct Case
    {
        int stride;
        int count;
        float second;
    };
    for (const Case& c : {Case{1, 10, 1.0f}, Case{2, 5, 2.0f}, Case{0, 10, 4.0f}})
    {
        const CAudioStream stream(buffer, 10, c.stride);
        EXPECT_EQ(stream.GetSampleCount(), c.count) << "stride " << c.stride;
        EXPECT_EQ(stream.GetSamples()[1 * stream.GetStride()], c.second) << "stride " << c.stride;
    }
    const CAudioStream shifted(buffer, 4, 1, 6);
    EXPECT_EQ(shifted.GetSamples()[0], 6.0f);
}

TEST(AudioStreamTests, OwningStreamFreesItsBufferAlsoWhenPointedElsewhere)
{
    float host[4] = {};
    CAudioStream stream(new float[8], 8, 1, 0, true);
    stream.SetBuffer(host, 4, 1);
    EXPECT_EQ(stream.GetSamples(), host);
    EXPECT_EQ(stream.GetSampleCount(), 4);
}

TEST(AudioStreamTests, DynamicStreamAssignmentTakesCountAndSamples)
{
    CDynamicAudioStream source;
    source.GetVector().SetSize(3, false);
    for (int i = 0; i < 3; ++i)
        source.GetSamples()[i] = static_cast<float>(i + 1);
    CDynamicAudioStream target;
    target.GetVector().SetSize(10, false);
    target = source;
    ASSERT_EQ(target.GetSampleCount(), 3);
    EXPECT_EQ(target.GetStride(), 1);
    EXPECT_EQ(target.GetSamples()[2], 3.0f);
    target = CDynamicAudioStream();
    EXPECT_EQ(target.GetSampleCount(), 0);
}

TEST(AudioStreamTests, EmptyStreamsAreOneSilentReadOnlyChannel)
{
    CEmptyStreams streams(3, 64);
    ASSERT_EQ(streams.GetCount(), 3);
    const IAudioStream& first = streams.Get(0);
    EXPECT_EQ(&streams.Get(2), &first);
    EXPECT_EQ(first.GetSampleCount(), 64);
    EXPECT_EQ(first.GetStride(), 0);
    EXPECT_EQ(first.GetSamples()[0], 0.0f);
    EXPECT_EQ(streams.Get(1).GetSamples(), nullptr) << "the writable samples";
}

TEST(AudioStreamTests, StreamVectorsCountWhatTheyWrap)
{
    EXPECT_EQ(CAudioStreams(2, nullptr, false).GetCount(), 0);
    EXPECT_EQ(CAudioStreamToStreams(nullptr, true).GetCount(), 0);

    CDynamicAudioStream stream;
    const CAudioStreamToStreams one(&stream, false);
    ASSERT_EQ(one.GetCount(), 1);
    EXPECT_EQ(&one.Get(0), &stream);
}

TEST(AudioStreamTests, OwningVectorsReleaseTheirStreamsAsWhatTheyAre)
{
    int destroyed = 0;
    {
        CWatchedStream borrowed(destroyed);
        const CAudioStreamToStreams view(&borrowed, false);
    }
    EXPECT_EQ(destroyed, 1) << "only by its own scope";
    {
        const CAudioStreamToStreams owner(new CWatchedStream(destroyed), true);
    }
    EXPECT_EQ(destroyed, 2) << "deleted through the stream interface";
    {
        const CAudioStreams owner(2, new CAudioStream[2], true);
    }
}

TEST(AudioStreamTests, CopyStreamGuardsMissingBuffersAndInPlaceCopies)
{
    float out[3] = {5, 5, 5};
    CAudioStream output(out, 3, 1);
    CopyStream(CAudioStream(), output, 3);
    EXPECT_EQ(std::vector<float>(out, out + 3), std::vector<float>(3, 0.0f)) << "no samples read as zeros";

    float in[3] = {1, 2, 3};
    CEmptyStream readOnly(3);
    CopyStream(CAudioStream(in, 3, 1), readOnly, 3);
    CAudioStream unset;
    CopyStream(CAudioStream(in, 3, 1), unset, 3);

    CAudioStream same(in, 3, 1);
    CopyStream(same, same, 3);
    EXPECT_EQ(in[2], 3.0f);

    float interleaved[6] = {9, 9, 9, 9, 9, 9};
    CAudioStream odd(interleaved, 6, 2);
    CopyStream(CAudioStream(in, 3, 1), odd, 3);
    EXPECT_EQ(std::vector<float>(interleaved, interleaved + 6), (std::vector<float>{1, 9, 2, 9, 3, 9}));
}

TEST(AudioStreamTests, CopyStreamsCopiesTheChannelsBothHave)
{
    CStreamBuffers input(2, 4, 1.0f);
    input.Fill(1.0f);
    CStreamBuffers output(1, 4, 0.0f);
    CopyStreams(input.Streams(), output.Streams(), 4);
    EXPECT_EQ(output.Channel(0), std::vector<float>(4, 1.0f));

    CStreamBuffers wide(3, 4, 7.0f);
    CopyStreams(output.Streams(), wide.Streams(), 4);
    EXPECT_EQ(wide.Channel(0), std::vector<float>(4, 1.0f));
    EXPECT_EQ(wide.Channel(2), std::vector<float>(4, 7.0f)) << "extra channels are left alone";
}

namespace {

using RampFunction = bool (*)(float& gain, float step, int count, std::vector<float>& used);

/// The gains a crossfade from 0 to 1 uses per sample (out = 0 + (1 - 0) * g).
bool CrossFadeGains(float& gain, float step, int count, std::vector<float>& used)
{
    CStreamBuffers first(2, count, 0.0f);
    CStreamBuffers second(2, count, 1.0f);
    CStreamBuffers output(2, count, -1.0f);
    const bool running = CrossFadeStreams(first.Streams(), second.Streams(), output.Streams(), count, gain, step);
    used = output.Channel(1);
    if (!std::isnan(gain))
    {
        EXPECT_EQ(output.Channel(0), used) << "every channel runs the same ramp";
    }
    return running;
}

/// The gains a gain ramp applies per sample (out = g * 1).
bool GainRampGains(float& gain, float step, int count, std::vector<float>& used)
{
    CStreamBuffers input(2, count, 1.0f);
    CStreamBuffers output(2, count, -1.0f);
    const bool running = ApplyGainRamp(input.Streams(), output.Streams(), count, gain, step);
    used = output.Channel(1);
    if (!std::isnan(gain))
    {
        EXPECT_EQ(output.Channel(0), used) << "every channel runs the same ramp";
    }
    return running;
}

} // namespace

TEST(AudioStreamTests, RampsApplyTheGainFirstAndClampAfterEachSample)
{
    struct Case
    {
        float gain;
        float step;
        int count;
        std::vector<float> used;
        float end;
        bool running;
    };
    // The first sample uses the stored gain; g moves by step after each sample
    // and is clamped to [0, 1]; the result says whether the end gain is strictly
    // inside (0, 1).
    const Case cases[] = {
        {0.5f, 0.0f, 4, {0.5f, 0.5f, 0.5f, 0.5f}, 0.5f, true},
        {0.5f, 0.25f, 4, {0.5f, 0.75f, 1.0f, 1.0f}, 1.0f, false},
        {0.3f, -1.0f, 2, {0.3f, 0.0f}, 0.0f, false},
        {0.5f, 0.25f, 0, {}, 0.5f, true},
        {1.0f, -0.25f, 0, {}, 1.0f, false},
        {0.0f, 0.25f, 0, {}, 0.0f, false},
    };
    for (RampFunction ramp : {&CrossFadeGains, &GainRampGains})
    {
        for (const Case& c : cases)
        {
            float gain = c.gain;
            std::vector<float> used;
            EXPECT_EQ(ramp(gain, c.step, c.count, used), c.running) << "from " << c.gain << " by " << c.step;
            EXPECT_EQ(used, c.used) << "from " << c.gain << " by " << c.step;
            EXPECT_EQ(gain, c.end) << "from " << c.gain << " by " << c.step;
        }
        float nan = std::numeric_limits<float>::quiet_NaN();
        std::vector<float> used;
        EXPECT_FALSE(ramp(nan, 0.1f, 2, used));
    }
}

TEST(AudioStreamTests, BlockFunctionsWriteOnlyTheirSamplesWithTheirStride)
{
    // Output samples sit at even indexes of a buffer of guard values, so a write
    // beyond the count or between the samples shows.
    constexpr float Guard = 1234.0f;
    for (int count = 0; count < 64; ++count)
    {
        std::vector<float> in(static_cast<size_t>(count) + 1, 0.5f);
        CAudioStream inStream(in.data(), count, 1);
        const CAudioStreamToStreams inputs(&inStream, false);
        std::vector<float> out(static_cast<size_t>(2 * count + 4), Guard);
        CAudioStream outStream(out.data(), 2 * count, 2);
        CAudioStreamToStreams outputs(&outStream, false);

        float gain = 1.0f;
        ApplyGainRamp(inputs, outputs, count, gain, 0.0f);
        for (int i = 0; i < count; ++i)
            ASSERT_EQ(out[2 * i], 0.5f) << "count " << count;
        CrossFadeStreams(inputs, inputs, outputs, count, gain, 0.0f);
        CopyStreams(inputs, outputs, count);
        ClearStreams(outputs);
        for (int i = 0; i < count; ++i)
            ASSERT_EQ(out[2 * i], 0.0f) << "count " << count;
        for (size_t i = 0; i < out.size(); ++i)
        {
            if (i % 2 == 1 || i >= static_cast<size_t>(2 * count))
            {
                ASSERT_EQ(out[i], Guard) << "count " << count << " index " << i;
            }
        }
    }
}

TEST(AudioStreamTests, ClearingSkipsStreamsThatCannotBeWritten)
{
    CEmptyStreams silent(2, 16);
    ClearStreams(silent);
    CAudioStream unset(nullptr, 16, 1);
    CAudioStreamToStreams missing(&unset, false);
    ClearStreams(missing);

    float out[8] = {1, 1, 1, 1, 1, 1, 1, 1};
    CAudioStream stream(out, 8, 1);
    CAudioStreamToStreams present(&stream, false);
    ClearStreams(present);
    EXPECT_EQ(std::vector<float>(out, out + 8), std::vector<float>(8, 0.0f));
}

TEST(AudioStreamTests, BlockFunctionsAllocateNothing)
{
    CStreamBuffers input(2, 512, 0.25f);
    CStreamBuffers output(2, 512);
    const CEmptyStreams silence(2, 512);
    float gain = 0.0f;
    CNoAllocationScope scope("stream functions");
    CopyStreams(input.Streams(), output.Streams(), 512);
    CrossFadeStreams(silence, input.Streams(), output.Streams(), 512, gain, 0.001f);
    ApplyGainRamp(input.Streams(), output.Streams(), 512, gain, -0.001f);
    ClearStreams(output.Streams());
}
