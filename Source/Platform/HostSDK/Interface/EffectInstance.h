#pragma once

#include "Platform/HostSDK/Interface/ProcessHost.h"
#include "Platform/HostSDK/Interface/SDKTypes.h"

/// The host's view of one plug-in instance. The plug-in module's SDK classes
/// implement it (`CProcess`); the host reaches an instance only through it, so
/// the host needs none of the module's code.
///
/// Life: the host gets the instance from `IEffectType::CreateInstance`, calls
/// `Initialize` once, then any of the operations below for as long as it likes,
/// and finally deletes it through this interface.
///
/// Control indices count from 1 in the order the instance added its controls;
/// control values span the control's range over the signed 32-bit integers
/// (SDKTypes.h). Every operation with an SDKResult returns kSDKNoError or one of
/// the error codes of SDKTypes.h.
///
/// Threads, as a real host uses them: `RenderBlock` on the host's audio thread,
/// one block at a time; `SetControlValue` on whatever thread the host changes
/// controls on, also while a block renders; the others on the host's main
/// thread, one at a time, never while the instance is being deleted.
class IEffectInstance
{
public:
    /// Thread: main. Ownership: the host owns the instance and deletes it here.
    virtual ~IEffectInstance() = default;

    // --- Life --------------------------------------------------------------

    /// Attaches the host (borrowed; it must outlive the instance) with the
    /// instance's setup, then runs the instance's own initialisation: its
    /// controls exist afterwards. A second call returns kSDKErrorNotReady.
    /// Thread: main. Real-time safe: no.
    virtual SDKResult Initialize(IProcessHost* host, const SDKProcessSetup& setup) = 0;
    /// A new sample rate (samples per second) for the following blocks.
    /// Thread: main. Real-time safe: no.
    virtual SDKResult SetSampleRate(std::int32_t sampleRate) = 0;
    /// The instance's processing delay in samples. Thread: main.
    virtual SDKResult GetLatency(std::int32_t* samples) = 0;

    // --- Controls ------------------------------------------------------------

    /// Number of controls; they are numbered 1 to this count. Thread: any.
    virtual std::int32_t GetControlCount() const = 0;
    /// The control the host treats as the instance's bypass, 0 when none.
    virtual std::int32_t GetMasterBypassControl() const = 0;
    /// The host's control change: the instance takes `value` for control
    /// `index` (also the host's echo of the instance's own edits).
    /// Thread: any. Real-time safe: yes.
    virtual SDKResult SetControlValue(std::int32_t index, std::int32_t value) = 0;
    /// The value control `index` holds. Thread: any. Real-time safe: yes.
    virtual SDKResult GetControlValue(std::int32_t index, std::int32_t* value) const = 0;
    /// The control's identifier (a four-character code or a number the plug-in chose).
    virtual SDKResult GetControlID(std::int32_t index, std::uint32_t* id) const = 0;
    /// The control's name fitted into `maxLength` bytes with its NUL.
    virtual SDKResult GetControlName(std::int32_t index, char* buffer, std::int32_t maxLength) const = 0;
    /// The text of `value` for the control, fitted into `maxLength` bytes with its NUL.
    virtual SDKResult GetControlValueText(std::int32_t index, std::int32_t value, char* buffer,
                                          std::int32_t maxLength) const = 0;
    /// The unit of the control's values ("dB", "Hz"; "" for none), fitted into
    /// `maxLength` bytes with its NUL. The value texts leave it out.
    virtual SDKResult GetControlUnit(std::int32_t index, char* buffer, std::int32_t maxLength) const = 0;
    /// The control value that `text` means for the control.
    virtual SDKResult ControlTextToValue(std::int32_t index, const char* text, std::int32_t* value) const = 0;
    /// Number of distinct positions, -1 for a continuous control.
    virtual SDKResult GetControlNumSteps(std::int32_t index, std::int32_t* steps) const = 0;
    virtual SDKResult GetControlDefaultValue(std::int32_t index, std::int32_t* value) const = 0;
    virtual SDKResult IsControlAutomatable(std::int32_t index, bool* automatable) const = 0;

