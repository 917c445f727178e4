#include "PluginsFilters/ZuroravoQuillon.h"

#include "Orvex/Audio/DSP/ParamsValues.h"
#include "Orvex/Audio/DSP/ParamsVariations.h"
#include "Orvex/Audio/DSP/ProcessContext.h"
#include "Orvex/DataModel/Objects/ParamInfo.h"
#include "PluginsFilters/QuillonParams.h"
#include "Support/DSP/StreamBuffers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

namespace PluginsFilters {
namespace {

using namespace QuillonParams;

/// Ramps run through every stage's own way of following values (sections
/// redesigned per position, compressors refreshed along the ramp, gains and
/// the centre stepped per sample). Work that makes them faster must leave every
/// output bit as it was: each case's output is pinned by a hash of its bits.
struct SRampCase
{
    bool quadratic;
    bool oversample;
    float nonLinear;
    int blockSize;
    std::uint64_t outputHash;
};

constexpr int RampBlocks = 400;
constexpr double RampRate = 44100.0;

constexpr int ChannelParamAt(int channel, int param)
{
    return CZuroravoQuillon::ChannelParam(channel, param);
}

/// Every section and band of both channels in, with gains, the mid's low
/// section a cut, the limiter on.
std::vector<float> RampCaseSettings(const CZuroravoQuillon& product, const SRampCase& rampCase)
{
    const auto& params = product.GetInputParamsInfo();
    std::vector<float> settings(static_cast<size_t>(params.GetCount()));
    for (int i = 0; i < params.GetCount(); ++i)
        settings[static_cast<size_t>(i)] = params.Get(i).GetDefault();
    const auto set = [&settings](int param, float value) { settings[static_cast<size_t>(param)] = value; };
    set(CZuroravoQuillon::CenterParam, 20.0f);
    set(ChannelParamAt(0, Limiter), 1.0f);
    set(ChannelParamAt(0, Oversample), rampCase.oversample ? 1.0f : 0.0f);
    for (int channel = 0; channel < 2; ++channel)
    {
        set(ChannelParamAt(channel, NonLinear), rampCase.nonLinear);
        set(ChannelParamAt(channel, CompDist), 30.0f);
        set(ChannelParamAt(channel, LowActive), 1.0f);
        set(ChannelParamAt(channel, LowGain), 4.0f);
        set(ChannelParamAt(channel, HighActive), 1.0f);
        set(ChannelParamAt(channel, HighGain), -3.0f);
        for (int band = 0; band < BandCount; ++band)
        {
            set(ChannelParamAt(channel, BandParam(band, BandActive)), 1.0f);
            set(ChannelParamAt(channel, BandParam(band, BandGain)), (band + channel) % 2 == 0 ? 6.0f : -6.0f);
        }
    }
    set(ChannelParamAt(0, LowCut), 1.0f);
    return settings;
}

/// A busy signal that differs between the channels: two sines and a little
/// pseudo-random noise.
float RampSignalSample(int channel, int index, std::uint32_t& noise)
{
    noise = noise * 1664525u + 1013904223u;
    const float random = static_cast<float>(noise >> 8) / 16777216.0f - 0.5f;
    const float t = static_cast<float>(index);
    return channel == 0 ? 0.6f * std::sin(0.031f * t) + 0.3f * std::sin(0.7f * t) + 0.1f * random
                        : 0.5f * std::sin(0.043f * t) - 0.3f * std::sin(0.5f * t) + 0.1f * random;
}

/// FNV-1a over the bits of `value`.
void MixBits(std::uint64_t& hash, float value)
{
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    for (int byte = 0; byte < 4; ++byte)
    {
        hash ^= (bits >> (8 * byte)) & 0xffu;
        hash *= 1099511628211ull;
    }
}

/// Variations as a filter writer outside the tree may write them: only the
/// count and the orders' vectors, values read one call at a time.
class CVectorOnlyVariations final : public Orvex::Audio::DSP::IParamsVariations
{
public:
    explicit CVectorOnlyVariations(const Orvex::Audio::DSP::IParamsVariations& source) : m_Source(source) {}

