#pragma once

#include "Orvex/Audio/DSP/AudioStream.h"
#include "Orvex/Audio/DSP/AudioStreams.h"
#include "Orvex/Audio/DSP/BaseCoreDSPFilter.h"
#include "Orvex/Audio/DSP/ConstParamsValuesMux.h"
#include "Orvex/Audio/DSP/DynamicParamsValues.h"
#include "Orvex/Audio/DSP/Filter.h"
#include "Orvex/Audio/DSP/MonoToStereoInfo.h"
#include "Orvex/Audio/DSP/OutputDataSyncMux.h"
#include "Orvex/Audio/DSP/ParamsVariations.h"
#include "Orvex/Audio/DSP/ProcessContext.h"
#include "Orvex/Audio/DSP/ProcessInfo.h"
#include "Orvex/Containers/ValueVector.h"
#include "Orvex/Containers/ValueVectorMux.h"
#include "Orvex/Containers/Vector.h"
#include "Orvex/Containers/VectorMux.h"
#include "Orvex/Core/Dirty.h"
#include "Orvex/DataModel/Objects/CurveInfo.h"
#include "Orvex/DataModel/Objects/ParamInfo.h"
#include "Orvex/DataModel/Objects/StringInfo.h"
#include "Orvex/DataModel/Objects/SurfaceInfo.h"
#include "Orvex/Math/ConstFunctionValuesMux.h"
#include "Orvex/Math/Function.h"

#include <type_traits>

namespace Orvex::Audio::DSP {

/// Whether a stereo lift runs the blocks of its two mono filters side by side
/// through `CBaseCoreDSPFilter::ProcessPair`: a filter class T asks for it with
/// a member `static constexpr bool PairsChannels = true`.
template <class T, class = void>
struct TPairsChannels : std::false_type
{
};

template <class T>
struct TPairsChannels<T, std::void_t<decltype(T::PairsChannels)>> : std::bool_constant<T::PairsChannels>
{
};

/// A two-channel filter made of two mono filters of class T: audio channel 0
/// runs through the left filter, channel 1 through the right one, the left
/// filter finishing its block before the right one starts, or, when T pairs
/// channels (`TPairsChannels`), both blocks side by side. Both filters share
/// one parameter list, the left filter's, and receive the same values and
/// variations. Every output of both filters shows in one joined list per kind,
/// the left filter's entries first with " (L)" appended to their names, then
/// the right filter's with " (R)"; output value i always belongs to output
/// description i. The change flags seen through the joined lists are the mono
/// filters' own.
///
/// T is an `IFilter` with a default and a copy constructor (one input and one
/// output pin in this system). Each stereo pin is named after the mono
/// filter's first pin.
///
/// Thread: as `IFilter` (processing on the audio thread); the lift takes no
/// lock. Real-time safe: yes, except construction, `Clone` and `Init`
/// (allocate).
/// Ownership: both mono filters are members; the description lists are copies
/// made at construction.
template <class T>
class TStereoFromMonoFilter : public virtual IFilter
{
public:
    TStereoFromMonoFilter()
        : m_Left(), m_Right(), m_Outputs(m_Left, m_Right),
          m_InputPins(2 * m_Left.GetProcessInfo().GetInputsInfo().GetCount()),
          m_OutputPins(2 * m_Left.GetProcessInfo().GetOutputsInfo().GetCount()),
          m_ProcessInfo(m_InputPins, m_OutputPins), m_OutputDataSync(&m_Left, &m_Right)
    {
        NamePinsAfterMonoFilter();
    }

    /// Copies both mono filters; the output lists and joined views are built
    /// again over the copies, the pins copied.
    TStereoFromMonoFilter(const TStereoFromMonoFilter& other)
        : IFilter(), m_Left(other.m_Left), m_Right(other.m_Right), m_Outputs(m_Left, m_Right),
          m_InputPins(other.m_InputPins), m_OutputPins(other.m_OutputPins), m_ProcessInfo(other.m_ProcessInfo),
          m_OutputDataSync(&m_Left, &m_Right)
    {
    }

