#include "PluginsFilters/StereoQuillon.h"

#include "Support/DSP/DynamicsHarness.h"
#include "Support/DSP/StreamBuffers.h"

#include "PluginsFilters/QuillonHarness.h"
#include "PluginsFilters/QuillonParams.h"
#include "PluginsFilters/StereoBlocks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace PluginsFilters {
namespace {

using namespace QuillonParams;

/// Parameter `param` of channel `channel` in a stereo parameter set.
size_t ChannelParamIndex(int channel, int param)
{
    return static_cast<size_t>(CStereoQuillon::ChannelParam(channel, param));
}

/// The stereo settings with band 2 and the non-linear stage switched in or out
/// on both channels, over bands 1 and 3 and the low shelf that stay in.
std::vector<float> BandTwoSwitched(bool in)
{
    std::vector<float> settings = Tests::DefaultsWith(CStereoQuillon(), {{Limiter, 1.0f}});
    for (int channel = 0; channel < 2; ++channel)
    {
        settings[ChannelParamIndex(channel, LowActive)] = 1.0f;
        settings[ChannelParamIndex(channel, LowGain)] = 5.0f;
        settings[ChannelParamIndex(channel, NonLinear)] = in ? 50.0f : 0.0f;
        for (const int band : {1, 2, 3})
        {
            settings[ChannelParamIndex(channel, BandParam(band, BandGain))] =
                8.0f - 4.0f * static_cast<float>(band + channel);
            settings[ChannelParamIndex(channel, BandParam(band, BandActive))] = band != 2 || in ? 1.0f : 0.0f;
        }
    }
    return settings;
}

/// A band and the compressors switched out on both channels of the stereo lift
/// rest between blocks without values; switched in again they must start
/// from where silence left them, as each channel's equaliser alone does: in
/// short blocks, through several switches out and in (each fading over
/// 60 ms), told by a block's values or between blocks, and a reset while
/// they are out.
TEST(StereoQuillonSwitchedBands, SwitchedOutAndInAgainGiveEachEqualisersOwnBits)
{
    constexpr int BlockLength = 32;
    /// Longer than a switch's fade, so that each switch ends with the band
    /// passing its blocks dry for a while.
    constexpr int PhaseLength = 4000;
    const bool phases[] = {true, false, true, false, false, true, false, true};
    /// The reset comes at the start of the phase of this index.
    constexpr size_t ResetPhase = 4;

    CStereoQuillon stereo;
    Tests::Prepare(stereo, Tests::Rate, BandTwoSwitched(true));
    CQuillon channels[2];
    Orvex::Audio::DSP::CDynamicParamsVariations channelValues(1, Count);
    Orvex::Audio::DSP::CDynamicParamsVariations noValues(1, Count);
    noValues.GetVariations().SetSize(0, false);
    const auto split = [&](const std::vector<float>& settings, int channel) {
        for (int param = 0; param < Count; ++param)
            channelValues.GetVariations()[0].SetValue(param, settings[ChannelParamIndex(channel, param)]);
    };
    for (int channel = 0; channel < 2; ++channel)
    {
        bool reset = true;
        channels[channel].Init(Tests::Rate, reset);
        split(BandTwoSwitched(true), channel);
        channels[channel].SetInputParams(channelValues.GetVariation(0));
    }

    Orvex::Tests::CStreamBuffers in(2, BlockLength);
    Orvex::Tests::CStreamBuffers out(2, BlockLength);
    Orvex::Tests::CStreamBuffers monoIn(1, BlockLength);
    Orvex::Tests::CStreamBuffers monoOut(1, BlockLength);
    int next = 0;
    for (size_t phase = 0; phase < std::size(phases); ++phase)
    {
        if (phase == ResetPhase)
        {
            stereo.Reset();
            for (CQuillon& channel : channels)
                channel.Reset();
        }
        const std::vector<float> settings = BandTwoSwitched(phases[phase]);
        const auto switchValues = Orvex::Tests::MakeVariations({settings});
        // Odd phases switch between blocks, as a host that sets parameters
        // outside its render calls does; even ones with their first block.
        const bool betweenBlocks = phase % 2 == 1;
        if (betweenBlocks)
        {
            stereo.SetInputParams(switchValues.GetVariation(0));
            for (int channel = 0; channel < 2; ++channel)
            {
                split(settings, channel);
                channels[channel].SetInputParams(channelValues.GetVariation(0));
            }
        }
        for (int start = 0; start < PhaseLength; start += BlockLength)
        {
            const bool first = start == 0 && !betweenBlocks;
            for (int i = 0; i < BlockLength; ++i)
            {
                const double t = next + i;
                in.At(0, i) = static_cast<float>(0.6 * std::sin(0.021 * t) + 0.3 * std::sin(0.83 * t));
                in.At(1, i) = static_cast<float>(0.4 * std::sin(0.057 * t + 1.0) - 0.3 * std::sin(0.29 * t));
            }
            Orvex::Audio::DSP::CProcessContext context;
            context.inputs = &in.Streams();
            context.outputs = &out.Streams();
            context.sampleCount = BlockLength;
            context.variations = first ? &switchValues : nullptr;
            stereo.Process(context);
            for (int channel = 0; channel < 2; ++channel)
            {
                for (int i = 0; i < BlockLength; ++i)
                    monoIn.At(0, i) = in.At(channel, i);
                split(settings, channel);
                Orvex::Audio::DSP::CProcessContext mono = context;
                mono.inputs = &monoIn.Streams();
                mono.outputs = &monoOut.Streams();
                mono.variations = first ? &channelValues : &noValues;
                channels[channel].Process(mono);
                for (int i = 0; i < BlockLength; ++i)
                    ASSERT_EQ(monoOut.At(0, i), out.At(channel, i))
                        << "phase " << phase << ", channel " << channel << ", sample " << next + i;
            }
            next += BlockLength;
        }
    }
}

} // namespace
} // namespace PluginsFilters
