#pragma once

namespace Orvex::Audio::DSP::Algorithm {

/// Block loops around the envelope followers' recursions: the work of a
/// limiter or a meter that does not depend on the envelope of the previous
/// sample, run over a whole block in vector registers, so that the recursion
/// loop itself holds nothing else.

/// Writes the magnitudes |x| of the `count` samples from `in`, `stride`
/// floats apart, to `magnitudes` (contiguous), and returns whether any of
/// them exceeds full scale (1.0).
/// Units: `count` samples. Thread: any. Real-time safe: yes.
bool GatherMagnitudes(const float* in, int stride, float* magnitudes, int count);

/// What `start` becomes when, for each of the `count` values in turn, it takes
/// the value that is greater than it: the largest of `start` and the values,
/// values that are not a number passed over, and `start` itself when it is
/// not a number.
/// Units: `count` values. Thread: any. Real-time safe: yes.
float GetLargest(const float* values, int count, float start);

} // namespace Orvex::Audio::DSP::Algorithm
