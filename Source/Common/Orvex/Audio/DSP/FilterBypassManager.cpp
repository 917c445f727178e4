/*
 * Sends each block down one of three paths, chosen by the fading and active flags: straight to the
 * filter, a crossfade of dry and wet, or the dry signal alone while the filter is fed silence.
 * Gain and step carry a fade from one block to the next. Set the rate first, then the fade time,
 * then switch: the step is computed from the rate, and a switch fades only when the step is not
 * zero.
 */
#include "Orvex/Audio/DSP/FilterBypassManager.h"

#include "Orvex/Audio/DSP/AudioStreamFunctions.h"

namespace Orvex::Audio::DSP {

namespace {

/// 1 / 0.001f taken in double precision: a fade of m milliseconds at rate r
/// then lasts m * r / 1000 samples.
constexpr double PerMillisecond = 999.999952502551;

/// The dry signal of a block: the input channels, and silence for every
/// further output channel (a filter with more outputs than inputs, or no input
/// vector at all).
class CDrySignal : public virtual Containers::IConstVector<IAudioStream>
{
public:
    CDrySignal(const Containers::IConstVector<IAudioStream>* inputs, int channels, int sampleCount)
        : m_Inputs(inputs), m_InputCount(inputs != nullptr ? inputs->GetCount() : 0),
          m_Count(channels > m_InputCount ? channels : m_InputCount), m_Silence(sampleCount)
    {
    }

    int GetCount() const override { return m_Count; }
    const IAudioStream& Get(int index) const override
    {
        return index < m_InputCount ? m_Inputs->Get(index) : m_Silence;
    }

private:
    const Containers::IConstVector<IAudioStream>* m_Inputs;
    int m_InputCount;
    int m_Count;
    CEmptyStream m_Silence;
};

} // namespace

void CFilterBypassManagerBase::SetSampleRate(double rate)
{
    m_SampleRate = rate;
    EndFade();
}

void CFilterBypassManagerBase::EndFade()
{
    m_Fading = false;
    m_Gain = m_Active ? 1.0f : 0.0f;
}

void CFilterBypassManagerBase::SetFadeTime(float milliseconds)
{
    const bool timed = m_SampleRate > 0.0 && milliseconds > 0.0f;
    // 10 ms at 48000 Hz gives a step of about 1/480, so a full fade takes 480 samples. A zero rate
    // or time would divide by zero and gets step 0 instead.
    const float step =
        timed ? static_cast<float>(PerMillisecond / (static_cast<double>(milliseconds) * m_SampleRate)) : 0.0f;
    // The sign follows the state: up toward wet when active, down toward dry when bypassed.
    // `SetBypass` relies on this when it merely negates the step.
    m_Step = m_Active ? step : -step;
}

void CFilterBypassManagerBase::PrepareBuffers(const IFilter& filter, int sampleCount)
{
    SizeBuffers(filter, sampleCount);
}

void CFilterBypassManagerBase::SetBypass(bool bypassed)
{
    // `m_Active` is the opposite of bypassed, so unequal values mean the requested state is
    // already set; going on would turn a running fade the wrong way.
    if (bypassed != m_Active)
        return;
    m_Active = !bypassed;
    m_Step = -m_Step;
    m_Fading = m_Step != 0.0f;
}

void CFilterBypassManagerBase::Process(IFilter& filter, const CProcessContext& context)
{
    if (PassesStraight())
    {
        filter.Process(context);
        return;
    }
    const CProcessContext wet = IntoBuffers(filter, context);
    if (m_Fading)
    {
        // The wet signal goes to the scratch buffers because the outputs may be the inputs, whose
        // dry samples the crossfade still has to read.
        filter.Process(wet);
        if (context.outputs != nullptr)
        {
            const CDrySignal dry(context.inputs, context.outputs->GetCount(), context.sampleCount);
            m_Fading = CrossFadeStreams(dry, *wet.outputs, *context.outputs, context.sampleCount, m_Gain, m_Step);
        }
        return;
    }
    CProcessContext silent = wet;
    silent.inputs = nullptr;
    filter.ProcessSilence(silent);
    PassDry(context);
}

void CFilterBypassManagerBase::Process(CBaseCoreDSPFilter& filter, const CProcessContext& context)
{
    // The silence a bypassed filter runs on past its tail only clears scratch
    // buffers nobody reads; of a short block, that was a large share.
    if (!PassesDry() || !filter.HasTailEnded())
    {
        // The cast picks the `IFilter` overload; without it the call would choose this same method
        // again and never end.
        Process(static_cast<IFilter&>(filter), context);
        return;
    }
    CProcessContext silent = context;
    silent.inputs = nullptr;
    silent.outputs = nullptr;
    filter.PassSilence(silent);
    PassDry(context);
}

void CFilterBypassManagerBase::PassDry(const CProcessContext& context)
{
    // A block processed in place already holds its dry signal.
    if (context.outputs != nullptr && context.outputs != context.inputs)
    {
        const CDrySignal dry(context.inputs, context.outputs->GetCount(), context.sampleCount);
        CopyStreams(dry, *context.outputs, context.sampleCount);
    }
}

void CFilterBypassManagerBase::ProcessPair(CFilterBypassManagerBase& first, CBaseCoreDSPFilter& firstFilter,
                                           const CProcessContext& firstContext, CFilterBypassManagerBase& second,
                                           CBaseCoreDSPFilter& secondFilter, const CProcessContext& secondContext)
{
    if (first.PassesStraight() && second.PassesStraight())
    {
        CBaseCoreDSPFilter::ProcessPair(firstFilter, firstContext, secondFilter, secondContext);
        return;
    }
    // The first call is done with its scratch buffers before the second sizes them, so both
    // managers may share one collection here.
    first.Process(firstFilter, firstContext);
    second.Process(secondFilter, secondContext);
}

bool CFilterBypassManagerBase::ProcessSilence(IFilter& filter, const CProcessContext& context)
{
    if (PassesStraight())
        return filter.ProcessSilence(context);
    const int outputCount = context.outputs != nullptr ? context.outputs->GetCount() : 0;
    // Silent input makes the dry side silence on every output: a fade blends the filter's
    // remaining tail into it, and a settled bypass overwrites the outputs with it.
    const CEmptyStreams dry(outputCount, context.sampleCount);
    const CProcessContext wet = IntoBuffers(filter, context);
    const bool processed = filter.ProcessSilence(wet);
    if (context.outputs != nullptr)
    {
        if (m_Fading)
            m_Fading = CrossFadeStreams(dry, *wet.outputs, *context.outputs, context.sampleCount, m_Gain, m_Step);
        else
            CopyStreams(dry, *context.outputs, context.sampleCount);
    }
    return processed;
}

CDynamicAudioStreams& CFilterBypassManagerBase::SizeBuffers(const IFilter& filter, int sampleCount)
{
    // Sized on every call, since another manager sharing the collection may have left it with
    // other dimensions. The count comes from the filter's process info, not from the context's
    // outputs.
    auto& buffers = m_Buffers->GetVector();
    buffers.SetSize(filter.GetProcessInfo().GetOutputsInfo().GetCount(), false);
    for (int i = 0; i < buffers.GetCount(); ++i)
        buffers[i].GetVector().SetSize(sampleCount, false);
    return *m_Buffers;
}

CProcessContext CFilterBypassManagerBase::IntoBuffers(const IFilter& filter, const CProcessContext& context)
{
    CProcessContext wet = context;
    wet.outputs = &SizeBuffers(filter, context.sampleCount);
    return wet;
}

} // namespace Orvex::Audio::DSP
