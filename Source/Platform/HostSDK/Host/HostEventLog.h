#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

namespace Platform::HostSDK {

/// What the host was asked to do, or did, with a control.
enum class EHostEventKind
{
    Touch,      ///< a user edit of the control began
    Release,    ///< the user edit ended
    Automation, ///< a value recorded as automation (a user edit)
    Echo        ///< the host handed a plug-in's edit back through SetControlValue
};

/// Who caused the event: the plug-in (through the SDK) or the host's own user.
enum class EHostEventOrigin
{
    Plugin,
    Host
};

struct SHostEvent
{
    EHostEventKind kind;
    EHostEventOrigin origin;
    std::int32_t control; ///< control index, from 1
    std::int32_t value;   ///< control value (Automation and Echo; 0 otherwise)
};

/// The host's record of control events of one instance, for tests and tools to
/// read. Appending never allocates nor locks, so the plug-in may cause events
/// on its audio thread; the log holds a fixed number of events and counts the
/// ones that did not fit.
/// Thread: `Append` any; `GetEvents` any (an event still being appended is left
/// out); `Clear` only while nothing appends. Real-time safe: `Append` yes.
class CHostEventLog
{
public:
    /// Room for `capacity` events (0 or below: none).
    explicit CHostEventLog(std::int32_t capacity);

    void Append(const SHostEvent& event);
    /// The events in the order they were appended.
    std::vector<SHostEvent> GetEvents() const;
    /// The events of `kind` for `control`, in order.
    std::vector<SHostEvent> GetEvents(EHostEventKind kind, std::int32_t control) const;
    /// Events that arrived when the log was full.
    std::int64_t GetDroppedCount() const;
    void Clear();

private:
    std::int64_t m_Capacity;
    // The events apart from their flags: only the flags are written when the
    // log is made (a byte an event), so that room for many events costs a
    // host that appends few of them next to nothing at its start.
    std::unique_ptr<SHostEvent[]> m_Events;
    std::unique_ptr<std::atomic<bool>[]> m_Ready;
    std::atomic<std::int64_t> m_Count{0};
};

} // namespace Platform::HostSDK
