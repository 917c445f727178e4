/*
 * Sorts the messages once, keeps frames and events in two vectors with matching indices, and hands
 * them out through m_Next. That index only moves forward, so blocks must be asked for in rising
 * order.
 */
#include "Tools/zqhost/Process/MIDISchedule.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace ZQHost {

CMIDISchedule::CMIDISchedule(const std::vector<STimedMIDIMessage>& messages, int sampleRate)
{
    std::vector<std::size_t> order(messages.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return messages[a].seconds < messages[b].seconds; });
    for (std::size_t index : order)
    {
        const STimedMIDIMessage& message = messages[index];
        // Far beyond any file, and still within the range of a frame number.
        const double frame = std::min(message.seconds * sampleRate, 9.0e18);
        m_Frames.push_back(std::llround(frame));
        const int kind = message.status & 0xF0;
        SDKMIDIEvent event = {};
        // Program change (0xC0) and channel pressure (0xD0) carry one data byte, the other channel
        // messages two. The mask drops the channel: 0xC5 becomes 0xC0, length 2.
        event.length = kind == 0xC0 || kind == 0xD0 ? 2 : 3;
        event.bytes[0] = message.status;
        event.bytes[1] = message.data1;
        event.bytes[2] = message.data2;
        m_Events.push_back(event);
    }
}

void CMIDISchedule::TakeBlock(long long start, long frames, std::vector<SDKMIDIEvent>& events)
{
    events.clear();
    for (; m_Next < m_Frames.size() && m_Frames[m_Next] < start + frames; ++m_Next)
    {
        SDKMIDIEvent event = m_Events[m_Next];
        // In a block of 512 frames from 1024, frame 1100 gets offset 76. A message from before the
        // block gets 0, as a negative offset would wrap to a huge unsigned one.
        event.sampleOffset = static_cast<std::uint32_t>(std::max<long long>(m_Frames[m_Next] - start, 0));
        events.push_back(event);
    }
}

} // namespace ZQHost
