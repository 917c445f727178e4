#pragma once

#include "Platform/HostSDK/Interface/EffectInstance.h"
#include "Platform/HostSDK/Interface/ProcessHost.h"
#include "Platform/HostSDK/Interface/SDKTypes.h"

#include <atomic>
#include <memory>
#include <string>
#include <vector>

class CPluginControl;
class CEffectMIDINode;

/// The SDK's base of one plug-in instance, on the plug-in side: it keeps the
/// instance's host controls, chunks and host setup, talks to the host, and
/// answers the host's `IEffectInstance` calls. A plug-in derives its effect
/// process from `CEffectProcessMIDI` and `CEffectProcessRTAS`, which hold this
/// base once.
///
/// The virtual operations of `IEffectInstance` that a plug-in may override
/// (`SetSampleRate`, `GetLatency`, `SetControlValue`, the four chunk
/// operations, the three preset operations) run the SDK's own behaviour here;
/// an override calls them as its base operation.
///
/// The SDK's own chunk "Control Settings" (kControlsChunkID) holds the value of
/// every control: restoring it hands each stored value to `SetControlValue`.
/// Further chunks registered with `AddChunk` belong to the plug-in, which
/// overrides the chunk operations for them; the SDK's own operations treat them
/// as empty.
///
/// Threads: see `IEffectInstance`. Controls and chunks are added only while the
/// instance is constructed or initialised; afterwards the lists stay as they are.
class CProcess : public IEffectInstance
{
public:
    /// The SDK's own chunk of control values, and the attribute it gives its chunks.
    static constexpr SDKFourCC kControlsChunkID = MakeSDKFourCC("ctls");
    static constexpr const char* kControlsChunkName = "Control Settings";
    static constexpr std::int32_t kSDKChunkAttribute = -152;

    CProcess();
    ~CProcess() override;
    CProcess(const CProcess&) = delete;
    CProcess& operator=(const CProcess&) = delete;

    // --- IEffectInstance: the SDK's own behaviour -----------------------------------

    SDKResult Initialize(IProcessHost* host, const SDKProcessSetup& setup) final;
    /// Stores the rate (kSDKErrorBadArgument for 0 or below).
    SDKResult SetSampleRate(std::int32_t sampleRate) override;
    /// 0 samples.
    SDKResult GetLatency(std::int32_t* samples) override;
    std::int32_t GetControlCount() const final;
    std::int32_t GetMasterBypassControl() const final;
    /// Stores `value` in control `index`; kSDKErrorBadIndex when there is none.
    SDKResult SetControlValue(std::int32_t index, std::int32_t value) override;
    SDKResult GetControlValue(std::int32_t index, std::int32_t* value) const final;
    SDKResult GetControlID(std::int32_t index, std::uint32_t* id) const final;
    SDKResult GetControlName(std::int32_t index, char* buffer, std::int32_t maxLength) const final;
    SDKResult GetControlValueText(std::int32_t index, std::int32_t value, char* buffer,
                                  std::int32_t maxLength) const final;
    SDKResult GetControlUnit(std::int32_t index, char* buffer, std::int32_t maxLength) const final;
    SDKResult ControlTextToValue(std::int32_t index, const char* text, std::int32_t* value) const final;
    SDKResult GetControlNumSteps(std::int32_t index, std::int32_t* steps) const final;
    SDKResult GetControlDefaultValue(std::int32_t index, std::int32_t* value) const final;
    SDKResult IsControlAutomatable(std::int32_t index, bool* automatable) const final;
    /// Lends the block's MIDI to the instance's nodes, then runs `Render`.
    /// Before `Initialize` (or with frames below 0) the outputs are left alone.
    void RenderBlock(float** inputs, float** outputs, std::int32_t frames, const SDKMIDIEvent* midiIn,
                     std::int32_t midiInCount, SDKMIDIOutputBuffer* midiOut, std::uint32_t blockPosition) final;
    void SetMIDIBufferSize(std::int32_t size) final;
    std::int32_t GetMIDINodeCount() const final;
    SDKResult GetMIDINodeInfo(std::int32_t index, char* name, std::int32_t maxLength, bool* isOutput) const final;
    std::int32_t GetChunkCount() const final;
    SDKResult GetChunkInfo(std::int32_t index, SDKFourCC* id, char* name, std::int32_t maxLength) const final;
    /// kControlsChunkID: header + 8 + 4 × controls; another registered chunk:
    /// the header alone; unknown: kSDKErrorUnknownChunk.
    SDKResult GetChunkSize(SDKFourCC id, std::int32_t* size) override;
    /// Writes what `GetChunkSize` measures; kSDKErrorNoRoom (record untouched)
    /// when the size field offers less room.
    SDKResult GetChunk(SDKFourCC id, SDKChunkHeader* chunk) override;
    /// kControlsChunkID: hands every stored value to `SetControlValue`
    /// (kSDKErrorBadChunk, nothing changed, when the record is malformed);
    /// another registered chunk: nothing to do.
    SDKResult SetChunk(SDKFourCC id, SDKChunkHeader* chunk) override;
    /// kControlsChunkID: equal when every stored value is the control's; another
    /// registered chunk: equal (the SDK knows nothing of its contents).
    SDKResult CompareChunk(SDKChunkHeader* chunk, bool* equal) override;
    /// No presets: a plug-in that brings presets overrides the three.
    std::int32_t GetPresetCount() override;
    /// kSDKErrorBadIndex.
    SDKResult GetPresetName(std::int32_t index, char* buffer, std::int32_t maxLength) override;
    /// kSDKErrorBadIndex.
    SDKResult ApplyPreset(std::int32_t index) override;

