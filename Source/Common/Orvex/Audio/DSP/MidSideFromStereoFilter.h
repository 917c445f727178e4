#pragma once

#include "Orvex/Audio/DSP/Algorithm/ChannelKernels.h"
#include "Orvex/Audio/DSP/AudioStream.h"
#include "Orvex/Audio/DSP/AudioStreams.h"
#include "Orvex/Audio/DSP/ConstParamsValuesMux.h"
#include "Orvex/Audio/DSP/Filter.h"
#include "Orvex/Audio/DSP/ForwardedOutputsFilter.h"
#include "Orvex/Audio/DSP/ParamsValues.h"
#include "Orvex/Audio/DSP/ParamsVariations.h"
#include "Orvex/Audio/DSP/ProcessContext.h"
#include "Orvex/Audio/DSP/StereoToMidSideInfo.h"
#include "Orvex/Core/Containers/ValueVector.h"
#include "Orvex/Core/Containers/Vector.h"
#include "Orvex/Core/Containers/VectorMux.h"
#include "Orvex/Core/Utilities/DynamicCollection.h"
#include "Orvex/DataModel/Objects/CurveInfo.h"
#include "Orvex/DataModel/Objects/ParamInfo.h"
#include "Orvex/DataModel/Objects/ParamValueToText.h"
#include "Orvex/DataModel/Objects/StringInfo.h"
#include "Orvex/DataModel/Objects/SurfaceInfo.h"

namespace Orvex::Audio::DSP {

/// A mid/side filter made of a stereo filter T: every left/right sample pair
/// is converted into a mid and a side sample around a centre factor c, T
/// processes mid as its first channel and side as its second, and T's output
/// is converted back to left/right in place. With a = 1 - c and b = 1 + c:
///   mid = (b R + a L) / 2,  side = (a R - b L) / 2,
///   L = (a M - b S) / (1 + c²),  R = (a S + b M) / (1 + c²),
/// so at c = 0 mid = (L + R) / 2, side = (R - L) / 2, L = M - S, R = M + S,
/// and the decoding inverts the encoding for every c.
///
/// The filter has one parameter of its own before (or, with the centre-last
/// flag, after) T's; T's descriptions are shown with "(L)" and "(R)" turned
/// into the mid and side tags. Everything else T offers (output values,
/// curves, pins, presets, product information, output sync) passes through.
///
/// c follows the own parameter's variations sample by sample (three orders at
/// most) and keeps the value reached from block to block; the decoding of a
/// block sees at every sample the c its encoding saw.
///
/// This base leaves open how a value becomes c (`UpdateCenter`) and `Clone`.
/// T has a default and a copy constructor and declares two inputs and two
/// outputs.
///
/// Thread: as `IFilter`; calls on one filter must not overlap (they share the
/// centre ramp, the mid/side buffers and the inner variations). Real-time
/// safe: yes, except construction, `Clone`, `Init` and the blocks longer than
/// `PreparedBlockLength`, in which the mid/side buffers grow to the block
/// (they never shrink).
/// Ownership: T is a member; the description lists are copies made at
/// construction.
template <class T>
class TMidSideFromStereoFilterBase : public CForwardedOutputsFilter
{
public:
    using CParamInfos =
        CoreUtilities::TDynamicCollection<DataModel::Objects::CParamInfo, DataModel::Objects::IConstParamInfo>;

    /// `midTag` and `sideTag` replace "(L)" and "(R)" in T's names; with
    /// `centerLast` the own parameter follows T's instead of preceding them.
    /// The inner variations get room for three orders of T's parameters here,
    /// so that the first ramped block allocates nothing.
    TMidSideFromStereoFilterBase(const char* midTag, const char* sideTag, bool centerLast)
        : m_Inner(), m_Infos(m_Inner, midTag, sideTag), m_OwnInfos(1), m_InputParams(&m_OwnInfos, &m_Infos.inputs),
          m_InnerVariations(MaxOrders, m_Infos.inputs.GetCount()), m_MidSide(2), m_CenterLast(centerLast)
    {
        PlaceOwnParams();
        PointOutputViews();
    }

    /// Copies T; the lists are built again from the copy with the source's
    /// tags; fresh buffers and variations; the centre ramp starts at 0.
    TMidSideFromStereoFilterBase(const TMidSideFromStereoFilterBase& other)
        : IFilter(), CForwardedOutputsFilter(other), m_Inner(other.m_Inner),
          m_Infos(m_Inner, other.m_Infos.inputs.GetMidTag(), other.m_Infos.inputs.GetSideTag()), m_OwnInfos(1),
          m_InputParams(&m_OwnInfos, &m_Infos.inputs), m_InnerVariations(MaxOrders, m_Infos.inputs.GetCount()),
          m_MidSide(2), m_CenterLast(other.m_CenterLast)
    {
        PlaceOwnParams();
        PointOutputViews();
    }

