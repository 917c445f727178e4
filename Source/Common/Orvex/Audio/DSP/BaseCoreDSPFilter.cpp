/*
 * Runs a filter's life cycle around the hooks that derived classes override. Blocks with signal,
 * paired blocks and silent blocks inside the tail all lead to ProcessBlock and then PostProcess,
 * while silence past the tail only updates parameters and skips samples. These paths share two
 * pieces of state: the count of silent samples, which decides when the tail is over, and the flag
 * for a filter still waiting for its first block. Init belongs before processing, since it stores
 * the sample rate the hooks work with. Value getters that are not overridden answer with empty
 * collections.
 */
#include "Orvex/Audio/DSP/BaseCoreDSPFilter.h"

#include "Orvex/Audio/DSP/AudioStreamFunctions.h"
#include "Orvex/Audio/DSP/AudioStreams.h"
#include "Orvex/Audio/DSP/ParamsValues.h"
#include "Orvex/Core/CharString.h"
#include "Orvex/Core/Containers/PointersValueVector.h"
#include "Orvex/Core/Utilities/Collection.h"

#include <limits>
#include <typeinfo>

namespace Orvex::Audio::DSP {

using DataModel::Objects::IConstCurveInfo;
using DataModel::Objects::IConstParamInfo;
using DataModel::Objects::IConstStringInfo;
using DataModel::Objects::IConstSurfaceInfo;

namespace {

using CDirtyFlags = CoreUtilities::TCollection<Core::CDirty, Core::IDirty>;

/// Resizes `target` to the count of `source`, releasing surplus storage, and
/// assigns every description.
template <class Target, class I>
void CopyDescriptions(Target& target, const Containers::IConstVector<I>& source)
{
    auto& vector = target.GetVector();
    vector.SetSize(source.GetCount(), true);
    // The bound is the size just set, so descriptions that survived the resize are overwritten
    // too.
    for (int i = 0; i < vector.GetCount(); ++i)
        vector[i] = source.Get(i);
}

} // namespace

void CBaseCoreDSPFilter::Init(double sampleRate, bool& resetParams)
{
    // Raised before any hook runs, so the defaults handed to SetInputParams below already count as
    // starting values and need no fade.
    m_AwaitsFirstBlock = true;
    m_SampleRate = sampleRate;
    OnInit(resetParams);
    // Read only after OnInit, which may have changed it: a caller passing false still gets the
    // defaults if the hook sets it to true.
    if (resetParams)
    {
        CParamsValues defaults(m_InputParamsInfo.GetCount(), nullptr);
        for (int i = 0; i < defaults.GetCount(); ++i)
            defaults.SetValue(i, m_InputParamsInfo.Get(i).GetDefault());
        SetInputParams(defaults);
    }
    m_SilentSamples = 0;
    // Runs after the defaults are in place, so the state is cleared with the final parameters
    // known; the outputs come last and reflect that state.
    ResetState();
    UpdateOutputs();
}

void CBaseCoreDSPFilter::Reset()
{
    // The silence count stays as it is, so a tail that had already ended remains ended.
    m_AwaitsFirstBlock = true;
}

void CBaseCoreDSPFilter::Process(const CProcessContext& context)
{
    RunBlock(context);
    // Runs even if RunBlock found a stream vector missing and did nothing, so PostProcess must
    // cope with null inputs or outputs.
    CountBlockProcessed(context);
}

void CBaseCoreDSPFilter::CountBlockProcessed(const CProcessContext& context)
{
    m_SilentSamples = 0;
    PostProcess(context);
    // Cleared last, so both ProcessBlock and PostProcess of the first block still see the filter
    // as waiting.
    m_AwaitsFirstBlock = false;
}

void CBaseCoreDSPFilter::ProcessPair(CBaseCoreDSPFilter& first, const CProcessContext& firstContext,
                                     CBaseCoreDSPFilter& second, const CProcessContext& secondContext)
{
    first.m_SilentSamples = 0;
    second.m_SilentSamples = 0;
    // ProcessBlockPair dereferences all four stream vectors unchecked. If just one context is
    // complete, RunBlock still processes that one.
    if (HasStreams(firstContext) && HasStreams(secondContext))
    {
        first.ProcessBlockPair(second, firstContext, secondContext);
    }
    else
    {
        first.RunBlock(firstContext);
        second.RunBlock(secondContext);
    }
    // Both blocks are finished before either PostProcess, unlike two separate Process calls, where
    // the first filter's PostProcess would precede the second's block.
    first.PostProcess(firstContext);
    second.PostProcess(secondContext);
    first.m_AwaitsFirstBlock = false;
    second.m_AwaitsFirstBlock = false;
}

bool CBaseCoreDSPFilter::ProcessSilence(const CProcessContext& context)
{
    if (context.outputs == nullptr)
        return false;
    // Compared before this block is added, so the block that crosses the limit is processed whole.
    // With a tail of 1000 and blocks of 512, the counts 0 and 512 process, and the third block, at
    // 1024, does not. A tail of 0 processes no silent block.
    if (m_SilentSamples < static_cast<std::int64_t>(GetTailLength()))
    {
        m_SilentSamples += context.sampleCount;
        // Sized from the filter's own pin description, because the context's inputs are not read
        // here and may be null.
        const CEmptyStreams silence(GetProcessInfo().GetInputsInfo().GetCount(), context.sampleCount);
        ProcessBlock(silence, *context.outputs, context.sampleCount, context.variations);
        // PostProcess gets a copy whose inputs point at the local silence, so it must not keep
        // that pointer after returning.
        CProcessContext silent = context;
        silent.inputs = &silence;
        PostProcess(silent);
        m_AwaitsFirstBlock = false;
        return true;
    }
    PassSilence(context);
    ClearStreams(*context.outputs);
    return false;
}

void CBaseCoreDSPFilter::PassSilence(const CProcessContext& context)
{
    // Parameters still follow the host while nothing is processed, and they are set before
    // SkipSamples so that it works with this block's values. Without variations the last values
    // stay.
    if (context.variations != nullptr && context.variations->GetCount() >= 1)
        SetInputParams(context.variations->GetVariation(0));
    SkipSamples(context.sampleCount);
    constexpr std::int64_t Largest = std::numeric_limits<std::int64_t>::max();
    // Testing against the remaining room avoids signed overflow: with blocks of 512, any count
    // above Largest - 512 becomes Largest. Counts of zero or less leave the total alone.
    if (context.sampleCount > 0)
        m_SilentSamples =
            m_SilentSamples > Largest - context.sampleCount ? Largest : m_SilentSamples + context.sampleCount;
    m_AwaitsFirstBlock = false;
}

void CBaseCoreDSPFilter::UpdateOutputs()
{
    UpdateOutputParams();
    UpdateOutputCurves();
}

Containers::IVector<IConstParamInfo>& CBaseCoreDSPFilter::GetInputParamsInfo()
{
    return m_InputParamsInfo;
}

const Containers::IConstVector<IConstParamInfo>& CBaseCoreDSPFilter::GetInputParamsInfo() const
{
    return m_InputParamsInfo;
}

Containers::IVector<IConstParamInfo>& CBaseCoreDSPFilter::GetOutputParamsInfo()
{
    return m_OutputParamsInfo;
}

const Containers::IConstVector<IConstParamInfo>& CBaseCoreDSPFilter::GetOutputParamsInfo() const
{
    return m_OutputParamsInfo;
}

const Containers::IConstValueVector<float>& CBaseCoreDSPFilter::GetOutputParamsValues() const
{
    static const CParamsValues none(0, nullptr);
    return none;
}

Containers::IVector<IConstStringInfo>& CBaseCoreDSPFilter::GetOutputStringsInfo()
{
    return m_OutputStringsInfo;
}

const Containers::IConstVector<IConstStringInfo>& CBaseCoreDSPFilter::GetOutputStringsInfo() const
{
    return m_OutputStringsInfo;
}

const Containers::IConstValueVector<const char*>& CBaseCoreDSPFilter::GetOutputStringsValues() const
{
    static const Containers::TValueVector<const char*, Core::CCharString> none;
    return none;
}

Containers::IVector<IConstCurveInfo>& CBaseCoreDSPFilter::GetOutputCurvesInfo()
{
    return m_OutputCurvesInfo;
}

const Containers::IConstVector<IConstCurveInfo>& CBaseCoreDSPFilter::GetOutputCurvesInfo() const
{
    return m_OutputCurvesInfo;
}

const Containers::IConstValueVector<const Math::IFunction&>& CBaseCoreDSPFilter::GetOutputCurvesValues() const
{
    static const Containers::TPointersValueVector<Math::IFunction> none;
    return none;
}

Containers::IVector<Core::IDirty>& CBaseCoreDSPFilter::GetOutputCurvesDirty()
{
    // Shared by all filters that do not override this; although writable, it has no flags to set.
    static CDirtyFlags none(0, nullptr);
    return none;
}

Containers::IVector<IConstSurfaceInfo>& CBaseCoreDSPFilter::GetOutputSurfacesInfo()
{
    return m_OutputSurfacesInfo;
}

const Containers::IConstVector<IConstSurfaceInfo>& CBaseCoreDSPFilter::GetOutputSurfacesInfo() const
{
    return m_OutputSurfacesInfo;
}

const Containers::IConstValueVector<const Math::IBinaryFunction&>& CBaseCoreDSPFilter::GetOutputSurfacesValues()
    const
{
    static const Containers::TPointersValueVector<Math::IBinaryFunction> none;
    return none;
}

Containers::IVector<Core::IDirty>& CBaseCoreDSPFilter::GetOutputSurfacesDirty()
{
    static CDirtyFlags none(0, nullptr);
    return none;
}

const ILegacyPresets& CBaseCoreDSPFilter::GetLegacyPresets() const
{
    static const CLegacyPresets none(0, nullptr);
    return none;
}

void CBaseCoreDSPFilter::SkipSamples(int)
{
}

void CBaseCoreDSPFilter::UpdateOutputParams()
{
}

void CBaseCoreDSPFilter::UpdateOutputCurves()
{
}

void CBaseCoreDSPFilter::OnInit(bool&)
{
}

void CBaseCoreDSPFilter::ResetState()
{
}

void CBaseCoreDSPFilter::PostProcess(const CProcessContext&)
{
}

void CBaseCoreDSPFilter::ProcessBlock(const Containers::IConstVector<IAudioStream>&,
                                      Containers::IVector<IAudioStream>&, int, const IParamsVariations*)
{
}

bool CBaseCoreDSPFilter::IsChannelPair(const CProcessContext& context, const CProcessContext& otherContext)
{
    // Null vectors are not checked, so callers establish HasStreams first. Blocks of 512 and 256
    // samples do not form a pair.
    return context.sampleCount == otherContext.sampleCount && context.inputs->GetCount() >= 1 &&
           context.outputs->GetCount() >= 1 && otherContext.inputs->GetCount() >= 1 &&
           otherContext.outputs->GetCount() >= 1;
}

bool CBaseCoreDSPFilter::HasStreams(const CProcessContext& context)
{
    return context.inputs != nullptr && context.outputs != nullptr;
}

void CBaseCoreDSPFilter::RunBlock(const CProcessContext& context)
{
    if (HasStreams(context))
        ProcessBlock(*context.inputs, *context.outputs, context.sampleCount, context.variations);
}

// Neither the silence counts nor the first-block flags are touched here; ProcessPair handles them
// around this call, and a direct caller has to do so itself.
void CBaseCoreDSPFilter::ProcessBlockPair(CBaseCoreDSPFilter& other, const CProcessContext& context,
                                          const CProcessContext& otherContext)
{
    // Comparing the classes themselves costs a pointer comparison where a
    // search of the class tree would compare names; a stereo lift asks every
    // block.
    if (typeid(other) == typeid(*this) && IsChannelPair(context, otherContext) &&
        ProcessChannelPair(other, context, otherContext))
        return;
    // Reached also when ProcessChannelPair declines, which is why it must then have changed
    // nothing: otherwise part of the work would be done twice.
    ProcessBlock(*context.inputs, *context.outputs, context.sampleCount, context.variations);
    other.ProcessBlock(*otherContext.inputs, *otherContext.outputs, otherContext.sampleCount,
                       otherContext.variations);
}

bool CBaseCoreDSPFilter::ProcessChannelPair(CBaseCoreDSPFilter&, const CProcessContext&, const CProcessContext&)
{
    return false;
}

void CBaseCoreDSPFilter::SetInputParamsInfo(const Containers::IConstVector<IConstParamInfo>& source)
{
    CopyDescriptions(m_InputParamsInfo, source);
}

void CBaseCoreDSPFilter::SetOutputParamsInfo(const Containers::IConstVector<IConstParamInfo>& source)
{
    CopyDescriptions(m_OutputParamsInfo, source);
}

void CBaseCoreDSPFilter::SetOutputCurvesInfo(const Containers::IConstVector<IConstCurveInfo>& source)
{
    // Only descriptions change; the base getters for curve values and change flags stay empty, so
    // a filter with curves overrides both.
    CopyDescriptions(m_OutputCurvesInfo, source);
}

} // namespace Orvex::Audio::DSP
