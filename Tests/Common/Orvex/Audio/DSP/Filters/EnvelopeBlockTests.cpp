#include "Orvex/Audio/DSP/Algorithm/PeakEnvelopeFollower.h"
#include "Orvex/Audio/DSP/AudioStream.h"
#include "Orvex/Audio/DSP/AudioStreams.h"
#include "Orvex/Audio/DSP/Filters/BrickwallLimiter.h"
#include "Orvex/Audio/DSP/Filters/FastCompressor.h"
#include "Orvex/Audio/DSP/Filters/PeakMeter.h"
#include "Orvex/Audio/DSP/ParamsValues.h"
#include "Orvex/Audio/DSP/ParamsVariations.h"
#include "Orvex/Audio/DSP/ProcessContext.h"

#include "Support/GuardedBuffer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace Orvex::Audio::DSP::Filters {
// A namespace of its own: the test files of a folder are compiled together.
namespace EnvelopeBlockTesting {
namespace {

using Tests::CGuardedBuffer;

constexpr double SampleRate = 44100.0;

/// Loud bursts beyond full scale, quieter stretches, silence, subnormal
/// samples and, once each, an infinite sample and one that is not a number.
float SignalAt(int i)
{
    if (i == 3001)
        return std::numeric_limits<float>::infinity();
    if (i == 9001)
        return std::numeric_limits<float>::quiet_NaN();
    const int phase = i % 1500;
    const float wave = std::sin(0.31f * static_cast<float>(i)) + 0.2f * std::sin(2.1f * static_cast<float>(i));
    if (phase < 400)
        return 1.6f * wave;
    if (phase < 800)
        return 0.4f * wave;
    if (phase < 1100)
        return 0.0f;
    return 3e-39f * wave;
}

/// Short bursts, each followed by silence long enough for fast meters to
/// release to exactly zero and rest there, as on the side of mono material.
float BurstsThenSilenceAt(int i)
{
    return i % 20000 < 300 ? std::sin(0.31f * static_cast<float>(i)) : 0.0f;
}

bool SameBits(float a, float b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

struct SLayout
{
    int inStride;
    int outStride;
    bool inPlace;
};

const SLayout Layouts[] = {{1, 1, true}, {1, 1, false}, {2, 3, false}};

/// One channel's block in guarded buffers, seen as the one-stream vectors a
/// filter processes: samples `first` on of `signalAt`.
class CGuardedChannel
{
public:
    CGuardedChannel(const SLayout& layout, int count, int first, float (*signalAt)(int) = SignalAt)
        : m_Layout(layout), m_Count(count), m_In(count, layout.inStride), m_Out(count, layout.outStride),
          m_InStream(m_In.Samples(), count * layout.inStride, layout.inStride),
          m_OutStream(layout.inPlace ? m_In.Samples() : m_Out.Samples(),
                      count * (layout.inPlace ? layout.inStride : layout.outStride),
                      layout.inPlace ? layout.inStride : layout.outStride),
          m_Inputs(&m_InStream, false), m_Outputs(&m_OutStream, false)
    {
        for (int i = 0; i < count; ++i)
            m_In.Samples()[i * layout.inStride] = signalAt(first + i);
        m_Context.inputs = &m_Inputs;
        m_Context.outputs = &m_Outputs;
        m_Context.sampleCount = count;
    }

    CProcessContext& Context() { return m_Context; }

    float Output(int i)
    {
        return m_Layout.inPlace ? m_In.Samples()[i * m_Layout.inStride] : m_Out.Samples()[i * m_Layout.outStride];
    }

    bool GuardsIntact() const
    {
        return m_In.GuardsIntact(m_Count, m_Layout.inStride) &&
               m_Out.GuardsIntact(m_Layout.inPlace ? 0 : m_Count, m_Layout.outStride);
    }

private:
    SLayout m_Layout;
    int m_Count;
    CGuardedBuffer m_In;
    CGuardedBuffer m_Out;
    CAudioStream m_InStream;
    CAudioStream m_OutStream;
    CAudioStreamToStreams m_Inputs;
    CAudioStreamToStreams m_Outputs;
    CProcessContext m_Context;
};

/// The values of a block, alone (`orders` 1) or with ramp increments that
/// move nothing (`orders` 3): the filter then takes its per-sample form.
CDynamicParamsVariations MakeVariations(const std::vector<float>& values, int orders)
{
    const int count = static_cast<int>(values.size());
    CDynamicParamsVariations variations(orders, count);
    for (int i = 0; i < count; ++i)
    {
        variations.GetVariations()[0].SetValue(i, values[static_cast<size_t>(i)]);
        for (int k = 1; k < orders; ++k)
            variations.GetVariations()[k].SetValue(i, 0.0f);
    }
    return variations;
}

/// Blocks of every length from 0 to 511, alternately one channel alone and
/// two side by side, through filters that run them in passes (no ramp) and
/// through filters in their per-sample form (a ramp that moves nothing): the
/// same output bits, written where they belong and nowhere else, and the
/// same reported gain after every block.
void ExpectPassesMatchThePerSampleForm(const std::function<std::unique_ptr<CBaseCoreDSPFilter>()>& make,
                                       const std::vector<float>& values, const std::string& what)
{
    for (const SLayout& layout : Layouts)
    {
        std::unique_ptr<CBaseCoreDSPFilter> passes[] = {make(), make()};
        std::unique_ptr<CBaseCoreDSPFilter> plain[] = {make(), make()};
        const CDynamicParamsVariations steady = MakeVariations(values, 1);
        const CDynamicParamsVariations unmoving = MakeVariations(values, 3);
        int next = 0;
        for (int count = 0; count < 512; ++count)
        {
            const std::string where = what + ", strides " + std::to_string(layout.inStride) + "/" +
                                      std::to_string(layout.outStride) + (layout.inPlace ? " in place" : "") +
                                      ", length " + std::to_string(count);
            CGuardedChannel channels[] = {{layout, count, next}, {layout, count, next + 7000}};
            CGuardedChannel plainChannels[] = {{layout, count, next}, {layout, count, next + 7000}};
            for (int c = 0; c < 2; ++c)
            {
                channels[c].Context().variations = &steady;
                plainChannels[c].Context().variations = &unmoving;
            }
            if (count % 2 == 0)
            {
                CBaseCoreDSPFilter::ProcessPair(*passes[0], channels[0].Context(), *passes[1],
                                                channels[1].Context());
                CBaseCoreDSPFilter::ProcessPair(*plain[0], plainChannels[0].Context(), *plain[1],
                                                plainChannels[1].Context());
            }
            else
            {
                for (int c = 0; c < 2; ++c)
                {
                    passes[c]->Process(channels[c].Context());
                    plain[c]->Process(plainChannels[c].Context());
                }
            }
            for (int c = 0; c < 2; ++c)
            {
                for (int i = 0; i < count; ++i)
                    ASSERT_TRUE(SameBits(plainChannels[c].Output(i), channels[c].Output(i)))
                        << where << ", channel " << c << ", sample " << i << ": " << plainChannels[c].Output(i)
                        << " against " << channels[c].Output(i);
                ASSERT_TRUE(channels[c].GuardsIntact()) << where << ", channel " << c;
                passes[c]->UpdateOutputs();
                plain[c]->UpdateOutputs();
                ASSERT_EQ(plain[c]->GetOutputParamsValues().GetValue(0),
                          passes[c]->GetOutputParamsValues().GetValue(0))
                    << where << ", channel " << c;
            }
            next += count;
        }
    }
}

TEST(EnvelopeBlockTests, LimiterPassesMatchItsPerSampleForm)
{
    struct SCase
    {
        const char* what;
        float decaySeconds;
        float kneeDb;
    };
    // The last knee lies beyond the declared range: the knee's ends swap.
    const SCase cases[] = {
        {"hard limiter", 0.05f, 0.0f},
        {"3 dB knee", 0.05f, 3.0f},
        {"soft clipper", 0.0f, 6.0f},
        {"knee below 0 dB", 0.02f, -3.0f},
    };
    for (const SCase& c : cases)
        ExpectPassesMatchThePerSampleForm(
            [] {
                auto limiter = std::make_unique<CBrickwallLimiter>(1);
                bool reset = true;
                limiter->Init(SampleRate, reset);
                return limiter;
            },
            {c.decaySeconds, c.kneeDb}, c.what);
}

TEST(EnvelopeBlockTests, CompressorPassesMatchItsPerSampleForm)
{
    ExpectPassesMatchThePerSampleForm(
        [] {
            auto compressor = std::make_unique<CFastCompressor>();
            bool reset = true;
            compressor->Init(SampleRate, reset);
            compressor->SetControlRateShift(4);
            return compressor;
        },
        {0.001f, 0.05f, -12.0f, 0.5f, 6.0f}, "compressor");
}

/// The meter's levels as its algorithm gives them, from two followers stepped
/// one sample after the other.
class CReferenceMeter
{
public:
    /// `values` in the meter's input order; the triggers stay at 0.
    explicit CReferenceMeter(const std::vector<float>& values) : m_Peak(1), m_Hold(1)
    {
        using namespace PeakMeterParams;
        const double samplesPerMs = 0.001 * SampleRate;
        const auto value = [&values](int index) { return static_cast<double>(values[static_cast<size_t>(index)]); };
        m_Peak.SetAttackCoefficient(
            Algorithm::GetEnvelopeCoefficient(static_cast<float>(samplesPerMs * value(Attack))));
        m_Peak.SetReleaseCoefficient(
            Algorithm::GetEnvelopeCoefficient(static_cast<float>(samplesPerMs * value(Release))));
        m_Peak.SetHoldLength(static_cast<int>(samplesPerMs * value(Hold) + 0.5));
        m_Hold.SetHoldLength(static_cast<int>(samplesPerMs * value(MeterHold)));
        const float decadesPerSample = static_cast<float>(value(HoldResetSpeed) / (20.0 * SampleRate));
        m_Hold.SetReleaseCoefficient(
            decadesPerSample == 0.0f
                ? 1.0f
                : static_cast<float>(std::exp(Algorithm::MinusLn10 * static_cast<double>(decadesPerSample))));
    }

    void Step(float x)
    {
        m_Peak.Process(0, x);
        if (m_Peak.GetEnvelope(0) > m_Maximum)
            m_Maximum = m_Peak.GetEnvelope(0);
        m_Hold.Process(0, m_Peak.GetEnvelope(0));
    }

    /// A block that left a level that is not a finite number ends at rest.
    void EndBlock()
    {
        if (!std::isfinite(m_Peak.GetEnvelope(0)) || !std::isfinite(m_Hold.GetEnvelope(0)) ||
            !std::isfinite(m_Maximum))
        {
            m_Peak.ResetEnvelopes();
            m_Hold.ResetEnvelopes();
            m_Maximum = 0.0f;
        }
    }

    /// "Peak", "Peak Hold", "Peak Max" and "Clipped" of a meter whose floor
    /// and ceilings lie beyond every level the signal reaches.
    std::vector<float> GetOutputs() const
    {
        const auto decibels = [](float level) {
            return level > 0.0f ? static_cast<float>(20.0 * std::log10(static_cast<double>(level))) : Floor;
        };
        return {decibels(m_Peak.GetEnvelope(0)), decibels(m_Hold.GetEnvelope(0)), decibels(m_Maximum),
                m_Peak.IsClipped(0) ? 1.0f : 0.0f};
    }

    static constexpr float Floor = -1000.0f;
    static constexpr float Ceiling = 100.0f;

private:
    Algorithm::TPeakEnvelopeFollower<float> m_Peak;
    Algorithm::TPeakEnvelopeFollower<float> m_Hold;
    float m_Maximum = 0.0f;
};

/// Meters run in passes, alone and side by side, against their algorithm
/// stepped one sample after the other, over blocks of every length up to 511:
/// a hold that lasts through many blocks, one that runs out within blocks, a
/// peak hold and attack of their own, and a hold level that never falls.
TEST(EnvelopeBlockTests, MeterPassesMatchItsPerSampleAlgorithm)
{
    struct SCase
    {
        const char* what;
        std::vector<float> values;
        float (*signalAt)(int);
    };
    const SCase cases[] = {
        {"defaults", {0.0f, 0.0f, 400.0f, 1500.0f, 15.0f, 0.0f, 0.0f}, SignalAt},
        {"short holds", {0.0f, 0.0f, 20.0f, 2.0f, 60.0f, 0.0f, 0.0f}, SignalAt},
        {"attack and peak hold", {1.0f, 1.5f, 30.0f, 5.0f, 30.0f, 0.0f, 0.0f}, SignalAt},
        {"hold level never falls", {0.0f, 0.0f, 10.0f, 1.0f, 0.0f, 0.0f, 0.0f}, SignalAt},
        {"released to rest in silence", {0.0f, 0.0f, 1.0f, 1.0f, 100000.0f, 0.0f, 0.0f}, BurstsThenSilenceAt},
    };
    CPeakMeterSettings settings;
    settings.floor = CReferenceMeter::Floor;
    settings.peakCeiling = CReferenceMeter::Ceiling;
    settings.maximumCeiling = CReferenceMeter::Ceiling;
    for (const SCase& c : cases)
        for (const int stride : {1, 2})
        {
            CPeakMeter meters[] = {CPeakMeter(settings), CPeakMeter(settings)};
            for (CPeakMeter& meter : meters)
            {
                bool reset = true;
                meter.Init(SampleRate, reset);
            }
            CReferenceMeter references[] = {CReferenceMeter(c.values), CReferenceMeter(c.values)};
            const CDynamicParamsVariations variations = MakeVariations(c.values, 1);
            int next = 0;
            for (int count = 0; count < 512; ++count)
            {
                const SLayout layout{stride, stride, true};
                CGuardedChannel channels[] = {{layout, count, next, c.signalAt},
                                              {layout, count, next + 7000, c.signalAt}};
                for (CGuardedChannel& channel : channels)
                    channel.Context().variations = &variations;
                if (count % 2 == 0)
                {
                    CBaseCoreDSPFilter::ProcessPair(meters[0], channels[0].Context(), meters[1],
                                                    channels[1].Context());
                }
                else
                {
                    meters[0].Process(channels[0].Context());
                    meters[1].Process(channels[1].Context());
                }
                for (int m = 0; m < 2; ++m)
                {
                    for (int i = 0; i < count; ++i)
                        references[m].Step(c.signalAt(next + 7000 * m + i));
                    references[m].EndBlock();
                    meters[m].UpdateOutputs();
                    const std::vector<float> expected = references[m].GetOutputs();
                    for (int o = 0; o < PeakMeterParams::OutputsPerChannel; ++o)
                        ASSERT_EQ(expected[static_cast<size_t>(o)], meters[m].GetOutputParamsValues().GetValue(o))
                            << c.what << ", stride " << stride << ", length " << count << ", meter " << m
                            << ", output " << o;
                    ASSERT_TRUE(channels[m].GuardsIntact()) << c.what << ", length " << count;
                }
                next += count;
            }
        }
}

} // namespace
} // namespace EnvelopeBlockTesting
} // namespace Orvex::Audio::DSP::Filters
