#pragma once

#include "Platform/HostSDK/Host/HostEventLog.h"
#include "Platform/HostSDK/Host/HostPluginWindow.h"
#include "Platform/HostSDK/Interface/EffectInstance.h"
#include "Platform/HostSDK/Interface/ProcessHost.h"
#include "Platform/HostSDK/Interface/SDKTypes.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace Platform::HostSDK {

/// How the host runs one instance.
struct SHostInstanceSettings
{
    std::int32_t sampleRate = 44100; ///< samples per second
    std::int16_t inputChannels = 2;
    std::int16_t outputChannels = 2;
    bool midiAvailable = true; ///< whether the host offers the instance MIDI
    std::int32_t eventLogCapacity = 1 << 16;
};

/// Who an instance is, as the host writes it into chunk headers.
struct SHostInstanceIdentity
{
    SDKFourCC manufacturerID = 0;
    SDKFourCC productID = 0;
    std::int32_t typeNumber = 0;
};

/// One plug-in instance as the host runs it: the host's side of the instance
/// (`IProcessHost`) and the operations a host performs on it, each done the way
/// a real host does it:
/// - a control the plug-in sets as an edit is recorded as automation (between a
///   touch and a release) and handed back through the instance's
///   `SetControlValue` at the start of the next `Render`, before the instance
///   renders; of several edits of one control before a block only the last is
///   handed back;
/// - the host's own edits (`EditControl`) reach the instance at once, on the
///   calling thread, also while another thread renders;
/// - a block carries at most kSDKMaxMIDIEventsPerBlock MIDI events each way;
/// - a chunk record always carries the real length of its buffer: the room the
///   host made when it asks for a chunk, the bytes it holds when it restores one.
/// - the instance's view is shown in a plug-in window of the host's: the host
///   opens the view, asks its rectangle, makes a titled document window with
///   that content size and hands the instance the window's port; a resize
///   request of the instance (the 'SETV' 'WNRS' command record) gives the
///   window the view's new rectangle at once, on the requesting thread.
/// Everything the plug-in asks of the host is recorded in the event log.
///
/// Thread: `Render` on one audio thread at a time; `EditControl` and the
/// control queries from any thread, also while a block renders; the view
/// operations on the GUI thread; everything else on one main thread, never
/// while `Render` runs. Real-time safe: `Render` and
/// the `IProcessHost` operations (except `HostCommand`) yes; the rest no.
class CHostInstance final : public IProcessHost
{
public:
    /// Takes `instance` and initialises it with `settings` and the host
    /// identifier `hostID`. On failure returns null (the instance deleted) and
    /// stores the instance's result in `result` when given; a null instance
    /// gives kSDKErrorBadArgument. `keepAlive` is held until the instance is
    /// deleted (the loaded module it came from).
    /// Ownership: the instance becomes the host instance's.
    static std::unique_ptr<CHostInstance> Create(IEffectInstance* instance, const SHostInstanceSettings& settings,
                                                 std::int32_t hostID, const SHostInstanceIdentity& identity = {},
                                                 std::shared_ptr<void> keepAlive = {}, SDKResult* result = nullptr);
    /// The four-character codes of the resize request that a host honours:
    /// the record holds the host identifier, then these two codes.
    static constexpr SDKFourCC ResizeRequestCommand = MakeSDKFourCC("SETV");
    static constexpr SDKFourCC ResizeRequestSelector = MakeSDKFourCC("WNRS");

    /// Closes an open view, deletes the instance, then lets go of what keeps
    /// its module loaded.
    ~CHostInstance() override;
    CHostInstance(const CHostInstance&) = delete;
    CHostInstance& operator=(const CHostInstance&) = delete;

    /// The instance, for operations this class does not wrap. Ownership: ours.
    IEffectInstance& GetInstance() const { return *m_Instance; }
    const SHostInstanceSettings& GetSettings() const { return m_Settings; }

    // --- Audio -----------------------------------------------------------------------

    /// Hands back the pending edits, then renders one block: `inputs` and
    /// `outputs` hold one buffer of `frames` floats per channel of the settings.
    /// Of `midi` (`midiCount` events, in block order) the first
    /// kSDKMaxMIDIEventsPerBlock go to the block, the rest are counted as
    /// dropped. The block's outgoing MIDI stays readable until the next Render.
    void Render(float* const* inputs, float* const* outputs, std::int32_t frames, const SDKMIDIEvent* midi = nullptr,
                std::int32_t midiCount = 0);
    /// The MIDI events the last block sent, in order.
    const SDKMIDIEvent* GetMIDIOutput() const { return m_MIDIOutputEvents.data(); }
    std::int32_t GetMIDIOutputCount() const { return m_MIDIOutput.count; }
    /// Incoming events beyond the per-block limit, and outgoing events refused for
    /// want of room, since the instance was made.
    std::int64_t GetDroppedMIDIInputCount() const { return m_DroppedMIDIInput; }
    std::int64_t GetDroppedMIDIOutputCount() const { return m_DroppedMIDIOutput; }
    /// The timeline position of the next block (samples rendered so far).
    std::uint32_t GetBlockPosition() const { return m_BlockPosition; }

    /// A new sample rate for the following blocks.
    SDKResult SetSampleRate(std::int32_t sampleRate);

    // --- Controls ---------------------------------------------------------------------

