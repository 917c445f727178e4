/*
 * Lifetime and copying of the two buffer-backed streams: one frees its buffer through a single
 * release step used by both rebinding and destruction, the other copies samples by value.
 */
#include "Orvex/Audio/DSP/AudioStream.h"

namespace Orvex::Audio::DSP {

CAudioStream::CAudioStream(float* buffer, int size, int stride, int offset, bool owner)
    : m_Buffer(buffer), m_Offset(offset), m_Size(size), m_Stride(stride), m_Owner(owner)
{
}

CAudioStream::~CAudioStream()
{
    ReleaseBuffer();
}

void CAudioStream::SetBuffer(float* buffer, int size, int stride)
{
    if (buffer != m_Buffer)
        ReleaseBuffer();
    m_Buffer = buffer;
    m_Offset = 0;
    m_Size = size;
    m_Stride = stride;
    m_Owner = false;
}

// Clears the pointer and the flag together, so a second call finds nothing to free.
void CAudioStream::ReleaseBuffer()
{
    if (m_Owner && m_Buffer != nullptr)
        delete[] m_Buffer;
    m_Buffer = nullptr;
    m_Owner = false;
}

CDynamicAudioStream& CDynamicAudioStream::operator=(const CDynamicAudioStream& other)
{
    if (this == &other)
        return *this;
    // The plain resize: whatever the samples were, they are overwritten below.
    m_Samples.Core::TNCDynamicVector<float, Core::CStepGrowthStrategy>::SetSize(other.m_Samples.GetCount(), true);
    // The resize must come first: the copy writes as many floats as the source holds into this
    // storage.
    if (m_Samples.GetData() != nullptr && other.m_Samples.GetData() != nullptr)
        Core::TMemoryCopier<float>::Copy(m_Samples.GetData(), other.m_Samples.GetData(), other.m_Samples.GetCount());
    return *this;
}

} // namespace Orvex::Audio::DSP
