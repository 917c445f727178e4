/*
 * Renders one host block at a time and moves values between the host's controls, MIDI and the
 * filter. Render sets the order, and each step reads what an earlier one left: the ramps read
 * adapters that MIDI may just have moved, the silence test reads the streams set for this block,
 * and the outputs are pushed after the filter has run. Between blocks, m_LastValues and m_Ramped
 * carry the state of the ramps.
 */
#include "OrvexExt/RTASPlugin/RTASEffectProcess.h"

#include "OrvexExt/RTASPlugin/FlushDenormals.h"

#include "Orvex/Audio/DSP/AudioStreams.h"
#include "Orvex/Audio/DSP/FilterBypassManager.h"
#include "Orvex/Audio/DSP/ProcessContext.h"
#include "Orvex/Audio/Plugin/Core/MIDICCMapping.h"
#include "Orvex/Core/EventProvider.h"
#include "Orvex/Core/System/ThreadRole.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace OrvexExt::RTASPlugin {

using Orvex::Audio::DSP::CAudioStreams;
using Orvex::Audio::DSP::CProcessContext;

namespace {

/// Samples at most this far from 0 count as silence.
constexpr double SilenceThreshold = 1e-10;

/// The control change a block ended with: the last one of the block.
class CBlockMIDIMessage : public virtual Orvex::Audio::Plugin::IConstMIDICCMessage
{
public:
    int GetChannel() const override { return channel; }
    int GetNumber() const override { return number; }
    int GetValue() const override { return value; }
    Orvex::Core::IEventProvider& GetChangedEventProvider() override { return m_Changed; }

    int channel = 0;
    int number = 0;
    int value = 0;

private:
    Orvex::Core::CEventProvider m_Changed;
};

/// Whether two parameter values differ; a comparison with a value that is not
/// a number counts as equal.
bool Differ(float first, float second)
{
    return first < second || first > second;
}

} // namespace

void CRTASEffectProcess::Render(float** inputs, float** outputs, std::int32_t frames)
{
    // A negative length leaves everything as it was, the start flag included, so the next real
    // block still starts anew. A length of 0 goes on and does take the flag.
    if (frames < 0)
        return;
    const Orvex::System::CThreadRoleScope rendering(m_Core.GetAudioThread());
    const CFlushDenormals flushDenormals;
    const bool startsAnew = m_StartsAnew.exchange(false, std::memory_order_acq_rel);
    NotifyOwedChanges();
    if (startsAnew)
        StartFromControls();
    ProcessMIDIInput(frames);
    PrepareVariations(frames);
    Orvex::Audio::DSP::CFilterBypassManager& bypass = m_Core.GetBypassManager();
    bypass.SetBypass(IsBypassed());
    // Has to follow SetBypass, so that a fade begun by the new state is ended before the filter
    // runs.
    if (startsAnew)
        bypass.EndFade();
    PrepareStreams(inputs, outputs, frames);

    CAudioStreams inputStreams(m_InputCount, m_InputStreams.get(), false);
    CAudioStreams outputStreams(m_OutputCount, m_OutputStreams.get(), false);
    CProcessContext context;
    context.inputs = &inputStreams;
    context.outputs = &outputStreams;
    context.sampleCount = frames;
    context.variations = &m_Variations;
    context.reserved = 0;

    Orvex::Audio::DSP::IFilter& filter = m_Core.GetFilter();
    // IsSilent returns true when there are no inputs to look at, so the count is tested first: a
    // filter without inputs would otherwise take the silent path in every block.
    if (m_InputCount != 0 && IsSilent(frames))
        bypass.ProcessSilence(filter, context);
    else
        bypass.Process(filter, context);
    m_Core.AddProcessedSamples(frames);

    if (m_OutputCount == 0)
        PassThrough(inputs, outputs, frames);

    Orvex::Audio::DSP::IOutputDataSync& sync = *m_Core.GetOutputDataSync();
    if (sync.IsSyncNeeded())
    {
        sync.ResetSync();
        PushOutputs();
    }
}

void CRTASEffectProcess::NotifyOwedChanges()
{
    for (int i = 0; i < m_InputAdapters.GetCount(); ++i)
        m_InputAdapters.GetAdapter(i).NotifyOwedChange();
    for (int j = 0; j < m_OutputAdapters.GetCount(); ++j)
        m_OutputAdapters.GetAdapter(j).NotifyOwedChange();
    m_Core.GetMIDIController().GetLastMIDIMessage().NotifyOwedChange();
}