    /// The host's user edits control `index` (a fader of the host's or its
    /// automation lane): touch, value recorded as automation, the instance's
    /// `SetControlValue` on this thread, release. An edit of the plug-in's still
    /// waiting to be handed back for this control is dropped: this one is newer.
    SDKResult EditControl(std::int32_t index, std::int32_t value);
    /// The control value the instance holds for control `index` (0 when none).
    std::int32_t GetControlValue(std::int32_t index) const;

    // --- Chunks -------------------------------------------------------------------------

    /// Asks the instance for chunk `id`: the size first, then the chunk into a
    /// record of exactly that size whose header the host filled (product,
    /// type, chunk identifier and name). `chunk` receives the record cut to the
    /// length the instance reports. A reported length beyond the room gives
    /// kSDKErrorBadChunk and an empty `chunk`.
    SDKResult GetChunk(SDKFourCC id, std::vector<unsigned char>& chunk);
    /// Restores the instance from a record (header included) of `chunk.size()`
    /// bytes; the size field handed over is that length. kSDKErrorBadChunk for
    /// a record shorter than its header.
    SDKResult SetChunk(const std::vector<unsigned char>& chunk);
    /// Whether the instance would write the same record now.
    SDKResult CompareChunk(const std::vector<unsigned char>& chunk, bool& equal);
    /// Every chunk of the instance, in the instance's order: what a host saves
    /// with a project. Stops at the first failure.
    SDKResult SaveChunks(std::vector<std::vector<unsigned char>>& chunks);
    /// Restores every chunk in `chunks`, in order. Stops at the first failure.
    SDKResult RestoreChunks(const std::vector<std::vector<unsigned char>>& chunks);

    // --- View ---------------------------------------------------------------------------

    /// Opens the instance's view; the instance's result.
    SDKResult OpenView();
    /// The rectangle the instance's view asks for now (all zeros without view).
    SDKRect GetViewRect();
    /// Shows the view: opens it when needed, asks its rectangle, makes the
    /// plug-in window titled `title` (null: empty) with that content size, or
    /// gives an existing one that size, and hands the instance the window's
    /// port; a new window shows once the view is in it. Attaching again
    /// without a detach hands the same port again.
    /// The instance's result of opening the view (nothing else done on failure).
    SDKResult AttachView(const char* title);
    /// Hands the view a null port and closes the plug-in window; the view
    /// stays open.
    void DetachView();
    /// Closes the view (the instance detaches and deletes it) and the window.
    void CloseView();
    /// The plug-in window while attached, else null. Ownership: ours.
    CHostPluginWindow* GetPluginWindow() { return m_PluginWindow.get(); }
    /// Resize requests the host honoured so far.
    int GetResizeCount() const { return m_ResizeCount; }

    // --- What the plug-in asked --------------------------------------------------------------

    const CHostEventLog& GetEventLog() const { return m_EventLog; }
    CHostEventLog& GetEventLog() { return m_EventLog; }
    /// The command records the instance sent (`HostCommand`), in order.
    std::vector<std::vector<unsigned char>> GetHostCommands() const;

    // --- IProcessHost ------------------------------------------------------------------------------

    void TouchControl(std::int32_t index) override;
    void ReleaseControl(std::int32_t index) override;
    void EditControlValue(std::int32_t index, std::int32_t value) override;
    bool IsMIDIAvailable() const override;
    SDKResult HostCommand(const void* record, std::int32_t size) override;

private:
    CHostInstance(IEffectInstance* instance, const SHostInstanceSettings& settings,
                  const SHostInstanceIdentity& identity, std::shared_ptr<void> keepAlive);

    /// Hands every pending plug-in edit back through SetControlValue.
    void DeliverPendingEdits();
    bool IsPendingSlot(std::int32_t index) const;
    /// Whether `record` is a resize request.
    static bool IsResizeRequest(const void* record, std::int32_t size);
    void Record(EHostEventKind kind, EHostEventOrigin origin, std::int32_t control, std::int32_t value);

    // Declared first so that it goes last: the module must outlive the instance.
    std::shared_ptr<void> m_KeepAlive;
    std::unique_ptr<IEffectInstance> m_Instance;
    SHostInstanceSettings m_Settings;
    SHostInstanceIdentity m_Identity;
    CHostEventLog m_EventLog;

    // One slot per control (index 0 unused): bit 32 marks a pending edit, the
    // low 32 bits hold its value. Sized once the instance's controls exist.
    std::unique_ptr<std::atomic<std::uint64_t>[]> m_PendingEdits;
    std::int32_t m_PendingSlotCount = 0;
    // Raised after a slot is marked: a block with no edit pending tests this
    // alone instead of exchanging every slot, hundreds of locked operations.
    std::atomic<bool> m_EditsPending{false};
    // Edits the instance makes while it initialises, before its controls are
    // counted: they become pending edits once the slots exist.
    bool m_Initializing = false;
    std::vector<std::pair<std::int32_t, std::int32_t>> m_EditsWhileInitializing;

    std::vector<float*> m_InputPointers;
    std::vector<float*> m_OutputPointers;
    std::vector<SDKMIDIEvent> m_MIDIOutputEvents;
    SDKMIDIOutputBuffer m_MIDIOutput{};
    std::int64_t m_DroppedMIDIInput = 0;
    std::int64_t m_DroppedMIDIOutput = 0;
    std::uint32_t m_BlockPosition = 0;

    // Declared after the instance, so that it goes first.
    std::unique_ptr<CHostPluginWindow> m_PluginWindow;
    bool m_ViewOpen = false;
    int m_ResizeCount = 0;

    mutable std::mutex m_HostCommandsLock;
    std::vector<std::vector<unsigned char>> m_HostCommands;
};

} // namespace Platform::HostSDK
