#pragma once

#include "PluginsFilters/HalfBandFilter.h"

namespace PluginsFilters {

/// The pair of half-band filters around a signal path that runs at twice the
/// rate: the upsampler takes a block up to the doubled rate and the downsampler,
/// with a state of its own, brings the processed block back down.
/// Thread: one at a time. Real-time safe: yes, except construction and copying
/// (they allocate the stage records).
/// Units: counts are in samples at the lower rate; strides in floats.
class CHalfBandOversampler
{
public:
    /// Both filters with `capacity` stage records per branch (see `CHalfBandFilter`).
    explicit CHalfBandOversampler(int capacity);

    /// Selects the same design for both filters (see `CHalfBandFilter::SetDesign`).
    void SetDesign(int code, bool steep);

    /// Zeroes the state of both filters; the design stays.
    void ClearState();

    /// `count` samples at input[i × inputStride] up to 2 × `count` samples at
    /// output[0 .. 2 × count), through the upsampler.
    void Upsample(const float* input, int inputStride, int count, float* output);

    /// 2 × `count` samples at input[0 .. 2 × count) down to `count` samples at
    /// output[i × outputStride], through the downsampler.
    void Downsample(const float* input, int count, float* output, int outputStride);

private:
    CHalfBandFilter m_Upsampler;
    CHalfBandFilter m_Downsampler;
};

} // namespace PluginsFilters
