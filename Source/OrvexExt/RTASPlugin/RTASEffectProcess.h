#pragma once

#include "Orvex/Audio/DSP/AudioStream.h"
#include "Orvex/Audio/DSP/Filter.h"
#include "Orvex/Audio/DSP/FiniteInputs.h"
#include "Orvex/Audio/DSP/ParamsValues.h"
#include "Orvex/Audio/DSP/ParamsVariations.h"
#include "Orvex/Audio/Plugin/Core/AudioPluginInternals.h"
#include "Orvex/Audio/Plugin/Core/PluginGUI.h"
#include "Orvex/DataModel/Objects/ProductInfo.h"
#include "OrvexExt/RTASPlugin/RTASParamsAdapter.h"
#include "OrvexExt/RTASPlugin/RTASStateChunk.h"
#include "Platform/HostSDK/Plugin/EffectMIDIOtherBufferedNode.h"
#include "Platform/HostSDK/Plugin/EffectMIDIRTASBufferedOutputNode.h"
#include "Platform/HostSDK/Plugin/EffectProcessMIDI.h"
#include "Platform/HostSDK/Plugin/EffectProcessRTAS.h"

#include <atomic>
#include <cstdint>
#include <memory>

namespace OrvexExt::RTASPlugin {

class CRTASPluginViewHelper;

/// One plug-in instance as the host SDK sees it: the plug-in core with its
/// filter, one parameter adapter per input and output parameter, the host
/// controls, the audio render with per-block parameter ramps, MIDI control
/// changes in and out, the state chunk, and the editor's view in the host's
/// plug-in window.
///
/// Host controls: control 1 is "Bypass" (identifier 'bypa', the host's master
/// bypass); control k from 2 to nIn is the core's input parameter k - 1 (the
/// filter's parameter k - 2), nIn being the number of the core's input
/// parameters; output parameter j follows as control nIn + 1 + j, named "OUT:"
/// and its name. Input adapter i drives control i + 1, so input adapter 0 (the
/// core's "Bypass") shares control 1 with the host's bypass.
///
/// Life: the SDK creates the process (through the product's factory), calls
/// `InitializeProcess` once (which declares the controls and opens the MIDI
/// nodes), then any number of sample rate and control changes, blocks, chunk
/// operations, and finally deletes it. The view operations come from the
/// host's GUI thread.
///
/// Thread: construction, `InitializeProcess`, `SetSampleRate`, the chunk
/// operations and destruction on the host's main thread; `SetControlValue` on
/// the host's control thread, also while a block renders; `Render` on the
/// audio thread. Real-time safe: `Render` and `SetControlValue` yes (once the
/// bypass crossfade's buffers have grown to the largest block), the rest no.
/// Ownership: the SDK owns the effect process; the effect process owns the
/// core (which owns the filter and the editor object), the adapters, the
/// streams, the MIDI nodes and the view helper.
/// Units: sample rates in samples per second, block lengths in samples.
class CRTASEffectProcess : public CEffectProcessMIDI, public CEffectProcessRTAS
{
public:
    /// The custom chunk of the plug-in state.
    static constexpr SDKFourCC StateChunkID = MakeSDKFourCC("vlmx");
    static constexpr const char* StateChunkName = "Velmora Audio Plugin State";
    /// The bytes of the resize request handed to the host.
    static constexpr std::int32_t ResizeRequestSize = 38;
    /// The bypass control: identifier and names ("full\nshort").
    static constexpr std::uint32_t BypassControlID = MakeSDKFourCC("bypa");
    static constexpr const char* BypassControlNames = "Bypass\nByp";
    /// The size value of the MIDI nodes and the name suffix of the output node.
    static constexpr std::int32_t MIDINodeBufferSize = 8192;
    static constexpr const char* MIDIOutputNameSuffix = " Out";

    /// Builds the core around `filter` (with `refreshRate` output updates per
    /// second, the editor object `gui`, may be null, and a copy of
    /// `productInfo`, null for the filter's own), the adapters, the streams,
    /// the state chunk and, with an editor object, the view helper; `model`,
    /// may be null, is the instance's plug-in model. Thread: with an editor
    /// object, the GUI thread (the helper makes its window object there).
    /// Ownership: the filter, the editor object and the model become the core's.
    CRTASEffectProcess(Orvex::Audio::DSP::IFilter* filter, double refreshRate, Orvex::Audio::Plugin::IPluginGUI* gui,
                       const Orvex::DataModel::Objects::IConstProductInfo* productInfo,
                       Orvex::Audio::Plugin::IAudioPluginModel* model = nullptr);
    CRTASEffectProcess(const CRTASEffectProcess&) = delete;
    CRTASEffectProcess& operator=(const CRTASEffectProcess&) = delete;
    /// Shuts MIDI down and deletes the nodes, takes the editor and the model
    /// off the core, deletes the view helper, then lets go of everything.
    ~CRTASEffectProcess() override;