    TMidSideFromStereoFilterBase& operator=(const TMidSideFromStereoFilterBase&) = delete;
    ~TMidSideFromStereoFilterBase() override = default;

    const DataModel::Objects::IConstProductInfo& GetProductInfo() const override { return m_Inner.GetProductInfo(); }
    /// Gives the mid/side buffers room for blocks of `PreparedBlockLength`
    /// samples, then T's `Init`; with the flag set (read after T's call) every
    /// parameter, the own one too, takes its default.
    /// Real-time safe: no (allocates).
    void Init(double sampleRate, bool& resetParams) override
    {
        for (int stream = 0; stream < m_MidSide.GetCount(); ++stream)
        {
            auto& samples = m_MidSide.GetVector()[stream].GetVector();
            const int count = samples.GetCount();
            samples.SetSize(PreparedBlockLength, false);
            samples.SetSize(count, false);
        }
        m_Inner.Init(sampleRate, resetParams);
        PointOutputViews();
        if (!resetParams)
            return;
        CParamsValues defaults(m_InputParams.GetCount(), nullptr);
        for (int i = 0; i < defaults.GetCount(); ++i)
            defaults.SetValue(i, m_InputParams.Get(i).GetDefault());
        SetInputParams(defaults);
    }
    /// Empties the mid/side buffers, then resets T; c keeps its value. The
    /// buffers keep their room: a host resets between plays, and the next
    /// block must not allocate on the audio thread.
    void Reset() override
    {
        for (int stream = 0; stream < m_MidSide.GetCount(); ++stream)
            m_MidSide.GetVector()[stream].GetVector().SetSize(0, false);
        m_Inner.Reset();
    }
    Containers::IVector<DataModel::Objects::IConstParamInfo>& GetInputParamsInfo() override { return m_InputParams; }
    const Containers::IConstVector<DataModel::Objects::IConstParamInfo>& GetInputParamsInfo() const override
    {
        return m_InputParams;
    }
    /// T gets every value but the own one, in order; c takes the new value at
    /// once (its increments stay).
    void SetInputParams(const Containers::IConstValueVector<float>& values) override
    {
        const int count = values.GetCount();
        const CConstParamsValuesDeMux innerValues(values, m_CenterLast ? 0 : 1,
                                                  m_CenterLast ? count - 2 : count - 1);
        m_Inner.SetInputParams(innerValues);
        UpdateCenter(values, 0);
    }
    /// T's: the lift has T's pins.
    const IProcessInfo& GetProcessInfo() const override { return m_Inner.GetProcessInfo(); }
    int GetTailLength() const override { return m_Inner.GetTailLength(); }
    int GetLatency() const override { return m_Inner.GetLatency(); }
    /// Encodes the inputs into the mid/side buffers, lets T process them into
    /// the outputs, then decodes the outputs in place. Does nothing when the
    /// context holds fewer streams than T declares.
    void Process(const CProcessContext& context) override
    {
        const IProcessInfo& pins = m_Inner.GetProcessInfo();
        const int inputPins = pins.GetInputsInfo().GetCount();
        const int outputPins = pins.GetOutputsInfo().GetCount();
        if (CountOf(context.inputs) < inputPins || CountOf(context.outputs) < outputPins)
            return;
        for (int stream = 0; stream < m_MidSide.GetCount(); ++stream)
            m_MidSide.GetVector()[stream].GetVector().SetSize(context.sampleCount, false);
        if (inputPins > 0)
            EncodeMidSide(*context.inputs, m_MidSide, context.sampleCount, context.variations);
        m_Inner.Process(PrepareInnerContext(context, &m_MidSide));
        if (outputPins > 0)
            DecodeMidSide(*context.outputs, *context.outputs, context.sampleCount, context.variations);
    }
    /// T processes silence (its inputs handed on as they are), then the
    /// outputs are decoded in place. False, touching nothing, when the context
    /// holds fewer output streams than T declares.
    bool ProcessSilence(const CProcessContext& context) override
    {
        const int outputPins = m_Inner.GetProcessInfo().GetOutputsInfo().GetCount();
        if (CountOf(context.outputs) < outputPins)
            return false;
        const bool processed = m_Inner.ProcessSilence(PrepareInnerContext(context, context.inputs));
        if (outputPins > 0)
            DecodeMidSide(*context.outputs, *context.outputs, context.sampleCount, context.variations);
        return processed;
    }
    IOutputDataSync* GetOutputDataSync() override { return m_Inner.GetOutputDataSync(); }
    /// T's; its output values and flags are shown as T hands them out now.
    void UpdateOutputs() override
    {
        m_Inner.UpdateOutputs();
        PointOutputViews();
    }
    const ILegacyPresets& GetLegacyPresets() const override { return m_Inner.GetLegacyPresets(); }

