#pragma once

#include "Orvex/Audio/DSP/BaseCoreDSPFilter.h"
#include "Orvex/Audio/DSP/ParamsValues.h"
#include "Orvex/Audio/DSP/ProcessInfo.h"
#include "Orvex/DataModel/Objects/ParamInfo.h"
#include "Orvex/DataModel/Objects/ProductInfo.h"

#include <algorithm>

namespace OrvexExt::Tests {

/// The probe's "Level" (0 to 1) and "Gain" (-24 to 24 dB) as the effect
/// process numbers its input adapters and MIDI input settings, after "Bypass":
/// the host's controls 2 and 3.
constexpr int Level = 1;
constexpr int Gain = 2;

/// A filter whose work the host adapter's tests can see: it writes `wet` into
/// every output sample, notes what each block brought (the variations, the
/// path, the streams) and shows output values set by hand. Input parameters
/// "Level" (0 to 1, default 0) and "Gain" (dB, -24 to 24, default 0), or the
/// first `paramCount` of them; output parameters "Peak" (-60 to 0 dB) and
/// "Clip" (on/off), or none.
class CProbeFilter : public Orvex::Audio::DSP::CBaseCoreDSPFilter
{
public:
    static constexpr int MaxRecorded = 4;

    explicit CProbeFilter(int inputs = 2, int outputs = 2, int paramCount = 2, bool hasOutputParams = true)
        : m_ProcessInfo(inputs, outputs)
    {
        using Orvex::DataModel::Objects::CParamInfo;
        const CParamInfo params[] = {
            CParamInfo(2, 0.0f, 1.0f, 0.0f, "Level", nullptr, nullptr, nullptr, false),
            CParamInfo(2, -24.0f, 24.0f, 0.0f, "Gain", "dB", nullptr, nullptr, false),
        };
        GetInputParams().GetVector().SetSize(paramCount, true);
        for (int i = 0; i < paramCount; ++i)
            GetInputParams().GetVector()[i] = params[i];
        if (!hasOutputParams)
            return;
        GetOutputParams().GetVector().SetSize(2, true);
        GetOutputParams().GetVector()[0] =
            CParamInfo(2, -60.0f, 0.0f, -60.0f, "Peak", "dB", nullptr, nullptr, false);
        GetOutputParams().GetVector()[1] = CParamInfo(0, 0.0f, 1.0f, 0.0f, "Clip", nullptr, nullptr, nullptr, false);
    }

    Orvex::Audio::DSP::IFilter* Clone() const override { return new CProbeFilter(*this); }
    const Orvex::DataModel::Objects::IConstProductInfo& GetProductInfo() const override { return m_ProductInfo; }
    const Orvex::Audio::DSP::IProcessInfo& GetProcessInfo() const override { return m_ProcessInfo; }
    const Orvex::Containers::IConstValueVector<float>& GetOutputParamsValues() const override { return m_Outputs; }

    void OnInit(bool&) override { ++initCount; }
    void UpdateOutputParams() override
    {
        ++updateCount;
        m_Outputs.SetValue(0, peak);
        m_Outputs.SetValue(1, clip);
    }
    bool ProcessSilence(const Orvex::Audio::DSP::CProcessContext& context) override
    {
        ++silentBlocks;
        Record(context);
        return CBaseCoreDSPFilter::ProcessSilence(context);
    }
    void Process(const Orvex::Audio::DSP::CProcessContext& context) override
    {
        ++normalBlocks;
        Record(context);
        CBaseCoreDSPFilter::Process(context);
    }
    void ProcessBlock(const Orvex::Containers::IConstVector<Orvex::Audio::DSP::IAudioStream>&,
                      Orvex::Containers::IVector<Orvex::Audio::DSP::IAudioStream>& outputs, int sampleCount,
                      const Orvex::Audio::DSP::IParamsVariations*) override
    {
        for (int c = 0; c < outputs.GetCount(); ++c)
        {
            Orvex::Audio::DSP::IAudioStream& stream = outputs.Get(c);
            for (int i = 0; i < sampleCount; ++i)
                stream.GetSamples()[i * stream.GetStride()] = wet;
        }
    }

    using CBaseCoreDSPFilter::SetLatency;

    /// What every output sample becomes.
    float wet = 0.0f;
    /// The output values the next update shows.
    float peak = -60.0f;
    float clip = 0.0f;

    int initCount = 0;
    int updateCount = 0;
    int normalBlocks = 0;
    int silentBlocks = 0;
    /// Of the last block: its variation orders, the first values of orders 0
    /// and 1, its stream counts and input sample strides.
    int orders = -1;
    float start[MaxRecorded] = {};
    float step[MaxRecorded] = {};
    int inputStreams = -1;
    int inputStrides[MaxRecorded] = {};
    float firstInputs[MaxRecorded] = {};
    int outputStreams = -1;

private:
    void Record(const Orvex::Audio::DSP::CProcessContext& context)
    {
        const Orvex::Audio::DSP::IParamsVariations* variations = context.variations;
        orders = variations != nullptr ? variations->GetCount() : 0;
        for (int k = 0; k < std::min(orders, 2); ++k)
        {
            float* into = k == 0 ? start : step;
            const auto& order = variations->GetVariation(k);
            for (int i = 0; i < std::min(order.GetCount(), MaxRecorded); ++i)
                into[i] = order.GetValue(i);
        }
        inputStreams = context.inputs != nullptr ? context.inputs->GetCount() : -1;
        for (int c = 0; c < std::min(inputStreams, MaxRecorded); ++c)
        {
            const Orvex::Audio::DSP::IAudioStream& stream = context.inputs->Get(c);
            inputStrides[c] = stream.GetStride();
            firstInputs[c] = stream.GetSampleCount() > 0 ? stream.GetSamples()[0] : 0.0f;
        }
        outputStreams = context.outputs != nullptr ? context.outputs->GetCount() : -1;
    }

    Orvex::DataModel::Objects::CProductInfo m_ProductInfo{"Probe", "1", nullptr, nullptr};
    Orvex::Audio::DSP::CProcessInfo m_ProcessInfo;
    Orvex::Audio::DSP::CParamsValues m_Outputs{2, nullptr};
};

} // namespace OrvexExt::Tests
