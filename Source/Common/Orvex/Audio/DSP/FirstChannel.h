#pragma once

#include "Orvex/Audio/DSP/AudioStream.h"
#include "Orvex/Core/Containers/Vector.h"

namespace Orvex::Audio::DSP {

/// Channel 0 of a filter's input and output streams as plain pointers and
/// strides, for the filters that process one channel: sample i is read at
/// in[i × inStride] and written at out[i × outStride].
/// Thread: audio. Real-time safe: yes.
/// Ownership: the samples stay the streams'.
struct SFirstChannel
{
    const float* in = nullptr;
    int inStride = 0;
    float* out = nullptr;
    int outStride = 0;

    /// Both pointers null when either vector has no channel; one of them null
    /// when its stream has no samples (or, for the output, none to write).
    static SFirstChannel Of(const Containers::IConstVector<IAudioStream>& inputs,
                            Containers::IVector<IAudioStream>& outputs)
    {
        SFirstChannel channel;
        if (inputs.GetCount() < 1 || outputs.GetCount() < 1)
            return channel;
        const IAudioStream& input = inputs.Get(0);
        IAudioStream& output = outputs.Get(0);
        channel.in = input.GetSamples();
        channel.inStride = input.GetStride();
        channel.out = output.GetSamples();
        channel.outStride = output.GetStride();
        return channel;
    }

    bool IsValid() const { return in != nullptr && out != nullptr; }

    /// The same channel from sample `first` on.
    SFirstChannel From(int first) const
    {
        return SFirstChannel{in + first * inStride, inStride, out + first * outStride, outStride};
    }
};

} // namespace Orvex::Audio::DSP
