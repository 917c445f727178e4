#pragma once

#include "Orvex/Audio/DSP/AudioStream.h"

#include <memory>

namespace Orvex::Audio::DSP {

/// The input channels of a block as a filter may read them: a sample that is
/// infinite or not a number (another plug-in's fault, or a damaged file) is
/// silence, so that it never reaches a filter's state, where it would stay and
/// poison every later sample. A channel without such a sample is read where it
/// is; a channel with one is read from a copy of it with those samples 0.
///
/// Thread: `Prepare` when the host sets up, `Read` on the audio thread.
/// Real-time safe: `Read` yes for blocks no longer than the prepared length;
/// a longer block with such a sample grows its copy once.
/// Ownership: the copies are this object's; the channels read are the caller's.
/// Units: lengths in samples.
class CFiniteInputs
{
public:
    /// Room for copies of `channels` channels of `length` samples each.
    /// Real-time safe: no (allocates).
    void Prepare(int channels, int length);

    /// Channel `channel` (0 up to the prepared count), `count` samples from
    /// `samples` with stride 1, as the filter reads it: `samples` itself, or
    /// the channel's copy with every non-finite sample 0, valid until the next
    /// `Read` of that channel. Null `samples`, or a channel outside the
    /// prepared count, come back as they are.
    float* Read(int channel, float* samples, int count);

private:
    std::unique_ptr<CDynamicAudioStream[]> m_Copies;
    int m_Channels = 0;
};

} // namespace Orvex::Audio::DSP