    TStereoFromMonoFilter& operator=(const TStereoFromMonoFilter&) = delete;
    ~TStereoFromMonoFilter() override = default;

    IFilter* Clone() const override { return new TStereoFromMonoFilter(*this); }
    /// The left filter's.
    const DataModel::Objects::IConstProductInfo& GetProductInfo() const override { return m_Left.GetProductInfo(); }
    /// Left, then right; both see the same flag, read afterwards by the caller.
    void Init(double sampleRate, bool& resetParams) override
    {
        m_Left.Init(sampleRate, resetParams);
        m_Right.Init(sampleRate, resetParams);
    }
    void Reset() override
    {
        m_Left.Reset();
        m_Right.Reset();
    }
    /// The left filter's list: both channels share it.
    Containers::IVector<DataModel::Objects::IConstParamInfo>& GetInputParamsInfo() override
    {
        return m_Left.GetInputParamsInfo();
    }
    const Containers::IConstVector<DataModel::Objects::IConstParamInfo>& GetInputParamsInfo() const override
    {
        return m_Left.GetInputParamsInfo();
    }
    /// The same values to left, then right.
    void SetInputParams(const Containers::IConstValueVector<float>& values) override
    {
        m_Left.SetInputParams(values);
        m_Right.SetInputParams(values);
    }
    const IProcessInfo& GetProcessInfo() const override { return m_ProcessInfo; }
    /// The larger of the two channels'.
    int GetTailLength() const override { return Larger(m_Left.GetTailLength(), m_Right.GetTailLength()); }
    int GetLatency() const override { return Larger(m_Left.GetLatency(), m_Right.GetLatency()); }
    /// Stream 0 through the left filter and stream 1 through the right one,
    /// both with the context's variations.
    void Process(const CProcessContext& context) override
    {
        ProcessChannels(context, context.variations, context.variations);
    }
    /// Both filters process silence into their output stream; true when either
    /// still produced a tail.
    bool ProcessSilence(const CProcessContext& context) override
    {
        const bool left = ProcessChannelSilence(m_Left, 0, context, context.variations);
        const bool right = ProcessChannelSilence(m_Right, 1, context, context.variations);
        return left || right;
    }
    /// The joined sync of both filters, null when neither has one.
    IOutputDataSync* GetOutputDataSync() override { return m_OutputDataSync.GetOutputDataSync(); }
    /// Both filters update; the joined value and curve views then follow the
    /// vectors the filters now hand out.
    void UpdateOutputs() override
    {
        m_Left.UpdateOutputs();
        m_Right.UpdateOutputs();
        m_Outputs.paramsValues.SetSources(m_Left.GetOutputParamsValues(), m_Right.GetOutputParamsValues());
        m_Outputs.curvesValues.SetVectors(&m_Left.GetOutputCurvesValues(), &m_Right.GetOutputCurvesValues());
    }
    Containers::IVector<DataModel::Objects::IConstParamInfo>& GetOutputParamsInfo() override
    {
        return m_Outputs.params;
    }
    const Containers::IConstVector<DataModel::Objects::IConstParamInfo>& GetOutputParamsInfo() const override
    {
        return m_Outputs.params;
    }
    const Containers::IConstValueVector<float>& GetOutputParamsValues() const override
    {
        return m_Outputs.paramsValues;
    }
    Containers::IVector<DataModel::Objects::IConstStringInfo>& GetOutputStringsInfo() override
    {
        return m_Outputs.strings;
    }
    const Containers::IConstVector<DataModel::Objects::IConstStringInfo>& GetOutputStringsInfo() const override
    {
        return m_Outputs.strings;
    }
    const Containers::IConstValueVector<const char*>& GetOutputStringsValues() const override
    {
        return m_Outputs.stringsValues;
    }
    Containers::IVector<DataModel::Objects::IConstCurveInfo>& GetOutputCurvesInfo() override
    {
        return m_Outputs.curves;
    }
    const Containers::IConstVector<DataModel::Objects::IConstCurveInfo>& GetOutputCurvesInfo() const override
    {
        return m_Outputs.curves;
    }
    const Containers::IConstValueVector<const Math::IFunction&>& GetOutputCurvesValues() const override
    {
        return m_Outputs.curvesValues;
    }
    Containers::IVector<Core::IDirty>& GetOutputCurvesDirty() override { return m_Outputs.curvesDirty; }
    Containers::IVector<DataModel::Objects::IConstSurfaceInfo>& GetOutputSurfacesInfo() override
    {
        return m_Outputs.surfaces;
    }
    const Containers::IConstVector<DataModel::Objects::IConstSurfaceInfo>& GetOutputSurfacesInfo() const override
    {
        return m_Outputs.surfaces;
    }
    const Containers::IConstValueVector<const Math::IBinaryFunction&>& GetOutputSurfacesValues() const override
    {
        return m_Outputs.surfacesValues;
    }
    Containers::IVector<Core::IDirty>& GetOutputSurfacesDirty() override { return m_Outputs.surfacesDirty; }
    /// The left filter's.
    const ILegacyPresets& GetLegacyPresets() const override { return m_Left.GetLegacyPresets(); }

protected:
    T& GetLeftFilter() { return m_Left; }
    T& GetRightFilter() { return m_Right; }
    const T& GetLeftFilter() const { return m_Left; }
    const T& GetRightFilter() const { return m_Right; }