    // --- For the plug-in ---------------------------------------------------------------

    /// The instance's own initialisation, run once by `Initialize` after the host
    /// and the setup are known.
    virtual SDKResult InitializeProcess();
    /// One audio block: one buffer per host input and output channel, `frames`
    /// samples each. Thread: audio. Real-time safe: must be.
    virtual void Render(float** inputs, float** outputs, std::int32_t frames) = 0;

    /// Appends a host control; controls are numbered from 1 in the order added.
    /// Returns its number, or 0 (control deleted) after initialisation or for null.
    /// Ownership: the SDK takes the control.
    std::int32_t AddControl(CPluginControl* control);
    /// Control `index`, null when there is none. Ownership: the SDK's.
    CPluginControl* GetControl(std::int32_t index) const;
    /// Declares control `index` the instance's bypass for the host.
    void DefineMasterBypassControl(std::int32_t index);

    /// A user edit of control `index` begins or ends. Thread: any. Real-time safe: yes.
    void TouchControl(std::int32_t index);
    void ReleaseControl(std::int32_t index);
    /// Sets control `index` as a user edit: the control takes `value`, the host
    /// is told of the touch, the edit (which it records as automation) and the
    /// release, and hands the value back through `SetControlValue` before the next
    /// block. Thread: any. Real-time safe: yes.
    SDKResult SetControlValueAsEdit(std::int32_t index, std::int32_t value);

    /// Registers a chunk of the instance (ignored when `id` is taken).
    /// `name`: copied, at most 31 characters kept.
    void AddChunk(SDKFourCC id, const char* name, std::int32_t attribute);
    /// The attribute chunk `id` was registered with, 0 for an unknown chunk.
    std::int32_t GetChunkAttribute(SDKFourCC id) const;

    /// The host's setup: 0 until `Initialize`.
    std::int32_t GetSampleRate() const { return m_SampleRate.load(std::memory_order_acquire); }
    std::int16_t GetNumInputs() const { return m_Setup.inputChannels; }
    std::int16_t GetNumOutputs() const { return m_Setup.outputChannels; }
    std::int32_t GetHostID() const { return m_Setup.hostID; }
    /// Null until `Initialize`. Ownership: the host's.
    IProcessHost* GetHost() const { return m_Host; }
    /// Hands a command record of `size` bytes to the host; kSDKErrorNotReady
    /// without host. Thread: any. Real-time safe: no.
    SDKResult SendHostCommand(const void* record, std::int32_t size);

    // --- The block's MIDI, for the SDK's MIDI nodes ------------------------------------

    /// Whether `Render` is running (the block's MIDI is lent).
    bool IsInBlock() const { return m_InBlock; }
    std::uint32_t GetBlockPosition() const { return m_BlockPosition; }
    std::int32_t GetBlockFrames() const { return m_BlockFrames; }
    const SDKMIDIEvent* GetBlockMIDIInput() const { return m_BlockMIDIIn; }
    std::int32_t GetBlockMIDIInputCount() const { return m_BlockMIDIInCount; }
    /// Null when the host takes no MIDI out of this block.
    SDKMIDIOutputBuffer* GetBlockMIDIOutput() const { return m_BlockMIDIOut; }
    /// The size value the host gives MIDI nodes now.
    std::int32_t GetMIDIBufferSize() const { return m_MIDIBufferSize.load(std::memory_order_acquire); }
    void RegisterMIDINode(CEffectMIDINode* node);
    void UnregisterMIDINode(CEffectMIDINode* node);

private:
    struct SChunk
    {
        SDKFourCC id;
        std::string name;
        std::int32_t attribute;
    };

    bool IsControl(std::int32_t index) const;
    const SChunk* FindChunk(SDKFourCC id) const;
    std::int32_t GetControlsChunkSize() const;

    IProcessHost* m_Host = nullptr;
    SDKProcessSetup m_Setup{};
    std::atomic<std::int32_t> m_SampleRate{0};
    bool m_Initializing = false;
    bool m_Initialized = false;
    std::vector<std::unique_ptr<CPluginControl>> m_Controls;
    std::int32_t m_MasterBypassControl = 0;
    std::vector<SChunk> m_Chunks;
    std::vector<CEffectMIDINode*> m_MIDINodes;
    std::atomic<std::int32_t> m_MIDIBufferSize{kSDKDefaultMIDIBufferSize};

    bool m_InBlock = false;
    std::uint32_t m_BlockPosition = 0;
    std::int32_t m_BlockFrames = 0;
    const SDKMIDIEvent* m_BlockMIDIIn = nullptr;
    std::int32_t m_BlockMIDIInCount = 0;
    SDKMIDIOutputBuffer* m_BlockMIDIOut = nullptr;
};
