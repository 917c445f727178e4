/*
 * Stands in for a real filter behind the filter base: the overridden setters and processing hooks
 * append their own names to one event list, so a test drives the filter and then reads which of
 * them ran and in what order. Arguments worth checking land in public fields, where a later call
 * overwrites the earlier value, except for the skipped counts, which pile up. Nothing clears the
 * records, so a test that looks at one step clears them first or compares counts before and after.
 */
#pragma once

#include "Orvex/Audio/DSP/BaseCoreDSPFilter.h"
#include "Orvex/Audio/DSP/ProcessInfo.h"
#include "Orvex/DataModel/Objects/ProductInfo.h"

#include <string>
#include <vector>

namespace Orvex::Tests {

/// A filter on the filter base that records what the base calls, for tests of
/// the base and of what drives filters. `ProcessBlock` writes `output` into
/// every sample of every output; parameters "A" (default 1) and "B" (default 2).
class CRecordingFilter : public Audio::DSP::CBaseCoreDSPFilter
{
public:
    explicit CRecordingFilter(int tailLength = 0, int inputs = 1, int outputs = 1) : m_ProcessInfo(inputs, outputs)
    {
        auto& params = GetInputParams().GetVector();
        params.SetSize(2, true);
        params[0] = DataModel::Objects::CParamInfo(2, 0.0f, 10.0f, 1.0f, "A", nullptr, nullptr, nullptr, false);
        params[1] = DataModel::Objects::CParamInfo(2, 0.0f, 10.0f, 2.0f, "B", nullptr, nullptr, nullptr, false);
        SetTailLength(tailLength);
        // Room made ahead lets the first 64 events be recorded without touching the heap, so a
        // test can record inside a scope that forbids allocation.
        events.reserve(64);
        skipped.reserve(64);
        lastParams.reserve(8);
    }

    // The copy takes the events recorded so far with it, and its vectors need not keep the
    // reserved room. The caller owns the result.
    Audio::DSP::IFilter* Clone() const override { return new CRecordingFilter(*this); }
    const DataModel::Objects::IConstProductInfo& GetProductInfo() const override
    {
        static const DataModel::Objects::CProductInfo product("Recorder", "1", nullptr, nullptr);
        return product;
    }
    const Audio::DSP::IProcessInfo& GetProcessInfo() const override { return m_ProcessInfo; }

    void SetInputParams(const Containers::IConstValueVector<float>& values) override
    {
        events.push_back("SetInputParams");
        // Up to 8 values fit the reserved room. The values are copied, so the list stays readable
        // after the argument is gone.
        lastParams.assign(static_cast<size_t>(values.GetCount()), 0.0f);
        for (int i = 0; i < values.GetCount(); ++i)
            lastParams[static_cast<size_t>(i)] = values.GetValue(i);
    }
    void SkipSamples(int count) override
    {
        events.push_back("SkipSamples");
        // One entry per "SkipSamples" event, in the same order.
        skipped.push_back(count);
    }
    void UpdateOutputParams() override { events.push_back("UpdateOutputParams"); }
    void UpdateOutputCurves() override { events.push_back("UpdateOutputCurves"); }
    void OnInit(bool& resetParams) override
    {
        events.push_back("OnInit");
        // Only ever raises the flag: without forceReset the caller's own value stands.
        if (forceReset)
            resetParams = true;
    }
    void ResetState() override { events.push_back("ResetState"); }
    void PostProcess(const Audio::DSP::CProcessContext& context) override
    {
        events.push_back("PostProcess");
        // Kept to compare addresses; it may dangle once the caller's streams are gone.
        lastPostInputs = context.inputs;
    }
    void ProcessBlock(const Containers::IConstVector<Audio::DSP::IAudioStream>& inputs,
                      Containers::IVector<Audio::DSP::IAudioStream>& outputs, int sampleCount,
                      const Audio::DSP::IParamsVariations* variations) override
    {
        events.push_back("ProcessBlock");
        lastInputCount = inputs.GetCount();
        // Only the first input is looked at; -1 means the block came without inputs.
        lastInputSamples = inputs.GetCount() > 0 ? inputs.Get(0).GetSampleCount() : -1;
        lastVariations = variations;
        for (int c = 0; c < outputs.GetCount(); ++c)
        {
            Audio::DSP::IAudioStream& stream = outputs.Get(c);
            // Samples lie a stride apart: with a stride of 2, sample 3 goes to index 6 and the odd
            // places stay untouched.
            for (int i = 0; i < sampleCount; ++i)
                stream.GetSamples()[i * stream.GetStride()] = output;
        }
    }

    using CBaseCoreDSPFilter::AwaitsFirstBlock;
    using CBaseCoreDSPFilter::GetSampleRate;
    using CBaseCoreDSPFilter::SetInputParamsInfo;
    using CBaseCoreDSPFilter::SetOutputCurvesInfo;
    using CBaseCoreDSPFilter::SetOutputParamsInfo;

    /// How often `name` was recorded.
    int Count(const char* name) const
    {
        int count = 0;
        // Compares the text, since equal literals need not share an address.
        for (const char* event : events)
            count += std::string(event) == name ? 1 : 0;
        return count;
    }

    float output = 1.0f;
    bool forceReset = false;
    // Holds pointers to string literals, which live as long as the program, so nothing is copied
    // or freed.
    std::vector<const char*> events;
    std::vector<int> skipped;
    std::vector<float> lastParams;
    // Stays -1 until the first block, which tells "no block yet" from a block with 0 inputs.
    int lastInputCount = -1;
    int lastInputSamples = -1;
    const Audio::DSP::IParamsVariations* lastVariations = nullptr;
    const Containers::IConstVector<Audio::DSP::IAudioStream>* lastPostInputs = nullptr;

private:
    Audio::DSP::CProcessInfo m_ProcessInfo;
};

} // namespace Orvex::Tests
