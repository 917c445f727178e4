#pragma once

#include "Orvex/Audio/DSP/ParamsValues.h"
#include "Orvex/Audio/DSP/ParamsVariations.h"
#include "Orvex/Audio/DSP/ProcessContext.h"
#include "PluginsFilters/Quillon.h"
#include "PluginsFilters/QuillonParams.h"
#include "PluginsFilters/Spectrum.h"
#include "Support/DSP/DynamicsHarness.h"
#include "Support/DSP/StreamBuffers.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <initializer_list>
#include <memory>
#include <random>
#include <utility>
#include <vector>

namespace PluginsFilters::Tests {

constexpr int BlockSize = 512;
/// The sample rate of the checks that ask for no particular one.
constexpr double Rate = 44100.0;

/// One parameter set of the equaliser, in its parameter order.
using CSettings = std::vector<float>;

/// The declared defaults, with the given (parameter, value) pairs changed.
inline CSettings MakeSettings(std::initializer_list<std::pair<int, float>> changes = {})
{
    const CQuillon quillon;
    const auto& params = quillon.GetInputParamsInfo();
    CSettings settings(static_cast<size_t>(params.GetCount()));
    for (int i = 0; i < params.GetCount(); ++i)
        settings[static_cast<size_t>(i)] = params.Get(i).GetDefault();
    for (const auto& change : changes)
        settings[static_cast<size_t>(change.first)] = change.second;
    return settings;
}

inline void Apply(Orvex::Audio::DSP::IFilter& filter, const CSettings& settings)
{
    const Orvex::Audio::DSP::CParamsValues values(static_cast<int>(settings.size()), settings.data());
    filter.SetInputParams(values);
}

/// An equaliser initialised at `rate` with its defaults, then given `settings`.
inline std::unique_ptr<CQuillon> MakeQuillon(double rate, const CSettings& settings = MakeSettings())
{
    auto quillon = std::make_unique<CQuillon>();
    bool reset = true;
    quillon->Init(rate, reset);
    Apply(*quillon, settings);
    return quillon;
}

/// The variations of a block that brings constant values, as the host passes
/// them once after every change.
inline Orvex::Audio::DSP::CDynamicParamsVariations ConstantValues(const CSettings& settings)
{
    return Orvex::Tests::MakeVariations({settings});
}

/// `input` through `filter` in blocks of `blockSize`; the first block carries
/// `firstBlock` when it is given.
inline std::vector<float> ProcessInBlocks(Orvex::Audio::DSP::IFilter& filter, const std::vector<float>& input,
                                          const Orvex::Audio::DSP::IParamsVariations* firstBlock = nullptr,
                                          int blockSize = BlockSize)
{
    std::vector<float> output;
    output.reserve(input.size());
    for (size_t start = 0; start < input.size(); start += static_cast<size_t>(blockSize))
    {
        const size_t end = std::min(input.size(), start + static_cast<size_t>(blockSize));
        const std::vector<float> block(input.begin() + static_cast<std::ptrdiff_t>(start),
                                       input.begin() + static_cast<std::ptrdiff_t>(end));
        const std::vector<float> processed =
            Orvex::Tests::ProcessMono(filter, block, start == 0 ? firstBlock : nullptr);
        output.insert(output.end(), processed.begin(), processed.end());
    }
    return output;
}

inline std::vector<float> Sine(int count, double frequency, double rate, double amplitude, int phaseStart = 0)
{
    std::vector<float> signal(static_cast<size_t>(count));
    for (int n = 0; n < count; ++n)
        signal[static_cast<size_t>(n)] =
            static_cast<float>(amplitude * std::sin(2.0 * Pi * frequency * (n + phaseStart) / rate));
    return signal;
}

/// White noise, uniform between -`amplitude` and `amplitude`, the same for
/// the same `seed`.
inline std::vector<float> Noise(size_t count, float amplitude, unsigned seed)
{
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> uniform(-amplitude, amplitude);
    std::vector<float> signal(count);
    for (float& sample : signal)
        sample = uniform(random);
    return signal;
}

/// The largest magnitude of a difference between neighbouring samples.
inline float LargestStep(const std::vector<float>& signal)
{
    float largest = 0.0f;
    for (size_t n = 1; n < signal.size(); ++n)
        largest = std::max(largest, std::fabs(signal[n] - signal[n - 1]));
    return largest;
}

inline float LargestMagnitude(const std::vector<float>& signal, size_t first = 0)
{
    float largest = 0.0f;
    for (size_t n = first; n < signal.size(); ++n)
        largest = std::max(largest, std::fabs(signal[n]));
    return largest;
}

} // namespace PluginsFilters::Tests
