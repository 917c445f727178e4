/*
 * Adapts one product filter to the host SDK's effect process: controls, sample rate, latency,
 * state and presets are led to m_Core, the parameter adapters or the state chunk. The constructor
 * builds streams and adapters, EffectInit registers the matching controls and starts MIDI, and
 * InitializeProcess applies the defaults and the sample rate. These steps share one numbering of
 * controls, which starts at 1, runs through the input parameters and goes on with the output
 * parameters. Setting a new rate also raises the atomic flag m_StartsAnew.
 */
#include "OrvexExt/RTASPlugin/RTASEffectProcess.h"

#include "Orvex/Audio/DSP/ProcessContext.h"
#include "OrvexExt/RTASPlugin/PluginEntry.h"
#include "OrvexExt/RTASPlugin/RTASPluginControl.h"
#include "OrvexExt/RTASPlugin/RTASPluginViewHelper.h"
#include "Platform/HostSDK/Plugin/PluginControl_OnOff.h"
#include "Platform/HostSDK/Plugin/SDKText.h"

#include <string>

namespace OrvexExt::RTASPlugin {

using Orvex::Audio::DSP::IFilter;

namespace {

int CountInputChannels(const IFilter& filter)
{
    return filter.GetProcessInfo().GetInputsInfo().GetCount();
}

int CountOutputChannels(const IFilter& filter)
{
    return filter.GetProcessInfo().GetOutputsInfo().GetCount();
}

std::unique_ptr<Orvex::Audio::DSP::CAudioStream[]> MakeStreams(int count)
{
    // No channels means a null array, so users must go by the channel count.
    if (count <= 0)
        return nullptr;
    return std::make_unique<Orvex::Audio::DSP::CAudioStream[]>(static_cast<size_t>(count));
}

} // namespace

// The filter must arrive initialised, because the initialisers after m_Core read its channel and
// parameter counts. They reach it through m_Core, which therefore has to be constructed before
// them.
CRTASEffectProcess::CRTASEffectProcess(IFilter* filter, double refreshRate, Orvex::Audio::Plugin::IPluginGUI* gui,
                                       const Orvex::DataModel::Objects::IConstProductInfo* productInfo,
                                       Orvex::Audio::Plugin::IAudioPluginModel* model)
    : m_Core(filter, refreshRate, gui, productInfo, model), m_InputCount(CountInputChannels(m_Core.GetFilter())),
      m_OutputCount(CountOutputChannels(m_Core.GetFilter())),
      m_Variations(2, m_Core.GetFilter().GetInputParamsInfo().GetCount()),
      m_LastValues(m_Core.GetFilter().GetInputParamsInfo().GetCount(), nullptr), m_StateChunk(m_Core)
{
    AddChunk(StateChunkID, StateChunkName, kSDKChunkAttribute);
    m_InputStreams = MakeStreams(m_InputCount);
    m_OutputStreams = MakeStreams(m_OutputCount);
    // The host says nothing of its block lengths: room for the longest usual
    // one keeps a block with a non-finite sample from allocating.
    m_FiniteInputs.Prepare(m_InputCount, Orvex::Audio::DSP::PreparedBlockLength);

    // With 5 input parameters the input adapters take control indices 1 to 5 and the output
    // adapters start at 6. EffectInit and SetControlValue rely on the same numbering.
    CRTASParamAdapter::CParamInfos& inputInfos = m_Core.GetInputParamsInfo();
    m_InputAdapters.CreateAdapters(this, inputInfos, 1);
    m_OutputAdapters.CreateAdapters(this, m_Core.GetFilter().GetOutputParamsInfo(), inputInfos.GetCount() + 1);
    m_Core.ConnectParams(&m_InputAdapters, &m_OutputAdapters);
    if (Orvex::Audio::Plugin::IPluginGUI* editor = m_Core.GetEditor())
        m_ViewHelper = std::make_unique<CRTASPluginViewHelper>(*editor, *this);
}

CRTASEffectProcess::~CRTASEffectProcess()
{
    // Set only after MIDIInitialize succeeded, so a shutdown is never asked for MIDI that did not
    // start.
    if (m_MIDIEnabled)
    {
        if (MIDIShutdown() == kSDKNoError)
        {
            m_MIDIInput.reset();
            m_MIDIOutput.reset();
        }
        else
        {
            // The SDK may still reach nodes whose MIDI did not shut down.
            static_cast<void>(m_MIDIInput.release());
            static_cast<void>(m_MIDIOutput.release());
        }
    }
    // The view helper was built on references to the editor and this process, so the editor is
    // detached while the helper still exists.
    m_Core.DetachGUI();
    m_InputStreams.reset();
    m_OutputStreams.reset();
    m_ViewHelper.reset();
}

void CRTASEffectProcess::EffectInit()
{
    // The bypass switch stands in for the control of input parameter 0, which is why the loop
    // below starts at parameter 1. Parameter i gets control index i + 1.
    AddControl(new CPluginControl_OnOff(BypassControlID, BypassControlNames, false, true));
    DefineMasterBypassControl(1);

    CRTASParamAdapter::CParamInfos& inputInfos = m_Core.GetInputParamsInfo();
    const int inputCount = inputInfos.GetCount();
    for (int i = 1; i < inputCount; ++i)
        AddControl(new CRTASPluginControl(inputInfos.Get(i), i + 1, false));
    const auto& outputInfos = m_Core.GetOutputParamsInfo();
    for (int j = 0; j < outputInfos.GetCount(); ++j)
        AddControl(new CRTASPluginControl(outputInfos.Get(j), inputCount + 1 + j, true));

    // Failing MIDI does not stop the effect: the controls stay registered, no nodes are made and
    // the destructor skips the shutdown.
    if (MIDIInitialize() != kSDKNoError)
        return;
    m_MIDIEnabled = true;
    CreateMIDINodes();
}

SDKResult CRTASEffectProcess::InitializeProcess()
{
    // The base result is only handed back at the end; the defaults and the rate are applied even
    // when it reports an error.
    const SDKResult result = CEffectProcessRTAS::InitializeProcess();
    for (int i = 0; i < m_InputAdapters.GetCount(); ++i)
        m_InputAdapters.GetAdapter(i).SetValue(m_InputAdapters.Get(i).GetConstInfo().GetDefault());
    for (int j = 0; j < m_OutputAdapters.GetCount(); ++j)
        m_OutputAdapters.GetAdapter(j).SetValue(m_OutputAdapters.Get(j).GetConstInfo().GetDefault());
    m_Core.SetSampleRate(static_cast<double>(GetSampleRate()), true);
    // The release order makes the changes above visible to a thread that reads the flag with
    // acquire order.
    m_StartsAnew.store(true, std::memory_order_release);
    return result;
}

SDKResult CRTASEffectProcess::SetControlValue(std::int32_t index, std::int32_t value)
{
    // Control 1 switches the bypass as well as reaching input adapter 0 below. Only values above 0
    // count as on, so the middle of the range, 0, is off.
    if (index == 1)
        SetBypassed(value > 0);
    // With 5 inputs and 2 outputs, index 5 goes to input adapter 4, index 6 to output adapter 0
    // and index 7 to output adapter 1. Indices outside 1 to 7 reach only the base class.
    const int inputCount = m_InputAdapters.GetCount();
    if (index >= 1 && index <= inputCount)
        m_InputAdapters.GetAdapter(index - 1).SetValueFromHost(value);
    else if (index > inputCount && index <= inputCount + m_OutputAdapters.GetCount())
        m_OutputAdapters.GetAdapter(index - inputCount - 1).SetValueFromHost(value);
    return CProcess::SetControlValue(index, value);
}

SDKResult CRTASEffectProcess::SetSampleRate(std::int32_t sampleRate)
{
    // Read before the base call, which may change it; setting the same rate again then leaves the
    // filter alone.
    const std::int32_t previous = GetSampleRate();
    const SDKResult result = CProcess::SetSampleRate(sampleRate);
    // A refused rate (0 or below) must not reach the filter.
    if (result == kSDKNoError && sampleRate != previous)
    {
        m_Core.SetSampleRate(static_cast<double>(sampleRate), false);
        m_StartsAnew.store(true, std::memory_order_release);
    }
    return result;
}

SDKResult CRTASEffectProcess::GetLatency(std::int32_t* samples)
{
    if (samples == nullptr)
        return kSDKErrorBadArgument;
    *samples = m_Core.GetFilter().GetLatency();
    return kSDKNoError;
}

void CRTASEffectProcess::CreateMIDINodes()
{
    const char* name = m_Core.GetProductInfo()->GetName();
    // A node that fails to initialise is discarded at once, so either node pointer may be null
    // even when MIDI is enabled.
    m_MIDIInput = std::make_unique<CEffectMIDIOtherBufferedNode>(this, MIDINodeBufferSize, name, m_MIDIEvents);
    if (m_MIDIInput->Initialize(0xffff, true) != kSDKNoError)
        m_MIDIInput.reset();
    // The output node is made only for a filter with output parameters.
    if (m_OutputAdapters.GetCount() == 0)
        return;
    const std::string outputName = std::string(name) + MIDIOutputNameSuffix;
    m_MIDIOutput = std::make_unique<CEffectMIDIRTASBufferedOutputNode>(this, MIDINodeBufferSize, outputName.c_str());
    if (m_MIDIOutput->Initialize(0xffff) != kSDKNoError)
        m_MIDIOutput.reset();
}

SDKResult CRTASEffectProcess::GetChunkSize(SDKFourCC id, std::int32_t* size)
{
    // Only the product's own state chunk is handled here; other ids are left to the SDK base
    // class, as in GetChunk.
    if (id != StateChunkID)
        return CProcess::GetChunkSize(id, size);
    if (size == nullptr)
        return kSDKErrorBadArgument;
    *size = m_StateChunk.Measure();
    return kSDKNoError;
}

SDKResult CRTASEffectProcess::GetChunk(SDKFourCC id, SDKChunkHeader* chunk)
{
    if (id != StateChunkID)
        return CProcess::GetChunk(id, chunk);
    if (chunk == nullptr)
        return kSDKErrorBadArgument;
    return m_StateChunk.Write(*chunk);
}

SDKResult CRTASEffectProcess::SetChunk(SDKFourCC id, SDKChunkHeader* chunk)
{
    // The base class receives the chunk even when reading the state failed, and the read error
    // then takes precedence. For another id or a null chunk, the base result alone decides.
    const SDKResult restored = id == StateChunkID && chunk != nullptr ? m_StateChunk.Read(*chunk) : kSDKNoError;
    const SDKResult result = CProcess::SetChunk(id, chunk);
    return restored != kSDKNoError ? restored : result;
}

SDKResult CRTASEffectProcess::CompareChunk(SDKChunkHeader* chunk, bool* equal)
{
    const SDKResult result = CProcess::CompareChunk(chunk, equal);
    // The state is compared only when the base class already reports equality, so this step can
    // turn equal into unequal but never the reverse.
    if (equal != nullptr && *equal && chunk != nullptr && chunk->chunkID == StateChunkID)
        *equal = m_StateChunk.Equals(*chunk);
    // Of the base class's errors only a bad argument is passed on; the answer itself is in *equal.
    return result == kSDKErrorBadArgument ? result : kSDKNoError;
}

std::int32_t CRTASEffectProcess::GetPresetCount()
{
    return m_Core.GetPresets().GetCount();
}

SDKResult CRTASEffectProcess::GetPresetName(std::int32_t index, char* buffer, std::int32_t maxLength)
{
    // With 3 presets only 0 to 2 pass, so Get is not called with an index out of range.
    if (index < 0 || index >= GetPresetCount())
        return kSDKErrorBadIndex;
    CopySDKText(buffer, maxLength, m_Core.GetPresets().Get(index).GetName());
    return kSDKNoError;
}

SDKResult CRTASEffectProcess::ApplyPreset(std::int32_t index)
{
    if (index < 0 || index >= GetPresetCount())
        return kSDKErrorBadIndex;
    m_Core.GetPresets().Get(index).Apply();
    return kSDKNoError;
}

CEffectProcess* CreateRTASEffectProcess(IFilter* filter, double refreshRate, Orvex::Audio::Plugin::IPluginGUI* gui,
                                        const Orvex::DataModel::Objects::IConstProductInfo& productInfo,
                                        Orvex::Audio::Plugin::IAudioPluginModel* model)
{
    bool resetParams = true;
    // Must precede the construction, which sizes streams and adapters from the filter's info. The
    // 44100 Hz are provisional: InitializeProcess and SetSampleRate bring the host's rate. The
    // filter must not be null, unlike the editor.
    filter->Init(44100.0, resetParams);
    return new CRTASEffectProcess(filter, refreshRate, gui, &productInfo, model);
}

} // namespace OrvexExt::RTASPlugin
