/*
 * Copies, crossfades, scales and clears blocks of samples channel by channel. Inputs go through a
 * read view that turns a missing buffer into a repeated zero, so the sample loops need no null
 * test. The crossfade and the gain ramp share one loop template and differ only in the mixing
 * function they hand it. The caller holds the gain between calls, so a fade carries on where the
 * previous block stopped.
 */
#include "Orvex/Audio/DSP/AudioStreamFunctions.h"

#include <algorithm>

namespace Orvex::Audio::DSP {

namespace {

/// The read side of one stream: its samples, or one shared zero with stride 0
/// when it has none.
struct CReadView
{
    explicit CReadView(const IAudioStream& stream) : samples(stream.GetSamples()), stride(stream.GetStride())
    {
        if (samples == nullptr)
        {
            samples = &Zero;
            stride = 0;
        }
    }

    float operator[](int i) const { return samples[i * stride]; }

    // Static, so the pointer to it stays valid when a view is captured or copied into a mixing
    // lambda.
    static constexpr float Zero = 0.0f;
    const float* samples;
    int stride;
};

/// The ramp's next gain: one step on, kept within [0, 1] (a NaN stays NaN).
inline float AdvanceGain(float gain, float step)
{
    // With gain 0.9 and step 0.25 the sum 1.15 becomes 1; with gain 0.1 and step -0.25 the sum
    // -0.15 becomes 0.
    const float next = gain + step;
    const float clipped = next > 1.0f ? 1.0f : next;
    return clipped < 0.0f ? 0.0f : clipped;
}

/// Where `count` samples starting at `gain` leave the ramp.
float AdvanceGain(float gain, float step, int count)
{
    // Steps sample by sample instead of adding count * step, so rounding and clamping follow the
    // same path as the loop that writes samples.
    for (int i = 0; i < count; ++i)
        gain = AdvanceGain(gain, step);
    return gain;
}

inline bool IsFading(float gain)
{
    return gain > 0.0f && gain < 1.0f;
}

inline int Smaller(int a, int b)
{
    return a < b ? a : b;
}

/// Writes `count` samples of every output channel below `channels` as
/// mixOf(channel)(i, g), g running the ramp from `gain`; stores the ramp's end
/// into `gain` and tells whether it is still between its ends.
template <class MixOf>
bool RunGainRamp(int channels, IAudioStreams& output, int count, float& gain, float step, MixOf mixOf)
{
    if (channels <= 0 || count <= 0)
        return IsFading(gain);
    float end = gain;
    bool ran = false;
    for (int c = 0; c < channels; ++c)
    {
        IAudioStream& stream = output.Get(c);
        float* out = stream.GetSamples();
        if (out == nullptr)
            continue;
        const int outStride = stream.GetStride();
        const auto mix = mixOf(c);
        float g = gain;
        for (int i = 0; i < count; ++i)
        {
            // The sample is mixed before the gain moves: from gain 0 with step 0.25, four samples
            // use 0, 0.25, 0.5 and 0.75, then 1 is stored and the fade reports its end.
            out[i * outStride] = mix(i, g);
            g = AdvanceGain(g, step);
        }
        end = g;
        ran = true;
    }
    // Without a writable channel the ramp still advances, so the fade ends after the same number
    // of samples.
    gain = ran ? end : AdvanceGain(gain, step, count);
    return IsFading(gain);
}

} // namespace

void CopyStream(const IAudioStream& input, IAudioStream& output, int count)
{
    float* out = output.GetSamples();
    if (out == nullptr)
        return;
    const int outStride = output.GetStride();
    const CReadView in(input);
    if (in.samples == out && in.stride == outStride)
        return;
    for (int i = 0; i < count; ++i)
        out[i * outStride] = in[i];
}

void CopyStreams(const IConstAudioStreams& input, IAudioStreams& output, int count)
{
    const int channels = Smaller(input.GetCount(), output.GetCount());
    for (int c = 0; c < channels; ++c)
        CopyStream(input.Get(c), output.Get(c), count);
}

bool CrossFadeStreams(const IConstAudioStreams& first, const IConstAudioStreams& second, IAudioStreams& output,
                      int count, float& gain, float step)
{
    const int channels = Smaller(Smaller(first.GetCount(), second.GetCount()), output.GetCount());
    // The outer lambda runs once per written channel and builds the views before the sample loop;
    // the inner one holds them by value.
    return RunGainRamp(channels, output, count, gain, step, [&](int channel) {
        return [dry = CReadView(first.Get(channel)), wet = CReadView(second.Get(channel))](int i, float g) {
            const float a = dry[i];
            // With dry 0.2, wet 0.6 and g 0.25 this gives 0.3. Both inputs are read before the
            // output is written, so the output may share an input's samples at the same stride.
            return a + (wet[i] - a) * g;
        };
    });
}

bool ApplyGainRamp(const IConstAudioStreams& input, IAudioStreams& output, int count, float& gain, float step)
{
    const int channels = Smaller(input.GetCount(), output.GetCount());
    return RunGainRamp(channels, output, count, gain, step, [&](int channel) {
        return [in = CReadView(input.Get(channel))](int i, float g) { return g * in[i]; };
    });
}

void ClearStreams(IAudioStreams& streams)
{
    const int channels = streams.GetCount();
    for (int c = 0; c < channels; ++c)
    {
        IAudioStream& stream = streams.Get(c);
        float* out = stream.GetSamples();
        if (out == nullptr)
            continue;
        // The length is the stream's own, as no count is passed in.
        const int count = stream.GetSampleCount();
        const int stride = stream.GetStride();
        if (stride == 1)
        {
            std::fill_n(out, count, 0.0f);
            continue;
        }
        for (int i = 0; i < count; ++i)
            out[i * stride] = 0.0f;
    }
}

} // namespace Orvex::Audio::DSP
