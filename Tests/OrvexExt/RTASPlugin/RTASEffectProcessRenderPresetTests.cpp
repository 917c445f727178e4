#include "OrvexExt/RTASPlugin/RTASEffectProcess.h"

#include "Orvex/Core/Serialization/StreamItem.h"
#include "Orvex/Core/Serialization/XmlDataObject.h"
#include "PluginsFilters/QuillonParams.h"
#include "PluginsFilters/ZuroravoQuillon.h"

#include "OrvexExt/RTASPlugin/HostedProcess.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <string>
#include <vector>

using OrvexExt::Tests::CHostedProcess;

namespace {

constexpr double Pi = 3.14159265358979323846;
constexpr double Rate = 44100.0;
/// The first 10 ms, rendered in blocks as a host with small buffers sends them.
constexpr int StartLength = 441;
constexpr int HostBlock = 64;
/// The tone is measured over the last 200 samples of the first 10 ms, past
/// the filters' onset: whole periods of every tone below.
constexpr int WindowLength = 200;
constexpr double ToneFrequencies[] = {441.0, 882.0, 2205.0, 4410.0, 11025.0};
constexpr double ToneAmplitude = 0.25;
/// How far the measured gain may lie from the curve: the onset's remains.
constexpr double ToleranceDb = 0.1;

/// The bank the plug-in ships, beside the sources.
std::string FactoryBankPath()
{
    const std::string here = __FILE__;
    return here.substr(0, here.rfind('/') + 1) + "../../../Data/ZuroravoQuillon data/Presets/factory.presets";
}

/// An instance of the product at 44100 Hz that the host gave factory preset
/// `index` of `bank` before playing, as it restores a session.
class CPresetInstance
{
public:
    CPresetInstance(const Orvex::Serialization::CXmlDataObject& bank, int index)
        : m_Hosted(new PluginsFilters::CZuroravoQuillon())
    {
        Orvex::Serialization::IDeSerialize& state = m_Hosted.Process().GetCore();
        m_Restored = bank.Read(Orvex::Serialization::MakeIndexedItemName("Preset", index), state);
    }

    bool IsRestored() const { return m_Restored; }

    /// The first 10 ms of both output channels for the left and right inputs
    /// `left` and `right` (each `StartLength` samples).
    std::vector<std::vector<float>> RenderStart(const std::vector<float>& left, const std::vector<float>& right)
    {
        std::vector<std::vector<float>> output(2);
        for (int first = 0; first < StartLength; first += HostBlock)
        {
            const int frames = std::min(HostBlock, StartLength - first);
            std::copy_n(left.begin() + first, frames, m_Hosted.inputs[0].begin());
            std::copy_n(right.begin() + first, frames, m_Hosted.inputs[1].begin());
            m_Hosted.Render(frames);
            for (size_t channel = 0; channel < output.size(); ++channel)
                output[channel].insert(output[channel].end(), m_Hosted.outputs[channel].begin(),
                                       m_Hosted.outputs[channel].begin() + frames);
        }
        return output;
    }

    /// The value of the input parameter named `name`, as the host control
    /// holds it.
    float InputValue(const char* name)
    {
        auto& adapters = m_Hosted.Process().GetInputAdapters();
        for (int i = 0; i < adapters.GetCount(); ++i)
            if (std::string(adapters.Get(i).GetConstInfo().GetName()) == name)
                return adapters.Get(i).GetValue();
        ADD_FAILURE() << "no parameter " << name;
        return 0.0f;
    }