// Filter parameter i belongs to adapter i + 1, because adapter 0 is the core's Bypass;
// PrepareVariations uses the same offset.
void CRTASEffectProcess::StartFromControls()
{
    // What the host set before audio started (a restored state, a preset,
    // controls) is where audio starts: nothing ramps toward it, and the block
    // passes the values once.
    for (int i = 0; i < m_LastValues.GetCount(); ++i)
        m_LastValues.SetValue(i, m_InputAdapters.Get(i + 1).GetValue());
    // Treated as if a ramp had just ended, which makes PrepareVariations keep one order, the
    // constant values, even when nothing differs.
    m_Ramped = true;
}

void CRTASEffectProcess::PrepareVariations(std::int32_t frames)
{
    auto& orders = m_Variations.GetVariations();
    orders.SetSize(2, false);
    auto& start = orders[0];
    auto& step = orders[1];
    for (int i = 0; i < m_LastValues.GetCount(); ++i)
    {
        const float target = m_InputAdapters.Get(i + 1).GetValue();
        const float last = m_LastValues.GetValue(i);
        start.SetValue(i, target);
        step.SetValue(i, 0.0f);
        // With 0 frames the division below has no meaning, and leaving m_LastValues alone keeps
        // the ramp for the next block that has samples.
        if (!Differ(target, last) || frames == 0)
            continue;
        // From the last value at the first sample by equal steps towards the
        // target, which the parameter reaches one sample after the block.
        start.SetValue(i, last);
        step.SetValue(i, static_cast<float>(static_cast<double>(target - last) / frames));
        // Stores the target itself, not the sum of the steps, so rounding in the step does not
        // build up from block to block.
        m_LastValues.SetValue(i, target);
    }

    Orvex::Audio::DSP::TrimParamsVariations(m_Variations, false);
    if (m_Variations.GetCount() < 2)
    {
        // The block after a ramp passes the values it reached once; later
        // blocks without change pass nothing.
        orders.SetSize(m_Ramped ? 1 : 0, false);
        m_Ramped = false;
    }
    else
    {
        m_Ramped = true;
    }
}

// A channel without a host buffer gets a single float with a stride of 0, so every sample index
// lands on it. A filter with two inputs on a host with one reads the host in channel 0 and zeros
// in channel 1.
void CRTASEffectProcess::PrepareStreams(float** inputs, float** outputs, std::int32_t frames)
{
    const int hostInputs = inputs != nullptr ? GetNumInputs() : 0;
    const int hostOutputs = outputs != nullptr ? GetNumOutputs() : 0;
    // A host may hand a null buffer for a channel it does not connect.
    for (int k = 0; k < m_InputCount; ++k)
    {
        if (k < hostInputs && inputs[k] != nullptr)
            m_InputStreams[k].SetBuffer(m_FiniteInputs.Read(k, inputs[k], frames), frames, 1);
        else
            m_InputStreams[k].SetBuffer(&m_ZeroSample, frames, 0);
    }
    for (int k = 0; k < m_OutputCount; ++k)
    {
        if (k < hostOutputs && outputs[k] != nullptr)
            m_OutputStreams[k].SetBuffer(outputs[k], frames, 1);
        else
            m_OutputStreams[k].SetBuffer(&m_ScratchSample, frames, 0);
    }
    // The filter only reads the zero sample, but a stream can write it.
    m_ZeroSample = 0.0f;
}

// Needs the streams that PrepareStreams set for this block, and stops at the first sample above
// the threshold. Supplied channels have a stride of 1, so their samples can be indexed directly. A
// block of 0 frames counts as silent.
bool CRTASEffectProcess::IsSilent(std::int32_t frames) const
{
    for (int k = 0; k < m_InputCount; ++k)
    {
        const Orvex::Audio::DSP::IAudioStream& stream = m_InputStreams[k];
        const float* samples = stream.GetSamples();
        // A channel the host does not supply reads zeros.
        if (samples == &m_ZeroSample)
            continue;
        for (std::int32_t i = 0; i < frames; ++i)
            if (std::fabs(static_cast<double>(samples[i])) > SilenceThreshold)
                return false;
    }
    return true;
}

