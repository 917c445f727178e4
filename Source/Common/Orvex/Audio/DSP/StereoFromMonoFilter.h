#pragma once

#include "Orvex/Audio/DSP/AudioStream.h"
#include "Orvex/Audio/DSP/AudioStreams.h"
#include "Orvex/Audio/DSP/BaseCoreDSPFilter.h"
#include "Orvex/Audio/DSP/ConstParamsValuesMux.h"
#include "Orvex/Audio/DSP/Filter.h"
#include "Orvex/Audio/DSP/ForwardedOutputsFilter.h"
#include "Orvex/Audio/DSP/MonoToStereoInfo.h"
#include "Orvex/Audio/DSP/OutputDataSyncMux.h"
#include "Orvex/Audio/DSP/ParamsVariations.h"
#include "Orvex/Audio/DSP/ProcessContext.h"
#include "Orvex/Audio/DSP/ProcessInfo.h"
#include "Orvex/Core/Containers/ValueVector.h"
#include "Orvex/Core/Containers/ValueVectorMux.h"
#include "Orvex/Core/Containers/Vector.h"
#include "Orvex/Core/Containers/VectorMux.h"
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
class TStereoFromMonoFilter : public CForwardedOutputsFilter
{
public:
    TStereoFromMonoFilter()
        : m_Left(), m_Right(), m_Outputs(m_Left, m_Right),
          m_InputPins(2 * m_Left.GetProcessInfo().GetInputsInfo().GetCount()),
          m_OutputPins(2 * m_Left.GetProcessInfo().GetOutputsInfo().GetCount()),
          m_ProcessInfo(m_InputPins, m_OutputPins), m_OutputDataSync(&m_Left, &m_Right)
    {
        NamePinsAfterMonoFilter();
        PointOutputViews();
    }

    /// Copies both mono filters; the output lists and joined views are built
    /// again over the copies, the pins copied.
    TStereoFromMonoFilter(const TStereoFromMonoFilter& other)
        : IFilter(), CForwardedOutputsFilter(other), m_Left(other.m_Left), m_Right(other.m_Right),
          m_Outputs(m_Left, m_Right), m_InputPins(other.m_InputPins), m_OutputPins(other.m_OutputPins),
          m_ProcessInfo(other.m_ProcessInfo), m_OutputDataSync(&m_Left, &m_Right)
    {
        PointOutputViews();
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

    /// The output getters answer from the joined lists.
    void PointOutputViews()
    {
        SOutputViews views;
        views.params = &m_Outputs.params;
        views.paramsValues = &m_Outputs.paramsValues;
        views.strings = &m_Outputs.strings;
        views.stringsValues = &m_Outputs.stringsValues;
        views.curves = &m_Outputs.curves;
        views.curvesValues = &m_Outputs.curvesValues;
        views.curvesDirty = &m_Outputs.curvesDirty;
        views.surfaces = &m_Outputs.surfaces;
        views.surfacesValues = &m_Outputs.surfacesValues;
        views.surfacesDirty = &m_Outputs.surfacesDirty;
        SetOutputViews(views);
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

} // namespace Orvex::Audio::DSP