    /// Runs `filter` on stream `channel` of the context's vectors, each handed
    /// on as a vector of one stream (none when the stereo filter has no pin of
    /// that direction), with `variations`. A context without a stream vector
    /// gives the mono filter none either.
    void ProcessChannel(T& filter, int channel, const CProcessContext& context, const IParamsVariations* variations)
    {
        CAudioStreamToStreams input(StreamAt(context.inputs, m_InputPins, channel), false);
        CAudioStreamToStreams output(StreamAt(context.outputs, m_OutputPins, channel), false);
        filter.Process(ChannelContext(context, input, output, variations));
    }

    /// Both channels as `ProcessChannel` runs each, the left one with
    /// `leftVariations`, the right one with `rightVariations`: side by side
    /// when T pairs channels, otherwise left, then right.
    void ProcessChannels(const CProcessContext& context, const IParamsVariations* leftVariations,
                         const IParamsVariations* rightVariations)
    {
        if constexpr (TPairsChannels<T>::value)
        {
            CAudioStreamToStreams leftInput(StreamAt(context.inputs, m_InputPins, 0), false);
            CAudioStreamToStreams leftOutput(StreamAt(context.outputs, m_OutputPins, 0), false);
            CAudioStreamToStreams rightInput(StreamAt(context.inputs, m_InputPins, 1), false);
            CAudioStreamToStreams rightOutput(StreamAt(context.outputs, m_OutputPins, 1), false);
            CBaseCoreDSPFilter::ProcessPair(m_Left, ChannelContext(context, leftInput, leftOutput, leftVariations),
                                            m_Right,
                                            ChannelContext(context, rightInput, rightOutput, rightVariations));
        }
        else
        {
            ProcessChannel(m_Left, 0, context, leftVariations);
            ProcessChannel(m_Right, 1, context, rightVariations);
        }
    }

    /// As `ProcessChannel` for a silent block: the inputs are handed on as they
    /// are, the output stream `channel` as a vector of one stream.
    bool ProcessChannelSilence(T& filter, int channel, const CProcessContext& context,
                               const IParamsVariations* variations)
    {
        CAudioStreamToStreams output(StreamAt(context.outputs, m_OutputPins, channel), false);
        CProcessContext channelContext = context;
        channelContext.outputs = context.outputs != nullptr ? &output : nullptr;
        channelContext.variations = variations;
        return filter.ProcessSilence(channelContext);
    }

private:
    static int Larger(int first, int second) { return first > second ? first : second; }