    /// Stores as centre ramp entry `order` (0 the value of c, 1 its increment
    /// per sample, 2 the increment of that) what the own parameter's value in
    /// `values` stands for.
    virtual void UpdateCenter(const Containers::IConstValueVector<float>& values, int order) = 0;

    /// Left/right input streams 0 and 1 into mid (stream 0) and side (stream 1)
    /// of `midSide`, c following `variations` (null: c as it stands).
    /// Nothing is converted without two streams on each side.
    void EncodeMidSide(const Containers::IConstVector<IAudioStream>& inputs,
                       Containers::IVector<IAudioStream>& midSide, int sampleCount,
                       const IParamsVariations* variations)
    {
        TransformPairs(
            inputs, midSide, sampleCount, variations,
            [](float left, float right, float c, float& mid, float& side) {
                Algorithm::MidSideOf(left, right, c, mid, side);
            },
            [](const SChannels& channels, int first, int count, const float* centers) {
                if (!channels.IsContiguous())
                    return false;
                Algorithm::EncodeMidSide(channels.first + first, channels.second + first, centers,
                                         channels.outFirst + first, channels.outSecond + first, count);
                return true;
            });
    }

    /// Mid (stream 0) and side (stream 1) of `sources` back into left (stream 0)
    /// and right (stream 1) of `destinations`, which may be the same streams:
    /// both samples are read before either is written. c follows `variations`
    /// from the same start as the encoding.
    void DecodeMidSide(const Containers::IConstVector<IAudioStream>& sources,
                       Containers::IVector<IAudioStream>& destinations, int sampleCount,
                       const IParamsVariations* variations)
    {
        TransformPairs(
            sources, destinations, sampleCount, variations,
            [](float mid, float side, float c, float& left, float& right) {
                Algorithm::LeftRightOf(mid, side, c, left, right);
            },
            [](const SChannels& channels, int first, int count, const float* centers) {
                if (!channels.IsContiguous() || channels.outFirst != channels.first ||
                    channels.outSecond != channels.second)
                    return false;
                Algorithm::DecodeMidSideInPlace(channels.outFirst + first, channels.outSecond + first, centers,
                                                count);
                return true;
            });
    }

protected:
    /// The own parameter's position in the input parameter list.
    int GetCenterIndex() const { return m_CenterIndex; }
    /// The own descriptions (one), for the derived class to fill.
    CParamInfos& GetOwnParamsInfo() { return m_OwnInfos; }
    /// Orders outside 0 .. 2 are ignored.
    void SetCenterRamp(int order, float value)
    {
        if (order >= 0 && order < MaxOrders)
            m_CenterRamp[order] = value;
    }

    T& GetInnerFilter() { return m_Inner; }
    const T& GetInnerFilter() const { return m_Inner; }

private:
    /// Streams 0 and 1 of `sources` through `transform` (first, second, c →
    /// first, second) into streams 0 and 1 of `destinations`, sample by sample,
    /// both read before either is written; c runs along its ramp a run at a
    /// time. `run` (channels, first sample, count, centres) does a run in
    /// vector registers with the same bits where the layout lets it, and
    /// returns whether it did. Nothing without two streams on each side.
    template <class Transform, class Run>
    void TransformPairs(const Containers::IConstVector<IAudioStream>& sources,
                        Containers::IVector<IAudioStream>& destinations, int sampleCount,
                        const IParamsVariations* variations, Transform transform, Run run)
    {
        const int orders = StartCenterRamp(variations);
        if (sources.GetCount() < 2 || destinations.GetCount() < 2)
            return;
        const SChannels channels = SChannels::Of(sources, destinations);
        if (!channels.IsValid(sampleCount))
            return;
        float centers[CenterRunLength];
        for (int first = 0; first < sampleCount; first += CenterRunLength)
        {
            const int count = WriteCenterRun(orders, sampleCount - first, centers);
            if (run(channels, first, count, centers))
                continue;
            for (int k = 0; k < count; ++k)
            {
                const int i = first + k;
                float outFirst;
                float outSecond;
                transform(channels.first[i * channels.firstStride], channels.second[i * channels.secondStride],
                          centers[k], outFirst, outSecond);
                channels.outFirst[i * channels.outFirstStride] = outFirst;
                channels.outSecond[i * channels.outSecondStride] = outSecond;
            }
        }
    }

