#pragma once

#include "Orvex/Audio/DSP/AudioStream.h"
#include "Orvex/Core/Containers/Vector.h"

/// Whole-block operations on vectors of streams. Inputs are read through the
/// read-only samples, outputs written through the writable ones, each stream
/// with its own stride. An input without samples reads as silence; an output
/// without writable samples is left alone.
/// Thread: audio. Real-time safe: yes.
/// Units: counts are samples; gains are linear factors from 0 to 1, steps the
/// gain change per sample.
namespace Orvex::Audio::DSP {

using IConstAudioStreams = Containers::IConstVector<IAudioStream>;
using IAudioStreams = Containers::IVector<IAudioStream>;

/// Copies `count` samples; nothing when input and output are the same samples
/// with the same stride.
void CopyStream(const IAudioStream& input, IAudioStream& output, int count);

/// `CopyStream` for every channel present in both vectors; extra channels of
/// the longer vector are left untouched.
void CopyStreams(const IConstAudioStreams& input, IAudioStreams& output, int count);

/// out = first + (second - first) * g per sample, over the channels present in
/// all three vectors. Every channel starts from `gain`; after each sample g
/// moves by `step` and is kept within [0, 1]. The final g is stored into `gain`
/// (unchanged without channels or samples). Returns true while the stored gain
/// is strictly between 0 and 1: the fade is still running.
bool CrossFadeStreams(const IConstAudioStreams& first, const IConstAudioStreams& second, IAudioStreams& output,
                      int count, float& gain, float step);

/// out = g * in, with g following the same ramp as in `CrossFadeStreams`, over
/// the channels present in both vectors; same result.
bool ApplyGainRamp(const IConstAudioStreams& input, IAudioStreams& output, int count, float& gain, float step);

/// Writes 0 into every sample of every stream that has writable samples.
void ClearStreams(IAudioStreams& streams);

} // namespace Orvex::Audio::DSP
