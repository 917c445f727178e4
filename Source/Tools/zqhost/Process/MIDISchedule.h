#pragma once

#include "Tools/zqhost/Host/OptionValues.h"

#include "Platform/HostSDK/Interface/SDKTypes.h"

#include <cstddef>
#include <vector>

namespace ZQHost {

/// The MIDI messages of the command line in time order, handed out block by
/// block as the host's MIDI events. A message's time becomes the nearest frame.
/// Thread: one at a time. Real-time safe: no (allocates at construction).
/// Units: frames, frames per second.
class CMIDISchedule
{
public:
    CMIDISchedule(const std::vector<STimedMIDIMessage>& messages, int sampleRate);

    /// The events of the block of `frames` frames starting at frame `start`,
    /// with their offsets in the block, in time order (messages of the same
    /// frame in command-line order).
    void TakeBlock(long long start, long frames, std::vector<SDKMIDIEvent>& events);

    /// Messages not handed out yet: those after the last block.
    std::size_t GetPendingCount() const { return m_Frames.size() - m_Next; }

private:
    std::vector<long long> m_Frames;
    std::vector<SDKMIDIEvent> m_Events;
    std::size_t m_Next = 0;
};

} // namespace ZQHost
