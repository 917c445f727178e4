#pragma once

#include "Platform/HostSDK/Interface/SDKTypes.h"

/// The host's side of one plug-in instance: what the SDK's classes in the
/// plug-in module call on the host. The host hands it to the instance with
/// `IEffectInstance::Initialize` and keeps it alive until the instance is gone.
///
/// Control indices count from 1, in the order the instance added its controls.
/// Thread: any (the instance calls from its audio thread, from the thread the
/// host changes controls on, from the plug-in's own threads). Real-time safe:
/// yes for every operation except `HostCommand` (a host implementation must
/// neither allocate nor wait on a lock in the others).
class IProcessHost
{
public:
    virtual ~IProcessHost() = default;

    /// A user edit of control `index` begins (a knob is grabbed).
    virtual void TouchControl(std::int32_t index) = 0;
    /// The user edit of control `index` ends.
    virtual void ReleaseControl(std::int32_t index) = 0;
    /// The plug-in changed control `index` to `value` as a user edit. The host
    /// records it as automation and hands the value back through the
    /// instance's `SetControlValue` before its next audio block.
    virtual void EditControlValue(std::int32_t index, std::int32_t value) = 0;
    /// Whether the host exchanges MIDI with this instance.
    virtual bool IsMIDIAvailable() const = 0;
    /// A command record for the host (a window resize request...), `size`
    /// bytes at `record`; the host reads no further. Ownership: borrowed for the
    /// call. Returns the host's result.
    virtual SDKResult HostCommand(const void* record, std::int32_t size) = 0;
};
