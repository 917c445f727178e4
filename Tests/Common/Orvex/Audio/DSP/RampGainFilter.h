/*
 * Provides a mono filter whose audio and outputs can be worked out by hand and which remembers
 * what it was given. `ProcessBlock` has `Record` store the received orders and seed a small ramp,
 * runs the samples through it and keeps the values reached. The output updates publish those kept
 * values, so they show a block only when called after it. Tests read the recordings from the
 * public members.
 */
#pragma once

#include "Orvex/Audio/DSP/BaseCoreDSPFilter.h"
#include "Orvex/Audio/DSP/OutputDataSync.h"
#include "Orvex/Audio/DSP/ParamsValues.h"
#include "Orvex/Audio/DSP/PinInfo.h"
#include "Orvex/Audio/DSP/ProcessInfo.h"
#include "Orvex/Core/CharString.h"
#include "Orvex/Core/Containers/PointersValueVector.h"
#include "Orvex/Core/Containers/ValueVector.h"
#include "Orvex/Core/Dirty.h"
#include "Orvex/Core/Utilities/DynamicCollection.h"
#include "Orvex/DataModel/Objects/ProductInfo.h"
#include "Orvex/Math/ConstantBinaryFunction.h"
#include "Orvex/Math/ConstantFunction.h"

namespace Orvex::Tests {

/// A mono filter for tests of filters made of filters: out = in x "Gain" +
/// "Offset", both following the block's variations sample by sample (order 1
/// takes in order 2, then the value takes in order 1) and keeping the values
/// reached. "Shared" and "Trim" do nothing; they sit before and after the two
/// that a stereo filter can give each channel. One output of each kind:
/// parameters "Level" (the last output sample) and "Gain Out", the string
/// "Label" (the text in `labels`), the curve "Response" (flat at the gain, flagged on
/// every update) and the surface "Plane". It records what each block received
/// in members sized at construction, so processing allocates nothing.
class CRampGainFilter : public Audio::DSP::CBaseCoreDSPFilter
{
public:
    // The enumerators index the parameter list, the kept values and the columns of
    // `lastOrderValues` alike. `Gain` and `Offset` are neighbours, so a single index range can
    // select both.
    enum EParam : int
    {
        Shared,
        Gain,
        Offset,
        Trim,
        ParamsCount
    };
    static constexpr int MaxOrders = 3;
    // One more than the ramp uses, so a test can see an order that the audio ignores. It must not
    // fall below `MaxOrders`, because `Record` fills the ramp from the recorded rows.
    static constexpr int RecordedOrders = 4;

    CRampGainFilter() : m_Values(ParamsCount, nullptr), m_OutputValues(2, nullptr), m_CurveDirty(1)
    {
        using DataModel::Objects::CParamInfo;
        auto& params = GetInputParams().GetVector();
        params.SetSize(ParamsCount, true);
        params[Shared] = CParamInfo(0, 0.0f, 1.0f, 0.0f, "Shared", nullptr, "both channels", nullptr, false);
        params[Gain] = CParamInfo(2, 0.0f, 4.0f, 1.0f, "Gain", "x", "per channel", nullptr, false);
        params[Offset] = CParamInfo(2, -1.0f, 1.0f, 0.0f, "Offset", nullptr, nullptr, nullptr, false);
        params[Trim] = CParamInfo(2, -12.0f, 12.0f, 0.0f, "Trim", "dB", nullptr, nullptr, false);
        auto& outputs = GetOutputParams().GetVector();
        outputs.SetSize(2, true);
        outputs[0] = CParamInfo(2, -1.0f, 1.0f, 0.0f, "Level", nullptr, nullptr, nullptr, false);
        outputs[1] = CParamInfo(2, 0.0f, 4.0f, 1.0f, "Gain Out", nullptr, nullptr, nullptr, false);
        GetOutputStrings().GetVector().SetSize(1, true);
        GetOutputStrings().GetVector()[0].SetName("Label");
        GetOutputCurves().GetVector().SetSize(1, true);
        GetOutputCurves().GetVector()[0].SetName("Response");
        GetOutputSurfaces().GetVector().SetSize(1, true);
        GetOutputSurfaces().GetVector()[0].SetName("Plane");
        labels.GetValues().SetSize(1, true);
        PointOutputs();
        // Reads the defaults from the descriptions filled in above, so it has to come after them.
        // The filter starts at gain 1 and offset 0, which passes the input through.
        for (int i = 0; i < ParamsCount; ++i)
            m_Values.SetValue(i, params[i].GetDefault());
    }

