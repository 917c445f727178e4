/*
 * Keeps control events in a fixed array that threads append to without locking: an atomic counter
 * hands each appender its own slot, and a flag per slot tells readers when it is filled. The
 * counter runs on past the capacity, which is how dropped events are counted.
 */
#include "Platform/HostSDK/Host/HostEventLog.h"

#include <algorithm>

namespace Platform::HostSDK {

CHostEventLog::CHostEventLog(std::int32_t capacity)
    : m_Capacity(std::max<std::int32_t>(capacity, 0)), m_Events(new SHostEvent[std::size_t(m_Capacity)]),
      m_Ready(new std::atomic<bool>[std::size_t(m_Capacity)]())
{
}

void CHostEventLog::Append(const SHostEvent& event)
{
    const std::int64_t index = m_Count.fetch_add(1, std::memory_order_relaxed);
    if (index >= m_Capacity)
        return;
    m_Events[std::size_t(index)] = event;
    // Pairs with the acquire in GetEvents: a reader that sees the flag also sees the whole event.
    m_Ready[std::size_t(index)].store(true, std::memory_order_release);
}

std::vector<SHostEvent> CHostEventLog::GetEvents() const
{
    const std::int64_t count = std::min(m_Count.load(std::memory_order_acquire), m_Capacity);
    std::vector<SHostEvent> events;
    events.reserve(std::size_t(count));
    for (std::int64_t index = 0; index < count; ++index)
        if (m_Ready[std::size_t(index)].load(std::memory_order_acquire))
            events.push_back(m_Events[std::size_t(index)]);
    return events;
}

std::vector<SHostEvent> CHostEventLog::GetEvents(EHostEventKind kind, std::int32_t control) const
{
    std::vector<SHostEvent> events = GetEvents();
    events.erase(
        std::remove_if(events.begin(), events.end(),
                       [&](const SHostEvent& event) { return event.kind != kind || event.control != control; }),
        events.end());
    return events;
}

std::int64_t CHostEventLog::GetDroppedCount() const
{
    // With room for 100 events and 130 appended, 30 were dropped.
    return std::max<std::int64_t>(m_Count.load(std::memory_order_acquire) - m_Capacity, 0);
}

void CHostEventLog::Clear()
{
    const std::int64_t count = std::min(m_Count.load(std::memory_order_acquire), m_Capacity);
    // The flags must fall too, or a slot claimed again would look filled before its new event is
    // written.
    for (std::int64_t index = 0; index < count; ++index)
        m_Ready[std::size_t(index)].store(false, std::memory_order_relaxed);
    m_Count.store(0, std::memory_order_release);
}

} // namespace Platform::HostSDK
