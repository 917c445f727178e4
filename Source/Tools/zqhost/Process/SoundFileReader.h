#pragma once

#include "Tools/zqhost/Process/SoundFileLibrary.h"

#include <string>

namespace ZQHost {

/// Reads a sound file block by block through libsndfile, so that no more than
/// one block is ever held. Samples are floats, full scale ±1, interleaved by
/// frame.
/// Thread: one at a time. Real-time safe: no (file input).
/// Ownership: the reader owns its open file and closes it when destroyed.
class CSoundFileReader
{
public:
    CSoundFileReader() = default;
    CSoundFileReader(const CSoundFileReader&) = delete;
    CSoundFileReader& operator=(const CSoundFileReader&) = delete;
    ~CSoundFileReader();

    /// Opens `path`. False, with `error` set, when the file is missing,
    /// unreadable or not a sound file that libsndfile reads.
    bool Open(const std::string& path, std::string& error);

    int GetChannels() const { return m_Info.channels; }
    /// Units: frames per second.
    int GetSampleRate() const { return m_Info.samplerate; }
    /// Units: frames.
    long long GetFrames() const { return m_Info.frames; }
    /// libsndfile's format code of the file (major format and sample type).
    int GetFormat() const { return m_Info.format; }

    /// Reads up to `frames` frames into `samples`, which has room for `frames`
    /// × GetChannels() floats. Returns the frames read (fewer only at the end of
    /// the file), or -1 with `error` set when reading fails.
    long Read(float* samples, long frames, std::string& error);

private:
    SNDFILE* m_File = nullptr;
    SF_INFO m_Info = {};
    std::string m_Path;
};

} // namespace ZQHost