    // Copies parameters, labels, output values and the curve's value, while the call records and
    // the last output sample start afresh. `sync` is copied as a pointer, so both filters refer to
    // the same object. The curve and surface lists are left out because they point at members of
    // `other`; `PointOutputs` aims the new lists at this object's own.
    CRampGainFilter(const CRampGainFilter& other)
        : IFilter(), CBaseCoreDSPFilter(other), sync(other.sync), labels(other.labels), m_Values(other.m_Values),
          m_OutputValues(other.m_OutputValues), m_CurveDirty(1), m_Curve(other.m_Curve.GetValue())
    {
        PointOutputs();
    }

    // The clone is allocated with `new` and belongs to the caller.
    Audio::DSP::IFilter* Clone() const override { return new CRampGainFilter(*this); }
    const DataModel::Objects::IConstProductInfo& GetProductInfo() const override
    {
        static const DataModel::Objects::CProductInfo product("Ramp Gain", "1", nullptr, nullptr);
        return product;
    }
    const Audio::DSP::IProcessInfo& GetProcessInfo() const override
    {
        static const Audio::DSP::CInputInfo input("Mono In", "the one input");
        static const Audio::DSP::COutputInfo output("Mono Out", "the one output");
        static const Audio::DSP::CProcessInfo pins(1, 1, &input, &output);
        return pins;
    }

    void SetInputParams(const Containers::IConstValueVector<float>& values) override
    {
        ++setInputParamsCalls;
        // A short vector leaves the remaining parameters as they were and a long one is read only
        // up to `ParamsCount`. `lastSetCount` still notes the full length that was passed.
        for (int i = 0; i < ParamsCount && i < values.GetCount(); ++i)
            m_Values.SetValue(i, values.GetValue(i));
        lastSetCount = values.GetCount();
    }
    float GetParam(int index) const { return m_Values.GetValue(index); }

    void ProcessBlock(const Containers::IConstVector<Audio::DSP::IAudioStream>& inputs,
                      Containers::IVector<Audio::DSP::IAudioStream>& outputs, int sampleCount,
                      const Audio::DSP::IParamsVariations* variations) override
    {
        ++blocks;
        lastVariations = variations;
        lastInputCount = inputs.GetCount();
        lastOutputCount = outputs.GetCount();
        // Row 0 starts from the kept values and the other rows from zero, so a block without
        // orders holds gain and offset steady. `Record` replaces the rows for which orders
        // arrived.
        float ramp[MaxOrders][2] = {{m_Values.GetValue(Gain), m_Values.GetValue(Offset)}, {}, {}};
        const int orders = Record(variations, ramp);
        // A missing input is treated as silence, which leaves just the offset in the output.
        const float* in = inputs.GetCount() > 0 ? inputs.Get(0).GetSamples() : nullptr;
        const int inStride = inputs.GetCount() > 0 ? inputs.Get(0).GetStride() : 0;
        float* out = outputs.GetCount() > 0 ? outputs.Get(0).GetSamples() : nullptr;
        const int outStride = outputs.GetCount() > 0 ? outputs.Get(0).GetStride() : 0;
        // Without an output stream the loop does not run at all, so the ramp does not advance and
        // the values kept below are those at the start of the block.
        for (int i = 0; i < sampleCount && out != nullptr; ++i)
        {
            const float x = in != nullptr ? in[i * inStride] : 0.0f;
            out[i * outStride] = x * ramp[0][0] + ramp[0][1];
            m_LastOutput = out[i * outStride];
            // Runs from the highest order down, so order 1 has taken in order 2 before the value
            // takes in order 1. A gain of 0 with orders 1 and 1 goes 0, 2, 5, 9. With fewer than
            // two orders the loop does nothing.
            for (int k = orders - 2; k >= 0; --k)
                for (int p = 0; p < 2; ++p)
                    ramp[k][p] += ramp[k + 1][p];
        }
        // The ramp has already advanced past the last sample, so these are the values the next
        // block would start with. `Shared` and `Trim` are recorded but not kept from the
        // variations.
        m_Values.SetValue(Gain, ramp[0][0]);
        m_Values.SetValue(Offset, ramp[0][1]);
    }