    /// `context` for one channel: its streams as the vectors of one stream
    /// `input` and `output` (none where the context has none), `variations`.
    static CProcessContext ChannelContext(const CProcessContext& context, CAudioStreamToStreams& input,
                                          CAudioStreamToStreams& output, const IParamsVariations* variations)
    {
        CProcessContext channelContext = context;
        channelContext.inputs = context.inputs != nullptr ? &input : nullptr;
        channelContext.outputs = context.outputs != nullptr ? &output : nullptr;
        channelContext.variations = variations;
        return channelContext;
    }

    /// Stream `channel` of `streams`, or null without pins or without such a
    /// stream. Input streams come as read-only references; the one-stream
    /// vector that carries them on is itself handed on read-only.
    template <class Streams>
    static IAudioStream* StreamAt(Streams* streams, int pins, int channel)
    {
        if (streams == nullptr || pins == 0 || streams->GetCount() <= channel)
            return nullptr;
        return const_cast<IAudioStream*>(&streams->Get(channel));
    }

    void NamePinsAfterMonoFilter()
    {
        const IProcessInfo& mono = m_Left.GetProcessInfo();
        if (mono.GetInputsInfo().GetCount() > 0)
            for (int pin = 0; pin < m_InputPins; ++pin)
                m_ProcessInfo.GetInputsInfo().GetVector()[pin].Copy(mono.GetInputsInfo().Get(0));
        if (mono.GetOutputsInfo().GetCount() > 0)
            for (int pin = 0; pin < m_OutputPins; ++pin)
                m_ProcessInfo.GetOutputsInfo().GetVector()[pin].Copy(mono.GetOutputsInfo().Get(0));
    }

    /// Every output of both filters as one list per kind, left entries
    /// first: the descriptions are copies, the values and flags views.
    struct SJoinedOutputs
    {
        SJoinedOutputs(T& left, T& right)
            : params(left.GetOutputParamsInfo(), 0, -1), strings(left.GetOutputStringsInfo(), 0, -1),
              curves(left.GetOutputCurvesInfo(), 0, -1), surfaces(left.GetOutputSurfacesInfo(), 0, -1),
              paramsValues(left.GetOutputParamsValues(), right.GetOutputParamsValues()),
              stringsValues(&left.GetOutputStringsValues(), &right.GetOutputStringsValues()),
              curvesValues(&left.GetOutputCurvesValues(), &right.GetOutputCurvesValues()),
              surfacesValues(&left.GetOutputSurfacesValues(), &right.GetOutputSurfacesValues()),
              curvesDirty(&left.GetOutputCurvesDirty(), &right.GetOutputCurvesDirty()),
              surfacesDirty(&left.GetOutputSurfacesDirty(), &right.GetOutputSurfacesDirty())
        {
        }

        TMonoToStereoInfo<DataModel::Objects::CParamInfo, DataModel::Objects::IConstParamInfo> params;
        TMonoToStereoInfo<DataModel::Objects::CStringInfo, DataModel::Objects::IConstStringInfo> strings;
        TMonoToStereoInfo<DataModel::Objects::CCurveInfo, DataModel::Objects::IConstCurveInfo> curves;
        TMonoToStereoInfo<DataModel::Objects::CSurfaceInfo, DataModel::Objects::IConstSurfaceInfo> surfaces;
        CConstParamsValuesMux paramsValues;
        Containers::TConstValueVectorMux<const char*> stringsValues;
        Math::CConstFunctionValuesMux curvesValues;
        Containers::TConstValueVectorMux<const Math::IBinaryFunction&> surfacesValues;
        Containers::TVectorMux<Core::IDirty> curvesDirty;
        Containers::TVectorMux<Core::IDirty> surfacesDirty;
    };