    // --- Structure and host controls ------------------------------------------------

    /// Declares the host controls and opens the MIDI nodes when the host offers
    /// MIDI.
    void EffectInit() override;
    /// The SDK's initialisation (with `EffectInit`), then every adapter at its
    /// default and the filter prepared at the host's rate with its parameters
    /// reset. Whatever the host sets from then until the first block is where
    /// that block starts.
    SDKResult InitializeProcess() override;
    /// Control 1 also sets the bypass flag (on above 0); control k reaches the
    /// adapter that drives it; then the SDK stores the value. The SDK's result.
    SDKResult SetControlValue(std::int32_t index, std::int32_t value) override;
    /// A rate different from the current one prepares the filter again, its
    /// parameters kept; the next block starts from the controls as they then
    /// stand. The SDK's result.
    SDKResult SetSampleRate(std::int32_t sampleRate) override;
    /// The filter's latency in samples.
    SDKResult GetLatency(std::int32_t* samples) override;

    // --- Audio ----------------------------------------------------------------------------

    /// One block of `frames` samples: MIDI control changes, parameter ramps
    /// across the block, the bypass crossfade, the filter (its silent path when
    /// every host input sample is at most 1e-10 in magnitude), and the output
    /// values to the host controls, MIDI and the editor side when the output
    /// sync is due. Host channels the filter lacks get the input copied (a
    /// filter without outputs) or are left alone; filter channels the host
    /// lacks, or hands a null buffer for, read zeros and write nowhere.
    /// An input sample that is infinite or not a number reaches the filter as
    /// silence. Subnormal numbers count as zero throughout the block. The first block
    /// after the filter was prepared (initialisation or a new rate) takes the
    /// controls and the bypass as they stand: no ramp, no bypass crossfade.
    void Render(float** inputs, float** outputs, std::int32_t frames) override;

    // --- State chunk ----------------------------------------------------------------------

    /// The bytes of the state chunk now (text length + 57; 0 when the state
    /// cannot be written); other chunks are the SDK's.
    SDKResult GetChunkSize(SDKFourCC id, std::int32_t* size) override;
    /// Writes the state chunk, never beyond the room of the record's size field
    /// (kSDKErrorNoRoom then); other chunks are the SDK's.
    SDKResult GetChunk(SDKFourCC id, SDKChunkHeader* chunk) override;
    /// Restores the state from the state chunk, then lets the SDK see every
    /// chunk. kSDKErrorBadChunk, with the state unchanged, for a state chunk
    /// without a readable state; otherwise the SDK's result.
    SDKResult SetChunk(SDKFourCC id, SDKChunkHeader* chunk) override;
    /// The SDK's comparison; a state chunk is equal only when it holds exactly
    /// the text of the current state.
    SDKResult CompareChunk(SDKChunkHeader* chunk, bool* equal) override;

    // --- Presets ---------------------------------------------------------------------------

    /// The core's preset bank: the factory bank, or the filter's built-in
    /// presets when the plug-in has none.
    std::int32_t GetPresetCount() override;
    /// The name of preset `index` fitted into `maxLength` bytes;
    /// kSDKErrorBadIndex when there is no such preset.
    SDKResult GetPresetName(std::int32_t index, char* buffer, std::int32_t maxLength) override;
    /// Applies preset `index` as the editor's preset menu does: the adapters
    /// take its values, so the host controls follow. kSDKErrorBadIndex when
    /// there is no such preset.
    SDKResult ApplyPreset(std::int32_t index) override;

    // --- Editor view (GUI thread) ------------------------------------------------------