    /// The samples whose values of c are written out at a time.
    static constexpr int CenterRunLength = 64;
    /// A block's variations have at most three orders that mean something.
    static constexpr int MaxOrders = MaxRampOrders;

    /// T's descriptions under mid/side names: copies made once.
    struct SMidSideInfos
    {
        SMidSideInfos(T& inner, const char* midTag, const char* sideTag)
            : inputs(inner.GetInputParamsInfo(), midTag, sideTag),
              outputParams(inner.GetOutputParamsInfo(), midTag, sideTag),
              outputStrings(inner.GetOutputStringsInfo(), midTag, sideTag),
              outputCurves(inner.GetOutputCurvesInfo(), midTag, sideTag),
              outputSurfaces(inner.GetOutputSurfacesInfo(), midTag, sideTag)
        {
        }

        TStereoToMidSideInfo<DataModel::Objects::CParamInfo, DataModel::Objects::IConstParamInfo> inputs;
        TStereoToMidSideInfo<DataModel::Objects::CParamInfo, DataModel::Objects::IConstParamInfo> outputParams;
        TStereoToMidSideInfo<DataModel::Objects::CStringInfo, DataModel::Objects::IConstStringInfo> outputStrings;
        TStereoToMidSideInfo<DataModel::Objects::CCurveInfo, DataModel::Objects::IConstCurveInfo> outputCurves;
        TStereoToMidSideInfo<DataModel::Objects::CSurfaceInfo, DataModel::Objects::IConstSurfaceInfo> outputSurfaces;
    };

    /// Two channels read and two written, as plain pointers and strides.
    struct SChannels
    {
        const float* first;
        int firstStride;
        const float* second;
        int secondStride;
        float* outFirst;
        int outFirstStride;
        float* outSecond;
        int outSecondStride;

        static SChannels Of(const Containers::IConstVector<IAudioStream>& from,
                            Containers::IVector<IAudioStream>& to)
        {
            return SChannels{from.Get(0).GetSamples(), from.Get(0).GetStride(), from.Get(1).GetSamples(),
                             from.Get(1).GetStride(),  to.Get(0).GetSamples(),  to.Get(0).GetStride(),
                             to.Get(1).GetSamples(),   to.Get(1).GetStride()};
        }

        /// Every channel's samples side by side.
        bool IsContiguous() const
        {
            return firstStride == 1 && secondStride == 1 && outFirstStride == 1 && outSecondStride == 1;
        }

        /// A block of samples needs every pointer.
        bool IsValid(int sampleCount) const
        {
            return sampleCount <= 0 ||
                   (first != nullptr && second != nullptr && outFirst != nullptr && outSecond != nullptr);
        }
    };

    static int CountOf(const Containers::IConstVector<IAudioStream>* streams)
    {
        return streams != nullptr ? streams->GetCount() : 0;
    }

    /// The descriptions under mid/side names, T's values and flags.
    void PointOutputViews()
    {
        SOutputViews views;
        views.params = &m_Infos.outputParams;
        views.paramsValues = &m_Inner.GetOutputParamsValues();
        views.strings = &m_Infos.outputStrings;
        views.stringsValues = &m_Inner.GetOutputStringsValues();
        views.curves = &m_Infos.outputCurves;
        views.curvesValues = &m_Inner.GetOutputCurvesValues();
        views.curvesDirty = &m_Inner.GetOutputCurvesDirty();
        views.surfaces = &m_Infos.outputSurfaces;
        views.surfacesValues = &m_Inner.GetOutputSurfacesValues();
        views.surfacesDirty = &m_Inner.GetOutputSurfacesDirty();
        SetOutputViews(views);
    }

    void PlaceOwnParams()
    {
        m_CenterIndex = 0;
        if (!m_CenterLast)
            return;
        m_InputParams.Swap();
        m_CenterIndex = m_InputParams.GetCount() - 1;
    }

    /// Loads the block's start values of the ramp from at most three orders
    /// of `variations`; returns the number of orders the ramp follows.
    int StartCenterRamp(const IParamsVariations* variations)
    {
        if (variations == nullptr)
            return 0;
        const int orders = variations->GetCount() < MaxOrders ? variations->GetCount() : MaxOrders;
        for (int order = 0; order < orders; ++order)
            UpdateCenter(variations->GetVariation(order), order);
        return orders;
    }