    T m_Left;
    T m_Right;
    SJoinedOutputs m_Outputs;
    int m_InputPins;
    int m_OutputPins;
    CProcessInfo m_ProcessInfo;
    COutputDataSyncMux m_OutputDataSync;
};

/// The stereo lift in which each channel has its own parameters, except for a
/// shared run at the start and at the end of the mono parameter list: mono
/// parameters `first` to `last` exist once per channel (" (L)", then " (R)"),
/// the others once for both. Every value vector and every variation vector
/// of a block is split into the mono-ordered vector of each channel; trailing
/// variation orders that are all zero for a channel are dropped, so a ramp on
/// one channel leaves the other with its start values alone.
///
/// Thread: as `IFilter`; `Process`, `ProcessSilence` and `SetInputParams`
/// share the scratch variations (one object, and a second for the right
/// channel while both channels run side by side), so they must not overlap on
/// one filter. Real-time safe: yes, except construction, `Clone` and `Init`
/// (allocate): the scratch holds three orders of the mono parameter count from
/// construction on and keeps its storage between blocks.
template <class T>
class TFullStereoFromMonoFilter : public TStereoFromMonoFilter<T>
{
public:
    /// `first` and `last` are mono parameter indexes, `last` -1 for the last
    /// mono parameter.
    TFullStereoFromMonoFilter(int first, int last)
        : m_InputParams(this->GetLeftFilter().GetInputParamsInfo(), first, last),
          m_ChannelVariations(PreparedOrders, GetMonoParamsCount()),
          m_RightVariations(PreparedOrders, GetMonoParamsCount())
    {
    }

    /// Copies the input parameter list entry by entry; fresh scratch
    /// variations.
    TFullStereoFromMonoFilter(const TFullStereoFromMonoFilter& other)
        : IFilter(), TStereoFromMonoFilter<T>(other), m_InputParams(other.m_InputParams),
          m_ChannelVariations(PreparedOrders, GetMonoParamsCount()),
          m_RightVariations(PreparedOrders, GetMonoParamsCount())
    {
    }

    TFullStereoFromMonoFilter& operator=(const TFullStereoFromMonoFilter&) = delete;
    ~TFullStereoFromMonoFilter() override = default;

    IFilter* Clone() const override { return new TFullStereoFromMonoFilter(*this); }
    void Init(double sampleRate, bool& resetParams) override
    {
        TStereoFromMonoFilter<T>::Init(sampleRate, resetParams);
        m_ChannelVariations.SetParamsCount(GetMonoParamsCount(), false);
        m_RightVariations.SetParamsCount(GetMonoParamsCount(), false);
    }
    /// The joined list: shared prefix, left range, right range, shared suffix.
    Containers::IVector<DataModel::Objects::IConstParamInfo>& GetInputParamsInfo() override { return m_InputParams; }
    const Containers::IConstVector<DataModel::Objects::IConstParamInfo>& GetInputParamsInfo() const override
    {
        return m_InputParams;
    }
    /// Each filter gets its channel's part of the joined values, left first.
    void SetInputParams(const Containers::IConstValueVector<float>& values) override
    {
        CDynamicParamsVariations::Variations& orders = m_ChannelVariations.GetVariations();
        orders.SetSize(1, false);
        SplitLeftVariations(values, orders[0]);
        this->GetLeftFilter().SetInputParams(orders[0]);
        SplitRightVariations(values, orders[0]);
        this->GetRightFilter().SetInputParams(orders[0]);
    }
    /// Each filter runs with its channel's part of the variations; it gets a
    /// scratch variations object also when that holds no order.
    void Process(const CProcessContext& context) override
    {
        if constexpr (TPairsChannels<T>::value)
        {
            SplitVariations(context.variations, &TFullStereoFromMonoFilter::SplitLeftVariations, m_ChannelVariations);
            SplitVariations(context.variations, &TFullStereoFromMonoFilter::SplitRightVariations, m_RightVariations);
            this->ProcessChannels(context, &m_ChannelVariations, &m_RightVariations);
        }
        else
        {
            SplitVariations(context.variations, &TFullStereoFromMonoFilter::SplitLeftVariations, m_ChannelVariations);
            this->ProcessChannel(this->GetLeftFilter(), 0, context, &m_ChannelVariations);
            SplitVariations(context.variations, &TFullStereoFromMonoFilter::SplitRightVariations, m_ChannelVariations);
            this->ProcessChannel(this->GetRightFilter(), 1, context, &m_ChannelVariations);
        }
    }
    bool ProcessSilence(const CProcessContext& context) override
    {
        SplitVariations(context.variations, &TFullStereoFromMonoFilter::SplitLeftVariations, m_ChannelVariations);
        const bool left = this->ProcessChannelSilence(this->GetLeftFilter(), 0, context, &m_ChannelVariations);
        SplitVariations(context.variations, &TFullStereoFromMonoFilter::SplitRightVariations, m_ChannelVariations);
        const bool right = this->ProcessChannelSilence(this->GetRightFilter(), 1, context, &m_ChannelVariations);
        return left || right;
    }