    int GetCount() const override { return m_Source.GetCount(); }
    const Orvex::Containers::IConstValueVector<float>& GetVariation(int order) const override
    {
        return m_Source.GetVariation(order);
    }

private:
    const Orvex::Audio::DSP::IParamsVariations& m_Source;
};

/// The hash of the output of `RampBlocks` blocks in which every continuous
/// parameter ramps up for 20 blocks and down for 20, linearly or with a bend,
/// every seventh block holding still and every 23rd switching a band of the
/// side off or on.
/// With `vectorOnly` the product reads the variations through
/// `CVectorOnlyVariations`.
std::uint64_t RampCaseOutputHash(const SRampCase& rampCase, bool vectorOnly)
{
    CZuroravoQuillon product;
    std::vector<float> values = RampCaseSettings(product, rampCase);
    const int count = static_cast<int>(values.size());
    bool reset = true;
    product.Init(RampRate, reset);
    product.SetInputParams(Orvex::Audio::DSP::CParamsValues(count, values.data()));

    const auto& params = product.GetInputParamsInfo();
    std::vector<float> ranges(values.size(), 0.0f);
    for (int i = 0; i < count; ++i)
        if (params.Get(i).GetType() == Orvex::DataModel::Objects::IConstParamInfo::Continuous)
            ranges[static_cast<size_t>(i)] = params.Get(i).GetMax() - params.Get(i).GetMin();

    const int n = rampCase.blockSize;
    Orvex::Tests::CStreamBuffers in(2, n);
    Orvex::Tests::CStreamBuffers out(2, n);
    Orvex::Audio::DSP::CDynamicParamsVariations ramp(rampCase.quadratic ? 3 : 2, count);
    const CVectorOnlyVariations vectorOnlyRamp(ramp);
    auto& orders = ramp.GetVariations();
    std::uint32_t noise = 12345u;
    std::uint64_t hash = 14695981039346656037ull;
    const float samples = static_cast<float>(n);
    const float steps = 0.5f * samples * (samples + 1.0f);
    for (int block = 0; block < RampBlocks; ++block)
    {
        for (int channel = 0; channel < 2; ++channel)
            for (int i = 0; i < n; ++i)
                in.At(channel, i) = RampSignalSample(channel, block * n + i, noise);
        const bool still = block % 7 == 6;
        if (block % 23 == 22)
        {
            float& active = values[static_cast<size_t>(ChannelParamAt(1, BandParam(block % BandCount, BandActive)))];
            active = active > 0.5f ? 0.0f : 1.0f;
        }
        // About 1 % of the range a block, so that 20 blocks stay well inside it.
        const float direction = (block / 20) % 2 == 0 ? 1.0f : -1.0f;
        for (int i = 0; i < count; ++i)
        {
            const float change = still ? 0.0f : direction * 0.01f * ranges[static_cast<size_t>(i)];
            orders[0].SetValue(i, values[static_cast<size_t>(i)]);
            if (rampCase.quadratic)
            {
                orders[1].SetValue(i, 0.25f * change / samples);
                orders[2].SetValue(i, 0.75f * change / steps);
            }
            else
            {
                orders[1].SetValue(i, change / samples);
            }
        }
        Orvex::Audio::DSP::CProcessContext context;
        context.inputs = &in.Streams();
        context.outputs = &out.Streams();
        context.sampleCount = n;
        const Orvex::Audio::DSP::IParamsVariations* variations = &ramp;
        if (vectorOnly)
            variations = &vectorOnlyRamp;
        context.variations = still && block % 14 == 6 ? nullptr : variations;
        product.Process(context);
        for (int i = 0; i < count; ++i)
        {
            float value = values[static_cast<size_t>(i)] + samples * orders[1].GetValue(i);
            if (rampCase.quadratic)
                value += steps * orders[2].GetValue(i);
            values[static_cast<size_t>(i)] = value;
        }
        for (int channel = 0; channel < 2; ++channel)
            for (int i = 0; i < n; ++i)
                MixBits(hash, out.At(channel, i));
    }
    return hash;
}

TEST(ZuroravoQuillonRampBits, EveryRampKeepsTheOutputBitsItHad)
{
    const SRampCase cases[] = {
        {false, false, 0.0f, 32, 2356493453727536071ull},   {false, false, 0.0f, 37, 3943839208344040217ull},
        {false, false, 0.0f, 512, 14723273989537108341ull}, {false, false, 60.0f, 32, 787770221599212679ull},
        {false, false, 60.0f, 37, 1845362050093738024ull},  {false, false, 60.0f, 512, 10463089945141026664ull},
        {false, true, 0.0f, 32, 5163500284614070217ull},    {false, true, 0.0f, 37, 8627475982923873007ull},
        {false, true, 0.0f, 512, 5686310618263784656ull},   {false, true, 60.0f, 32, 9555409618028721034ull},
        {false, true, 60.0f, 37, 14982983388549567355ull},  {false, true, 60.0f, 512, 18203882703608411342ull},
        {true, false, 0.0f, 32, 8924416400328990514ull},    {true, false, 0.0f, 37, 8525404144619632295ull},
        {true, false, 0.0f, 512, 5621213203828056384ull},   {true, false, 60.0f, 32, 18089194147786382430ull},
        {true, false, 60.0f, 37, 5976552361016636810ull},   {true, false, 60.0f, 512, 10698591263742094617ull},
        {true, true, 0.0f, 32, 10885571165861286073ull},    {true, true, 0.0f, 37, 9159040961654130324ull},
        {true, true, 0.0f, 512, 7334106946943465312ull},    {true, true, 60.0f, 32, 11293311283553474791ull},
        {true, true, 60.0f, 37, 8071280096736680984ull},    {true, true, 60.0f, 512, 6070343606654971471ull},
    };
    for (const SRampCase& rampCase : cases)
    {
        SCOPED_TRACE(testing::Message() << (rampCase.quadratic ? "quadratic" : "linear") << " ramps, oversample "
                                        << rampCase.oversample << ", non-linear " << rampCase.nonLinear
                                        << ", blocks of " << rampCase.blockSize);
        EXPECT_EQ(RampCaseOutputHash(rampCase, false), rampCase.outputHash);
        if (rampCase.blockSize == 37)
        {
            EXPECT_EQ(RampCaseOutputHash(rampCase, true), rampCase.outputHash) << "through the vectors only";
        }
    }
}

} // namespace
} // namespace PluginsFilters
