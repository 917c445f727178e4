#pragma once

#include "Orvex/Audio/DSP/Filter.h"
#include "Orvex/Audio/DSP/ParamsValues.h"
#include "Orvex/Audio/DSP/ProcessContext.h"
#include "Support/DSP/StreamBuffers.h"

#include <algorithm>
#include <initializer_list>
#include <utility>
#include <vector>

/// Two-channel signals through the stereo and mid/side equalisers.
namespace PluginsFilters::Tests {

/// The left (or mid) and right (or side) channel of a signal.
struct SStereo
{
    std::vector<float> left;
    std::vector<float> right;
};

/// The declared defaults of `filter`'s parameters, with the given (parameter,
/// value) pairs changed.
inline std::vector<float> DefaultsWith(const Orvex::Audio::DSP::IFilter& filter,
                                       std::initializer_list<std::pair<int, float>> changes = {})
{
    const auto& params = filter.GetInputParamsInfo();
    std::vector<float> settings(static_cast<size_t>(params.GetCount()));
    for (int i = 0; i < params.GetCount(); ++i)
        settings[static_cast<size_t>(i)] = params.Get(i).GetDefault();
    for (const auto& change : changes)
        settings[static_cast<size_t>(change.first)] = change.second;
    return settings;
}

/// `filter` initialised at `rate` with its defaults, then given `settings`.
template <class Filter>
void Prepare(Filter& filter, double rate, const std::vector<float>& settings)
{
    bool reset = true;
    filter.Init(rate, reset);
    const Orvex::Audio::DSP::CParamsValues values(static_cast<int>(settings.size()), settings.data());
    filter.SetInputParams(values);
}

/// `input` through `filter` in blocks of `blockSize`; the first block carries
/// `firstBlock` when it is given.
inline SStereo ProcessStereo(Orvex::Audio::DSP::IFilter& filter, const SStereo& input,
                             const Orvex::Audio::DSP::IParamsVariations* firstBlock = nullptr, int blockSize = 512)
{
    const int total = static_cast<int>(input.left.size());
    SStereo output{std::vector<float>(input.left.size()), std::vector<float>(input.right.size())};
    Orvex::Tests::CStreamBuffers in(2, blockSize);
    Orvex::Tests::CStreamBuffers out(2, blockSize);
    for (int start = 0; start < total; start += blockSize)
    {
        const int count = std::min(blockSize, total - start);
        for (int i = 0; i < count; ++i)
        {
            in.At(0, i) = input.left[static_cast<size_t>(start + i)];
            in.At(1, i) = input.right[static_cast<size_t>(start + i)];
        }
        Orvex::Audio::DSP::CProcessContext context;
        context.inputs = &in.Streams();
        context.outputs = &out.Streams();
        context.sampleCount = count;
        context.variations = start == 0 ? firstBlock : nullptr;
        filter.Process(context);
        for (int i = 0; i < count; ++i)
        {
            output.left[static_cast<size_t>(start + i)] = out.At(0, i);
            output.right[static_cast<size_t>(start + i)] = out.At(1, i);
        }
    }
    return output;
}

} // namespace PluginsFilters::Tests
