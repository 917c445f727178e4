/*
 * Construction and release of the two stream vectors; an owned array needs new[], an owned single
 * stream plain new.
 */
#include "Orvex/Audio/DSP/AudioStreams.h"

namespace Orvex::Audio::DSP {

// A negative count becomes 0, so loops up to GetCount() do nothing.
CAudioStreams::CAudioStreams(int count, CAudioStream* streams, bool owner)
    : m_Streams(streams), m_Count(streams != nullptr && count > 0 ? count : 0), m_Owner(owner)
{
}

CAudioStreams::~CAudioStreams()
{
    if (m_Owner && m_Streams != nullptr)
        delete[] m_Streams;
}

CAudioStreamToStreams::CAudioStreamToStreams(IAudioStream* stream, bool owner) : m_Stream(stream), m_Owner(owner)
{
}

CAudioStreamToStreams::~CAudioStreamToStreams()
{
    if (m_Owner && m_Stream != nullptr)
        delete m_Stream;
}

} // namespace Orvex::Audio::DSP
