/*
 * Scans buffers of float samples for three measures: the first value that is NaN, infinite or
 * subnormal, the largest jump between neighbours, and the position of the peak.
 */
#include "Tools/zqhost/Validate/ValidateSamples.h"

#include <cmath>
#include <cstdio>

namespace ZQHost {

std::string FindAbnormalSample(const float* const* channels, int channelCount, long frames)
{
    for (int channel = 0; channel < channelCount; ++channel)
        for (long frame = 0; frame < frames; ++frame)
        {
            const float sample = channels[channel][frame];
            const int kind = std::fpclassify(sample);
            // Zero is a class of its own, FP_ZERO, so digital silence passes.
            if (kind != FP_NAN && kind != FP_INFINITE && kind != FP_SUBNORMAL)
                continue;
            char text[96];
            std::snprintf(text, sizeof text, "output channel %d, frame %ld is %s (%g)", channel + 1, frame,
                          kind == FP_SUBNORMAL ? "subnormal" : "not finite", static_cast<double>(sample));
            return text;
        }
    return std::string();
}

double GetLargestStep(const float* samples, long count, long first)
{
    double largest = 0.0;
    // Starting at first + 1 leaves out the step into `first` from the sample before it; with fewer
    // than two samples from there on the result is 0.
    for (long index = first + 1; index < count; ++index)
    {
        const double step = static_cast<double>(samples[index]) - static_cast<double>(samples[index - 1]);
        largest = std::fmax(largest, std::fabs(step));
    }
    return largest;
}

long FindPeak(const float* samples, long count)
{
    long peak = -1;
    // Lies below any magnitude, so a silent buffer gives index 0; the strict comparison keeps the
    // earliest of equal peaks.
    float largest = -1.0f;
    for (long index = 0; index < count; ++index)
        if (std::fabs(samples[index]) > largest)
        {
            largest = std::fabs(samples[index]);
            peak = index;
        }
    return peak;
}

} // namespace ZQHost
