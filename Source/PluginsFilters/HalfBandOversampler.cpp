/*
 * Forwards rate changes to two separate half-band filters, so the history of the upward signal
 * does not mix with that of the downward one.
 */
#include "PluginsFilters/HalfBandOversampler.h"

namespace PluginsFilters {

CHalfBandOversampler::CHalfBandOversampler(int capacity) : m_Upsampler(capacity), m_Downsampler(capacity)
{
}

// Both filters change within one call, and each carries its own running state over.
void CHalfBandOversampler::SetDesign(int code, bool steep)
{
    m_Upsampler.SetDesign(code, steep);
    m_Downsampler.SetDesign(code, steep);
}

void CHalfBandOversampler::ClearState()
{
    m_Upsampler.ClearState();
    m_Downsampler.ClearState();
}

void CHalfBandOversampler::Upsample(const float* input, int inputStride, int count, float* output)
{
    m_Upsampler.Upsample(input, inputStride, count, output);
}

void CHalfBandOversampler::Downsample(const float* input, int count, float* output, int outputStride)
{
    m_Downsampler.Downsample(input, count, output, outputStride);
}

} // namespace PluginsFilters