    /// The equaliser's response in dB at `frequency`: curve `curve` of the
    /// mid/side filter, which takes the controls' values with the first block.
    double ResponseDb(int curve, double frequency)
    {
        Orvex::Audio::DSP::IFilter& filter = m_Hosted.Process().GetCore().GetFilter();
        filter.UpdateOutputs();
        return filter.GetOutputCurvesValues().GetValue(curve).Evaluate(static_cast<float>(frequency));
    }

private:
    CHostedProcess m_Hosted;
    bool m_Restored = false;
};

std::vector<float> Sine(double frequency, double amplitude)
{
    std::vector<float> signal(StartLength);
    for (int n = 0; n < StartLength; ++n)
        signal[static_cast<size_t>(n)] = static_cast<float>(amplitude * std::sin(2.0 * Pi * frequency * n / Rate));
    return signal;
}

std::vector<float> Inverted(std::vector<float> signal)
{
    for (float& sample : signal)
        sample = -sample;
    return signal;
}

/// The level of the tone at `frequency` over the window at the end of
/// `signal`, in dB relative to `amplitude`: whole periods, so the tone's own
/// bin holds it alone.
double MeasuredGainDb(const std::vector<float>& signal, double frequency, double amplitude)
{
    std::complex<double> sum = 0.0;
    for (int n = StartLength - WindowLength; n < StartLength; ++n)
        sum +=
            static_cast<double>(signal[static_cast<size_t>(n)]) * std::polar(1.0, -2.0 * Pi * frequency * n / Rate);
    return 20.0 * std::log10(2.0 * std::abs(sum) / WindowLength / amplitude);
}

/// Each factory preset restored before playing carries its response from the
/// start: a tone through the mid (left = right) and one through the side
/// (left = -right), each where the preset shapes that channel most, come out
/// of the first 10 ms with the gain the preset's curve gives. With "Limiter"
/// on, an overload of 6 dB never passes full scale, from the first sample.
TEST(RTASEffectProcessRenderPresetTest, EveryFactoryPresetSoundsFromTheFirstSample)
{
    Orvex::Serialization::CXmlDataObject bank("Presets", Orvex::Serialization::CXmlBaseDataObject::ElementPerKey);
    ASSERT_TRUE(bank.LoadFile(FactoryBankPath().c_str())) << FactoryBankPath();
    int count = 0;
    ASSERT_TRUE(bank.Read("PresetCount", count));
    ASSERT_GT(count, 0);

    using namespace PluginsFilters::QuillonParams;
    struct SChannel
    {
        const char* name;
        int curve;
        bool inverted;
    };
    // The right output carries the mid of a tone on both inputs, and the side
    // of a tone inverted on the left.
    const SChannel channels[] = {{"mid", ResponseDbCurve, false}, {"side", CurveCount + ResponseDbCurve, true}};
    int limited = 0;
    const std::vector<float> silence(StartLength, 0.0f);
    for (int index = 0; index < count; ++index)
    {
        CPresetInstance shape(bank, index);
        ASSERT_TRUE(shape.IsRestored()) << "preset " << index;
        shape.RenderStart(silence, silence);
        for (const SChannel& channel : channels)
        {
            double frequency = ToneFrequencies[0];
            for (const double candidate : ToneFrequencies)
                if (std::fabs(shape.ResponseDb(channel.curve, candidate)) >
                    std::fabs(shape.ResponseDb(channel.curve, frequency)))
                    frequency = candidate;
            CPresetInstance instance(bank, index);
            const std::vector<float> tone = Sine(frequency, ToneAmplitude);
            const auto output = instance.RenderStart(channel.inverted ? Inverted(tone) : tone, tone);
            EXPECT_NEAR(MeasuredGainDb(output[1], frequency, ToneAmplitude),
                        shape.ResponseDb(channel.curve, frequency), ToleranceDb)
                << "preset " << index << ", " << channel.name << " at " << frequency << " Hz";
        }

        CPresetInstance instance(bank, index);
        if (instance.InputValue("Limiter") < 0.5f)
            continue;
        ++limited;
        const std::vector<float> overload = Sine(ToneFrequencies[0], 2.0);
        const auto output = instance.RenderStart(overload, overload);
        for (const std::vector<float>& channel : output)
            for (size_t n = 0; n < channel.size(); ++n)
                // x * (1 / x) may land one float step above 1.
                ASSERT_LE(std::fabs(channel[n]), 1.0000001f) << "preset " << index << ", sample " << n;
    }
    EXPECT_GT(limited, 0) << "a factory preset with the limiter on";
}

} // namespace
