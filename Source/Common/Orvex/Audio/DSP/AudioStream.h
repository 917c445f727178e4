#pragma once

#include "Orvex/Core/DynamicVector.h"
#include "Orvex/Core/GrowthStrategy.h"

namespace Orvex::Audio::DSP {

/// One audio channel as a view: where its samples are, how many there are and
/// how far apart they lie. Sample i is at GetSamples()[i * GetStride()]; a
/// stride of 0 makes one float stand for the whole channel (the zero input and
/// scratch output of channels the host does not supply).
/// Readers use the read-only `GetSamples`, writers the writable one.
/// Thread: audio. Real-time safe: yes.
/// Ownership: the samples stay the stream's (or its owner's).
/// Units: samples are 32-bit floats; counts and strides are in floats.
class IAudioStream
{
public:
    virtual const float* GetSamples() const = 0;
    /// Null when the stream cannot be written.
    virtual float* GetSamples() = 0;
    virtual int GetSampleCount() const = 0;
    virtual int GetStride() const = 0;
    /// Virtual so that a vector owning a stream it only knows by this interface
    /// (`CAudioStreamToStreams`) releases it as what it is.
    virtual ~IAudioStream() = default;
};

/// A view over a float buffer that usually belongs to someone else (the host
/// buffers of one block). Both `GetSamples` forms return buffer + offset.
/// Not copyable: a copy of an owning view would free the buffer twice.
/// Thread: audio for the getters; whoever fills it for a block sets it.
/// Real-time safe: yes (construction and destruction of an owning view no).
/// Ownership: with `owner` set the stream frees the buffer (array delete).
class CAudioStream : public virtual IAudioStream
{
public:
    /// `size` floats from buffer + offset, sample i at [i * stride].
    explicit CAudioStream(float* buffer = nullptr, int size = 0, int stride = 1, int offset = 0, bool owner = false);
    CAudioStream(const CAudioStream&) = delete;
    CAudioStream& operator=(const CAudioStream&) = delete;
    ~CAudioStream() override;

    const float* GetSamples() const override { return m_Buffer != nullptr ? m_Buffer + m_Offset : nullptr; }
    float* GetSamples() override { return m_Buffer != nullptr ? m_Buffer + m_Offset : nullptr; }
    /// size / stride, or size when the stride is 0.
    int GetSampleCount() const override { return m_Stride != 0 ? m_Size / m_Stride : m_Size; }
    int GetStride() const override { return m_Stride; }

    /// Points the stream at `size` floats of someone else's buffer (offset 0, not
    /// owned), as the host adapter does for every block; a buffer the stream
    /// owned is freed first.
    void SetBuffer(float* buffer, int size, int stride);

private:
    void ReleaseBuffer();

    float* m_Buffer;
    int m_Offset;
    int m_Size;
    int m_Stride;
    bool m_Owner;
};

/// A stream that owns its samples, stride 1: the scratch buffers of the bypass
/// manager and of composite filters. Its owner sizes it through `GetVector`
/// (without shrinking on the audio path, so steady-state blocks keep their
/// storage). Starts without samples.
/// Thread: audio. Real-time safe: getters yes; resizing and copying allocate
/// when the storage grows.
/// Ownership: the samples are the stream's.
class CDynamicAudioStream : public virtual IAudioStream
{
public:
    using Samples = Core::TDynamicVector<float, Core::CStepGrowthStrategy, Core::TMemoryCopier<float>>;

    CDynamicAudioStream() = default;
    CDynamicAudioStream(const CDynamicAudioStream& other) = default;
    /// Takes the other's sample count (old samples are not kept when the storage
    /// changes), then its samples.
    CDynamicAudioStream& operator=(const CDynamicAudioStream& other);
    ~CDynamicAudioStream() override = default;

    const float* GetSamples() const override { return m_Samples.GetData(); }
    float* GetSamples() override { return m_Samples.GetData(); }
    int GetSampleCount() const override { return m_Samples.GetCount(); }
    int GetStride() const override { return 1; }

    Samples& GetVector() { return m_Samples; }
    const Samples& GetVector() const { return m_Samples; }

private:
    Samples m_Samples;
};

/// A silent channel of a given length that needs no sample memory: every
/// sample reads the same 0, and it cannot be written (the writable
/// `GetSamples` is null), so it never serves as an output.
/// Thread: any. Real-time safe: yes.
class CEmptyStream : public virtual IAudioStream
{
public:
    explicit CEmptyStream(int length = 0) : m_Length(length > 0 ? length : 0) {}

    const float* GetSamples() const override { return &m_Zero; }
    float* GetSamples() override { return nullptr; }
    int GetSampleCount() const override { return m_Length; }
    int GetStride() const override { return 0; }

private:
    float m_Zero = 0.0f;
    int m_Length;
};

} // namespace Orvex::Audio::DSP
