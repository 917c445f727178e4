#pragma once

#include <sndfile.h>

#include <string>

namespace ZQHost {

/// Writes a sound file block by block through libsndfile. Samples are floats,
/// full scale ±1, interleaved by frame; integer sample types clip at full
/// scale rather than wrap around. The system is asked to start writing each
/// stretch of the file to the disk as soon as it is written, so that making
/// the finished file durable waits only for the last stretch.
/// Thread: one at a time. Real-time safe: no (file output).
/// Ownership: the writer owns its open file; destroying it unclosed closes it.
class CSoundFileWriter
{
public:
    CSoundFileWriter() = default;
    CSoundFileWriter(const CSoundFileWriter&) = delete;
    CSoundFileWriter& operator=(const CSoundFileWriter&) = delete;
    ~CSoundFileWriter();

    /// Creates `path` (replacing its content) with libsndfile's `format` code,
    /// `channels` channels and `sampleRate` frames per second. False, with
    /// `error` set, when the file cannot be made or libsndfile does not write
    /// that format with that many channels.
    bool Open(const std::string& path, int format, int channels, int sampleRate, std::string& error);

    /// Writes `frames` frames of `samples`. False, with `error` set, on failure.
    bool Write(const float* samples, long frames, std::string& error);

    /// Finishes the file. False, with `error` set, when the last writes fail.
    bool Close(std::string& error);

private:
    /// Closes the file and its descriptor; the result of sf_close.
    int CloseFile();

    SNDFILE* m_File = nullptr;
    int m_Descriptor = -1;
    int m_Channels = 0;
    /// Units: samples written since the disk was last asked to catch up.
    long long m_UnflushedSamples = 0;
    std::string m_Path;
};

} // namespace ZQHost