    void UpdateOutputParams() override
    {
        // The last sample written by any block; a block that writes no output leaves the earlier
        // one in place.
        m_OutputValues.SetValue(0, m_LastOutput);
        m_OutputValues.SetValue(1, m_Values.GetValue(Gain));
    }
    void UpdateOutputCurves() override
    {
        m_Curve.SetValue(m_Values.GetValue(Gain));
        m_CurveDirty.GetVector()[0].SetDirty();
    }

    const Containers::IConstValueVector<float>& GetOutputParamsValues() const override { return m_OutputValues; }
    const Containers::IConstValueVector<const char*>& GetOutputStringsValues() const override { return labels; }
    const Containers::IConstValueVector<const Math::IFunction&>& GetOutputCurvesValues() const override
    {
        return m_Curves;
    }
    Containers::IVector<Core::IDirty>& GetOutputCurvesDirty() override { return m_CurveDirty; }
    const Containers::IConstValueVector<const Math::IBinaryFunction&>& GetOutputSurfacesValues() const override
    {
        return m_Surfaces;
    }
    Audio::DSP::IOutputDataSync* GetOutputDataSync() override { return sync; }

    using CBaseCoreDSPFilter::GetSampleRate;
    using CBaseCoreDSPFilter::SetLatency;
    using CBaseCoreDSPFilter::SetTailLength;

    /// The filter's own output sync; none by default.
    Audio::DSP::IOutputDataSync* sync = nullptr;
    Containers::TValueVector<const char*, Core::CCharString> labels;
    int setInputParamsCalls = 0;
    int lastSetCount = -1;
    int blocks = 0;
    // -1 means that no block has arrived yet, which a block with no streams, recorded as 0, could
    // not be confused with.
    int lastInputCount = -1;
    int lastOutputCount = -1;
    // Kept for comparing addresses. The object belongs to the caller and may be gone once the
    // block is over.
    const Audio::DSP::IParamsVariations* lastVariations = nullptr;
    /// The number of orders the last block received, and the first four of
    /// them as received (-999 where an order is too short).
    int lastOrders = 0;
    // Rows beyond the orders of the last block keep what an earlier block left, so `lastOrders`
    // has to be checked before a row is read.
    float lastOrderValues[RecordedOrders][ParamsCount] = {};

private:
    // Notes the orders of a block and copies the gain and offset columns into `ramp`. The returned
    // count is capped at `MaxOrders`, whereas `lastOrders` keeps the full number: five orders are
    // noted as 5, recorded as four rows and followed as 3. With no orders `ramp` stays as the
    // caller set it.
    int Record(const Audio::DSP::IParamsVariations* variations, float (&ramp)[MaxOrders][2])
    {
        lastOrders = variations != nullptr ? variations->GetCount() : 0;
        for (int k = 0; k < lastOrders && k < RecordedOrders; ++k)
        {
            const Containers::IConstValueVector<float>& order = variations->GetVariation(k);
            for (int p = 0; p < ParamsCount; ++p)
                lastOrderValues[k][p] = p < order.GetCount() ? order.GetValue(p) : -999.0f;
        }
        const int orders = lastOrders < MaxOrders ? lastOrders : MaxOrders;
        for (int k = 0; k < orders; ++k)
        {
            ramp[k][0] = lastOrderValues[k][Gain];
            ramp[k][1] = lastOrderValues[k][Offset];
        }
        return orders;
    }

    // The lists refer to the curve and surface inside this very object, so each constructor has to
    // call this for itself.
    void PointOutputs()
    {
        m_Curves.GetPointers().SetSize(1, true);
        m_Curves.SetValue(0, m_Curve);
        m_Surfaces.GetPointers().SetSize(1, true);
        m_Surfaces.SetValue(0, m_Surface);
    }

    Audio::DSP::CParamsValues m_Values;
    Audio::DSP::CParamsValues m_OutputValues;
    float m_LastOutput = 0.0f;
    CoreUtilities::TDynamicCollection<Core::CDirty, Core::IDirty> m_CurveDirty;
    // Starts at the default gain, so the curve agrees with the parameter before the first update.
    Math::CConstantFunction m_Curve{1.0f};
    Containers::TPointersValueVector<Math::IFunction> m_Curves;
    Math::CConstantBinaryFunction m_Surface{0.5f};
    Containers::TPointersValueVector<Math::IBinaryFunction> m_Surfaces;
};

} // namespace Orvex::Tests
