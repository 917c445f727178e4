#pragma once

#include <string>

namespace ZQHost {

// Measures of the audio a render call wrote, for the validation's checks.
// Thread: any. Units: frames; sample values at full scale 1.
// Ownership: the buffers stay the caller's.

/// "" when every sample of the first `frames` frames of the `channelCount`
/// buffers is finite and not subnormal; else which one is not, and what it is.
std::string FindAbnormalSample(const float* const* channels, int channelCount, long frames);

/// The largest difference between two neighbouring samples of `samples`
/// (`count` of them) from sample `first` on.
double GetLargestStep(const float* samples, long count, long first);

/// The index of the sample of largest magnitude among `count`; -1 for none.
long FindPeak(const float* samples, long count);

} // namespace ZQHost