    /// Turns a joined vector (the values of all stereo parameters, or one
    /// variation order) into the mono-ordered vector of the left channel:
    /// target[m] holds the joined entry that shows mono parameter m on the
    /// left. The target is resized to the mono parameter count (storage kept);
    /// entries missing from a short joined vector keep their value.
    void SplitLeftVariations(const Containers::IConstValueVector<float>& joined, CDynamicParamsValues& target)
    {
        const SChannelRange range = GetRange();
        target.Resize(range.monoCount, false);
        CopyValues(joined, 0, target, 0, range.last + 1);
        CopyValues(joined, range.last + range.GetChannelCount() + 1, target, range.last + 1,
                   range.monoCount - range.last - 1);
    }

    /// As `SplitLeftVariations` for the right channel.
    void SplitRightVariations(const Containers::IConstValueVector<float>& joined, CDynamicParamsValues& target)
    {
        const SChannelRange range = GetRange();
        target.Resize(range.monoCount, false);
        CopyValues(joined, 0, target, 0, range.first);
        CopyValues(joined, range.last + 1, target, range.first, range.monoCount - range.first);
    }

private:
    /// The orders a block's variations use at most.
    static constexpr int PreparedOrders = 3;

    using Split = void (TFullStereoFromMonoFilter::*)(const Containers::IConstValueVector<float>&,
                                                      CDynamicParamsValues&);

    int GetMonoParamsCount() { return this->GetLeftFilter().GetInputParamsInfo().GetCount(); }

    SChannelRange GetRange()
    {
        return SChannelRange::Of(GetMonoParamsCount(), m_InputParams.GetFirst(), m_InputParams.GetLast());
    }

    /// Fills `target` with one channel's part of every order of `variations`,
    /// then drops the trailing orders that are all zero. Without variations, or
    /// without orders, `target` holds no order.
    void SplitVariations(const IParamsVariations* variations, Split split, CDynamicParamsVariations& target)
    {
        CDynamicParamsVariations::Variations& orders = target.GetVariations();
        orders.SetSize(0, false);
        const int count = variations != nullptr ? variations->GetCount() : 0;
        if (count <= 0)
            return;
        orders.SetSize(count, false);
        target.SetParamsCount(GetMonoParamsCount(), false);
        for (int order = 0; order < count; ++order)
            (this->*split)(variations->GetVariation(order), orders[order]);
        TrimParamsVariations(target);
    }

    /// Copies `count` values; never reads past `from` nor writes past `to`.
    static void CopyValues(const Containers::IConstValueVector<float>& from, int fromIndex, CDynamicParamsValues& to,
                           int toIndex, int count)
    {
        for (int k = 0; k < count && fromIndex + k < from.GetCount() && toIndex + k < to.GetCount(); ++k)
            to.SetValue(toIndex + k, from.GetValue(fromIndex + k));
    }

    TMonoToStereoInfo<DataModel::Objects::CParamInfo, DataModel::Objects::IConstParamInfo> m_InputParams;
    CDynamicParamsVariations m_ChannelVariations;
    /// The right channel's part while both channels run side by side.
    CDynamicParamsVariations m_RightVariations;
};

} // namespace Orvex::Audio::DSP