    // --- Audio and MIDI ----------------------------------------------------------

    /// Renders one block of `frames` samples: `inputs` and `outputs` hold one
    /// buffer per host channel of the setup (each of `frames` floats). The
    /// block's incoming MIDI events (at most kSDKMaxMIDIEventsPerBlock, in
    /// block order) are `midiIn`; outgoing events go to `midiOut` (may be null:
    /// then they are refused). `blockPosition` is the block's first sample
    /// counted from the start of the host's timeline.
    /// Thread: audio. Real-time safe: yes. Ownership: all buffers borrowed.
    virtual void RenderBlock(float** inputs, float** outputs, std::int32_t frames, const SDKMIDIEvent* midiIn,
                             std::int32_t midiInCount, SDKMIDIOutputBuffer* midiOut,
                             std::uint32_t blockPosition) = 0;
    /// The size value the host now gives MIDI nodes (kSDKDefaultMIDIBufferSize
    /// until set). Thread: main.
    virtual void SetMIDIBufferSize(std::int32_t size) = 0;
    /// The MIDI nodes the instance opened, numbered from 0.
    virtual std::int32_t GetMIDINodeCount() const = 0;
    /// The name of node `index` fitted into `maxLength` bytes, and whether it
    /// sends (true) or receives (false).
    virtual SDKResult GetMIDINodeInfo(std::int32_t index, char* name, std::int32_t maxLength,
                                      bool* isOutput) const = 0;

    // --- Chunks ------------------------------------------------------------------

    /// Number of chunks the instance keeps; numbered from 0 in registration order.
    virtual std::int32_t GetChunkCount() const = 0;
    /// Identifier and name (fitted into `maxLength` bytes) of chunk `index`.
    virtual SDKResult GetChunkInfo(std::int32_t index, SDKFourCC* id, char* name, std::int32_t maxLength) const = 0;
    /// The size in bytes, header included, of the record `GetChunk` would write now.
    virtual SDKResult GetChunkSize(SDKFourCC id, std::int32_t* size) = 0;
    /// Writes chunk `id` into `chunk`, whose size field holds the room the host
    /// made; the size field then holds the length written.
    virtual SDKResult GetChunk(SDKFourCC id, SDKChunkHeader* chunk) = 0;
    /// Restores the instance from chunk `id`; the size field is the record's length.
    virtual SDKResult SetChunk(SDKFourCC id, SDKChunkHeader* chunk) = 0;
    /// Sets `*equal` (when given) to whether the instance's current state would
    /// write the same chunk as `chunk`.
    virtual SDKResult CompareChunk(SDKChunkHeader* chunk, bool* equal) = 0;

    // --- Presets ----------------------------------------------------------------

    /// Number of presets the plug-in brings itself (its factory presets),
    /// numbered from 0; 0 when it brings none. Thread: main.
    virtual std::int32_t GetPresetCount() = 0;
    /// The name of preset `index`, fitted into `maxLength` bytes with its NUL.
    /// Thread: main.
    virtual SDKResult GetPresetName(std::int32_t index, char* buffer, std::int32_t maxLength) = 0;
    /// The instance takes preset `index` as its state; its controls follow.
    /// Thread: main. Real-time safe: no.
    virtual SDKResult ApplyPreset(std::int32_t index) = 0;

    // --- View ----------------------------------------------------------------------

    /// Makes the instance's view (the host is about to show the plug-in window).
    /// Thread: GUI.
    virtual SDKResult OpenView() = 0;
    /// The rectangle the view needs. Thread: GUI.
    virtual void GetViewRect(SDKRect* rect) = 0;
    /// The port of the host window that shows the view; null when it closes.
    /// Thread: GUI.
    virtual void SetViewPort(SDKPort port) = 0;
    /// Asks the view to draw `area`. Thread: GUI.
    virtual void DrawView(const SDKRect& area) = 0;
    /// Detaches the view from its port and deletes it. Thread: GUI.
    virtual void CloseView() = 0;
};
