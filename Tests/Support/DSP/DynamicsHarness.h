#pragma once

#include "Orvex/Audio/DSP/Filter.h"
#include "Orvex/Audio/DSP/ParamsValues.h"
#include "Orvex/Audio/DSP/ParamsVariations.h"
#include "Support/AllocationCounter.h"
#include "Support/DSP/StreamBuffers.h"
#include "Support/LockCounter.h"

#include <cfloat>
#include <cmath>
#include <initializer_list>
#include <string>
#include <vector>

namespace Orvex::Tests {

/// Gives `filter` one value per input parameter, in description order.
inline void SetParams(Audio::DSP::IFilter& filter, std::initializer_list<float> values)
{
    const std::vector<float> copy(values);
    const Audio::DSP::CParamsValues params(static_cast<int>(copy.size()), copy.data());
    filter.SetInputParams(params);
}

/// Variations of one block: `orders[k]` holds order k's value of every parameter.
inline Audio::DSP::CDynamicParamsVariations MakeVariations(std::initializer_list<std::vector<float>> orders)
{
    const int paramCount = orders.size() > 0 ? static_cast<int>(orders.begin()->size()) : 0;
    Audio::DSP::CDynamicParamsVariations variations(static_cast<int>(orders.size()), paramCount);
    int k = 0;
    for (const std::vector<float>& order : orders)
    {
        for (int i = 0; i < paramCount; ++i)
            variations.GetVariations()[k].SetValue(i, order[static_cast<size_t>(i)]);
        ++k;
    }
    return variations;
}

/// One block of one channel through `filter`'s `Process`; the output samples.
inline std::vector<float> ProcessMono(Audio::DSP::IFilter& filter, const std::vector<float>& input,
                                      const Audio::DSP::IParamsVariations* variations = nullptr)
{
    const int count = static_cast<int>(input.size());
    CStreamBuffers in(1, count);
    CStreamBuffers out(1, count);
    for (int i = 0; i < count; ++i)
        in.At(0, i) = input[static_cast<size_t>(i)];
    Audio::DSP::CProcessContext context;
    context.inputs = &in.Streams();
    context.outputs = &out.Streams();
    context.sampleCount = count;
    context.variations = variations;
    filter.Process(context);
    return out.Channel(0);
}

/// The one output sample of a one-sample block.
inline float ProcessSample(Audio::DSP::IFilter& filter, float x)
{
    return ProcessMono(filter, {x})[0];
}

/// Output parameter `index` after `UpdateOutputs`.
inline float ReadOutput(Audio::DSP::IFilter& filter, int index)
{
    filter.UpdateOutputs();
    return filter.GetOutputParamsValues().GetValue(index);
}

/// Runs the audio path of `filter` inside allocation and lock scopes that name
/// `what`: a 512-sample block of `channels` channels at `level` with
/// `variations`, the output update, a silent block with them, a block without
/// variations and the update again. The silent block's result.
inline bool RunAudioPathChecked(Audio::DSP::IFilter& filter, int channels, float level,
                                const Audio::DSP::IParamsVariations& variations, const std::string& what)
{
    CStreamBuffers in(channels, 512, level);
    CStreamBuffers out(channels, 512);
    Audio::DSP::CProcessContext context;
    context.inputs = &in.Streams();
    context.outputs = &out.Streams();
    context.sampleCount = 512;
    context.variations = &variations;
    const CNoLockScope noLock(what);
    const CNoAllocationScope noAllocation(what);
    filter.Process(context);
    filter.UpdateOutputs();
    const bool processed = filter.ProcessSilence(context);
    context.variations = nullptr;
    filter.Process(context);
    filter.UpdateOutputs();
    return processed;
}

/// Neither a subnormal number nor anything but a normal float or zero.
inline bool IsZeroOrNormal(float x)
{
    return x == 0.0f || std::fabs(x) >= FLT_MIN;
}

} // namespace Orvex::Tests
