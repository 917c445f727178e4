#pragma once

#include "Orvex/Audio/DSP/AudioStream.h"
#include "Orvex/Core/Containers/Vector.h"
#include "Orvex/Core/Utilities/DynamicCollection.h"

namespace Orvex::Audio::DSP {

/// An array of streams seen as a vector: the per-block input and output
/// streams of the host adapter. `Get` does not check the index.
/// Thread: audio. Real-time safe: yes (destruction of an owned array no).
/// Ownership: with `owner` set the vector destroys the array (array delete).
class CAudioStreams : public virtual Containers::IVector<IAudioStream>
{
public:
    /// A null array gives an empty vector.
    CAudioStreams(int count, CAudioStream* streams, bool owner);
    CAudioStreams(const CAudioStreams&) = delete;
    CAudioStreams& operator=(const CAudioStreams&) = delete;
    ~CAudioStreams() override;

    int GetCount() const override { return m_Count; }
    const IAudioStream& Get(int index) const override { return m_Streams[index]; }
    IAudioStream& Get(int index) override { return m_Streams[index]; }

private:
    CAudioStream* m_Streams;
    int m_Count;
    bool m_Owner;
};

/// One stream seen as a vector of one channel, whatever the index: how a stereo
/// filter hands one channel to a mono filter.
/// Thread: audio. Real-time safe: yes (destruction of an owned stream no).
/// Ownership: with `owner` set the vector deletes the stream.
class CAudioStreamToStreams : public virtual Containers::IVector<IAudioStream>
{
public:
    /// A null stream gives an empty vector.
    CAudioStreamToStreams(IAudioStream* stream, bool owner);
    CAudioStreamToStreams(const CAudioStreamToStreams&) = delete;
    CAudioStreamToStreams& operator=(const CAudioStreamToStreams&) = delete;
    ~CAudioStreamToStreams() override;

    int GetCount() const override { return m_Stream != nullptr ? 1 : 0; }
    const IAudioStream& Get(int) const override { return *m_Stream; }
    IAudioStream& Get(int) override { return *m_Stream; }

private:
    IAudioStream* m_Stream;
    bool m_Owner;
};

/// `count` silent channels of one length, all the same embedded stream: the
/// inputs of a filter that processes silence and the dry side of a silent
/// crossfade. Built on the stack for one call; holds no sample memory.
/// Thread: audio. Real-time safe: yes.
class CEmptyStreams : public virtual Containers::IVector<IAudioStream>
{
public:
    CEmptyStreams(int count, int length) : m_Count(count > 0 ? count : 0), m_Stream(length) {}

    int GetCount() const override { return m_Count; }
    const IAudioStream& Get(int) const override { return m_Stream; }
    /// The same silent stream; its writable samples are null.
    IAudioStream& Get(int) override { return m_Stream; }

private:
    int m_Count;
    CEmptyStream m_Stream;
};

/// A growable set of owned scratch streams: what a filter writes into while the
/// bypass manager fades, and the scratch buffers of composite filters.
using CDynamicAudioStreams = CoreUtilities::TDynamicCollection<CDynamicAudioStream, IAudioStream>;

} // namespace Orvex::Audio::DSP