    /// A `CRTASPluginView` of the core's editor object (made also without one).
    /// Ownership: the caller's.
    CPlugInView* CreateCustomView() override;
    /// With an editor, its rectangle (the editor is opened in a private view
    /// while the host has given no window); otherwise the SDK's.
    void GetViewRect(SDKRect* rect) override;
    /// The SDK keeps the port; with an editor, the view helper moves the
    /// editor onto the port's window (`Platform::HostWindows::CHostPort`) or,
    /// for null, detaches it.
    void SetViewPort(SDKPort port) override;
    /// Asks the host to resize the plug-in window to the view's rectangle:
    /// the host identifier, 'SETV', 'WNRS', 'DGDN', 'Proc', the host
    /// identifier, two zeros, four zero bytes and the 16-bit value 38 at byte
    /// 36 (ResizeRequestSize bytes, host byte order). The host's result.
    SDKResult RequestResize();
    /// Null without an editor object. Ownership: ours.
    CRTASPluginViewHelper* GetViewHelper() { return m_ViewHelper.get(); }

    // --- For the host adapter's clients and tests ------------------------------------

    Orvex::Audio::Plugin::CAudioPluginInternals& GetCore() { return m_Core; }
    CRTASParamsAdapter& GetInputAdapters() { return m_InputAdapters; }
    CConstRTASParamsAdapter& GetOutputAdapters() { return m_OutputAdapters; }

private:
    /// Raises the value-changed notifications that could not be raised at once
    /// on the audio thread.
    void NotifyOwedChanges();
    /// Applies the block's MIDI control changes to the input parameters.
    void ProcessMIDIInput(std::int32_t frames);
    /// Sends output `index` with value `value` as a MIDI control change when
    /// its MIDI output setting is enabled.
    void SendMIDIOutput(int index, float value);
    /// Opens the MIDI input node and, when there are outputs, the output node.
    void CreateMIDINodes();
    /// The ramps start from the controls' values as they stand.
    void StartFromControls();
    /// Fills the variations with the block's ramps (`frames` samples).
    void PrepareVariations(std::int32_t frames);
    /// Points the streams at the host's buffers (or the zero and scratch
    /// samples) for `frames` samples; an input channel with a non-finite
    /// sample is read from its finite copy.
    void PrepareStreams(float** inputs, float** outputs, std::int32_t frames);
    /// Whether no input stream the host supplies holds a sample above 1e-10 in
    /// magnitude within the block.
    bool IsSilent(std::int32_t frames) const;
    /// Host outputs of a filter without outputs: the inputs, or zeros.
    void PassThrough(float* const* inputs, float* const* outputs, std::int32_t frames) const;
    /// Sends the current output values to the host controls, to MIDI and to
    /// the editor side.
    void PushOutputs();

    Orvex::Audio::Plugin::CAudioPluginInternals m_Core;
    CRTASParamsAdapter m_InputAdapters;
    CConstRTASParamsAdapter m_OutputAdapters;
    /// The filter's audio channels.
    int m_InputCount;
    int m_OutputCount;
    /// One stream per filter channel, rewritten every block; null without one.
    std::unique_ptr<Orvex::Audio::DSP::CAudioStream[]> m_InputStreams;
    /// The host's input channels with every non-finite sample as silence.
    Orvex::Audio::DSP::CFiniteInputs m_FiniteInputs;
    std::unique_ptr<Orvex::Audio::DSP::CAudioStream[]> m_OutputStreams;
    /// The block's ramps, one value per filter parameter ("Bypass" is not one).
    Orvex::Audio::DSP::CDynamicParamsVariations m_Variations;
    /// The value each filter parameter reached with the last block.
    Orvex::Audio::DSP::CParamsValues m_LastValues;
    /// Whether the last block ramped, so the next one passes constant values.
    bool m_Ramped = true;
    /// Set when the filter is prepared (on the host's main thread), taken by
    /// the next block (on the audio thread).
    std::atomic<bool> m_StartsAnew{true};
    /// Read by input channels the host does not supply.
    float m_ZeroSample = 0.0f;
    /// Written by output channels the host does not supply.
    float m_ScratchSample = 0.0f;
    std::unique_ptr<CEffectMIDIOtherBufferedNode> m_MIDIInput;
    std::unique_ptr<CEffectMIDIRTASBufferedOutputNode> m_MIDIOutput;
    bool m_MIDIEnabled = false;
    /// Where the MIDI input node writes the block's events.
    SDKMIDIEvent m_MIDIEvents[kSDKMaxMIDIEventsPerBlock] = {};
    CRTASStateChunk m_StateChunk;
    /// Deleted by the destructor once the editor is detached.
    std::unique_ptr<CRTASPluginViewHelper> m_ViewHelper;
};

} // namespace OrvexExt::RTASPlugin
