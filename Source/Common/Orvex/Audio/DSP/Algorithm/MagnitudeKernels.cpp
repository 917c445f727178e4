#include "Orvex/Audio/DSP/Algorithm/MagnitudeKernels.h"

#include "Orvex/Audio/DSP/Algorithm/VectorKernel.h"

#include <cstdint>
#include <cstring>

namespace Orvex::Audio::DSP::Algorithm {

namespace {

/// Lanes of running maxima, as many as the widest registers hold floats, so
/// that the comparisons of one pass do not wait for each other.
constexpr int Lanes = 16;

/// |x| by clearing the sign bit, as `std::fabs` does, without calling it:
/// the kernels are built with options of their own, which keep ordinary
/// inline functions out of them.
ORVEX_ALWAYS_INLINE float Magnitude(float x)
{
    std::uint32_t bits;
    std::memcpy(&bits, &x, sizeof bits);
    bits &= 0x7fffffffu;
    std::memcpy(&x, &bits, sizeof bits);
    return x;
}

ORVEX_ALWAYS_INLINE float Larger(float value, float largest)
{
    return value > largest ? value : largest;
}

/// Folds the lanes into `start` in the order `GetLargest` documents; each lane
/// started from `start` and took only values greater than it.
ORVEX_ALWAYS_INLINE float FoldLanes(const float (&lanes)[Lanes], float start)
{
    float largest = start;
    for (const float lane : lanes)
        largest = Larger(lane, largest);
    return largest;
}

} // namespace

ORVEX_CHOOSING_VECTOR_KERNEL bool GatherMagnitudes(const float* in, int stride, float* magnitudes, int count)
{
    // A flag gathered with OR, not a running maximum, so that the loop has no
    // choice to make and runs in vector registers.
    unsigned beyondFullScale = 0;
    if (stride == 1)
    {
        for (int i = 0; i < count; ++i)
        {
            const float magnitude = Magnitude(in[i]);
            magnitudes[i] = magnitude;
            beyondFullScale |= magnitude > 1.0f ? 1u : 0u;
        }
        return beyondFullScale != 0;
    }
    for (int i = 0; i < count; ++i)
    {
        const float magnitude = Magnitude(in[i * stride]);
        magnitudes[i] = magnitude;
        beyondFullScale |= magnitude > 1.0f ? 1u : 0u;
    }
    return beyondFullScale != 0;
}

ORVEX_CHOOSING_VECTOR_KERNEL float GetLargest(const float* values, int count, float start)
{
    float lanes[Lanes];
    for (float& lane : lanes)
        lane = start;
    int i = 0;
    for (; i + Lanes <= count; i += Lanes)
        for (int l = 0; l < Lanes; ++l)
            lanes[l] = Larger(values[i + l], lanes[l]);
    float largest = FoldLanes(lanes, start);
    for (; i < count; ++i)
        largest = Larger(values[i], largest);
    return largest;
}

} // namespace Orvex::Audio::DSP::Algorithm