void CRTASEffectProcess::PassThrough(float* const* inputs, float* const* outputs, std::int32_t frames) const
{
    if (outputs == nullptr)
        return;
    const int hostInputs = inputs != nullptr ? GetNumInputs() : 0;
    const size_t bytes = static_cast<size_t>(frames) * sizeof(float);
    for (int b = 0; b < GetNumOutputs(); ++b)
    {
        if (outputs[b] == nullptr)
            continue;
        // When the host passes the same buffer as input and output, memmove is still well defined,
        // where memcpy is not.
        if (b < hostInputs && inputs[b] != nullptr)
            std::memmove(outputs[b], inputs[b], bytes);
        else
            std::memset(outputs[b], 0, bytes);
    }
}

void CRTASEffectProcess::PushOutputs()
{
    m_Core.UpdateOutputs();
    const Orvex::Containers::IConstValueVector<float>& values = m_Core.GetFilter().GetOutputParamsValues();
    const auto& automation = m_Core.GetMIDIController().GetAutomationOutputSettings();
    const int count = std::min({m_OutputAdapters.GetCount(), values.GetCount(), automation.GetCount()});
    for (int j = 0; j < count; ++j)
    {
        const float value = values.GetValue(j);
        // With automation enabled the value goes to the host as an edit, clamped to the
        // parameter's range; otherwise the control is just set.
        if (automation.Get(j).IsEnabled())
            m_OutputAdapters.GetAdapter(j).SetValue(value);
        else
            m_OutputAdapters.GetAdapter(j).SetOutputValue(value);
        SendMIDIOutput(j, value);
    }
    m_Core.SyncOutputs();
}

void CRTASEffectProcess::ProcessMIDIInput(std::int32_t frames)
{
    if (m_MIDIInput == nullptr)
        return;
    if (m_MIDIInput->GetBufferSize() != GetMIDIBufferSize())
        m_MIDIInput->SetBufferSize(GetMIDIBufferSize());
    if (m_MIDIInput->ReadEvents(GetBlockPosition(), frames) != kSDKNoError)
        return;
    const int count = std::min(m_MIDIInput->GetEventCount(), kSDKMaxMIDIEventsPerBlock);

    const auto& settings = m_Core.GetMIDIController().GetMIDIInputSettings();
    const int mapped = std::min(settings.GetCount(), m_InputAdapters.GetCount());
    CBlockMIDIMessage message;
    bool received = false;
    for (int e = 0; e < count; ++e)
    {
        const SDKMIDIEvent& event = m_MIDIEvents[e];
        // The high four bits 0xB0 mark a control change, and the low four hold the channel counted
        // from 0. The hex bytes B2 07 40 give channel 3, number 7 and value 64.
        if ((event.bytes[0] & 0xF0) != 0xB0)
            continue;
        received = true;
        message.channel = (event.bytes[0] & 0x0F) + 1;
        message.number = event.bytes[1] & 0x7F;
        message.value = event.bytes[2] & 0x7F;
        // There is no early exit, so one message can drive several parameters mapped to it. When
        // several events in a block set the same filter parameter, the last value stands and
        // becomes the target of its ramp.
        for (int j = 0; j < mapped; ++j)
        {
            const Orvex::Audio::Plugin::IMIDICCSetting& setting = settings.Get(j);
            if (Orvex::Audio::Plugin::MatchesMIDIInput(setting, message.channel, message.number))
                m_InputAdapters.GetAdapter(j).SetValue(
                    Orvex::Audio::Plugin::GetMIDIInputValue(setting, message.value));
        }
    }
    if (received)
        m_Core.GetMIDIController().GetLastMIDIMessage().Set(message, true);
}

void CRTASEffectProcess::SendMIDIOutput(int index, float value)
{
    const auto& settings = m_Core.GetMIDIController().GetMIDIOutputSettings();
    // PushOutputs does not bound its index by these settings, so the count is tested here, before
    // Get is called.
    if (m_MIDIOutput == nullptr || index >= settings.GetCount() || !settings.Get(index).IsEnabled())
        return;
    const Orvex::Audio::Plugin::IMIDICCSetting& setting = settings.Get(index);
    SDKMIDIEvent event{};
    event.sampleOffset = 0;
    event.length = 3;
    event.bytes[0] = Orvex::Audio::Plugin::GetMIDIOutputStatus(setting);
    event.bytes[1] = Orvex::Audio::Plugin::GetMIDIOutputNumber(setting);
    event.bytes[2] = Orvex::Audio::Plugin::GetMIDIOutputValue(setting, value);
    m_MIDIOutput->PostEvent(event);
}

} // namespace OrvexExt::RTASPlugin