    /// The values of c for the next samples, at most `CenterRunLength` and at
    /// most `remaining`, into `centers`, moving c on past them: after each
    /// sample the increment takes in the second-order increment before c takes
    /// in the increment. The ramp stays in locals, which the compiler keeps in
    /// registers while the loop writes. Returns the number of values written.
    int WriteCenterRun(int orders, int remaining, float* centers)
    {
        const int count = remaining < CenterRunLength ? remaining : CenterRunLength;
        float center = m_CenterRamp[0];
        float step = m_CenterRamp[1];
        const float bend = m_CenterRamp[2];
        for (int k = 0; k < count; ++k)
        {
            centers[k] = center;
            if (orders >= 3)
                step += bend;
            if (orders >= 2)
                center += step;
        }
        m_CenterRamp[0] = center;
        m_CenterRamp[1] = step;
        return count;
    }

    /// The context T processes `context` in, with `inputs` and the inner
    /// variations built for the block.
    CProcessContext PrepareInnerContext(const CProcessContext& context,
                                        const Containers::IConstVector<IAudioStream>* inputs)
    {
        BuildInnerVariations(context.variations);
        CProcessContext innerContext = context;
        innerContext.inputs = inputs;
        innerContext.variations = &m_InnerVariations;
        return innerContext;
    }

    /// T's part of every order of `variations` (every value but the own one),
    /// without trailing all-zero orders; no order without variations. Storage
    /// is kept from block to block.
    void BuildInnerVariations(const IParamsVariations* variations)
    {
        m_InnerVariations.GetVariations().SetSize(0, false);
        if (variations == nullptr || variations->GetCount() < 1)
            return;
        const int innerCount = variations->GetVariation(0).GetCount() - 1;
        m_InnerVariations.CopyFrom(variations, m_CenterLast ? 0 : 1, innerCount, false);
        TrimParamsVariations(m_InnerVariations);
    }

    int m_CenterIndex = 0;
    T m_Inner;
    SMidSideInfos m_Infos;
    // The own list is built before the mux: taking its vector interface
    // reaches through its virtual base, which exists only once it is built.
    CParamInfos m_OwnInfos;
    Containers::TVectorMux<DataModel::Objects::IConstParamInfo> m_InputParams;
    CDynamicParamsVariations m_InnerVariations;
    float m_CenterRamp[MaxOrders] = {};
    CDynamicAudioStreams m_MidSide;
    bool m_CenterLast;
};

/// The mid/side lift with its "Center" parameter (-100 to 100 %, default 0,
/// shown as "%+.0f"): c = 0.01 x the value, so -100 makes mid the left and
/// side the right channel, +100 makes mid the right channel and side the
/// inverted left one. The value is not clamped: the decoding inverts the
/// encoding for any c. T's channel tags "(L)" and "(R)" read "(M)" and "(S)".
/// Thread: as the base. Real-time safe: as the base.
template <class T>
class TMidSideFromStereoFilter : public TMidSideFromStereoFilterBase<T>
{
public:
    /// With `centerLast` false "Center" is input parameter 0, T's follow.
    explicit TMidSideFromStereoFilter(bool centerLast = false)
        : TMidSideFromStereoFilterBase<T>("(M)", "(S)", centerLast)
    {
        SetCenterInfo();
    }
    TMidSideFromStereoFilter(const TMidSideFromStereoFilter& other)
        : IFilter(), TMidSideFromStereoFilterBase<T>(other)
    {
        SetCenterInfo();
    }
    TMidSideFromStereoFilter& operator=(const TMidSideFromStereoFilter&) = delete;
    ~TMidSideFromStereoFilter() override = default;

    IFilter* Clone() const override { return new TMidSideFromStereoFilter(*this); }

    /// c (or its increments) = 0.01 x the "Center" entry of `values`, in
    /// 32-bit float; a vector too short to hold that entry changes nothing.
    void UpdateCenter(const Containers::IConstValueVector<float>& values, int order) override
    {
        const int index = this->GetCenterIndex();
        if (index < values.GetCount())
            this->SetCenterRamp(order, values.GetValue(index) * 0.01f);
    }

private:
    void SetCenterInfo()
    {
        this->GetOwnParamsInfo().GetVector()[0] = DataModel::Objects::CParamInfo(
            DataModel::Objects::IConstParamInfo::Continuous, -100.0f, 100.0f, 0.0f, "Center", "%",
            "Defines the Center of Mid/Side conversion",
            new DataModel::Objects::CParamValueToText("%+.0f", false, "{value}"), true);
    }
};

} // namespace Orvex::Audio::DSP
