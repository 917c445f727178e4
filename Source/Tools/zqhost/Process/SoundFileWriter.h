#pragma once

#include "Tools/zqhost/Process/SoundFileLibrary.h"

#include <string>

namespace ZQHost {

class CPendingFile;

/// Writes a sound file block by block through libsndfile. Samples are floats,
/// full scale ±1, interleaved by frame; sample types of fixed range (the
/// integer ones, µ-law, ADPCM, ...) clip at full scale rather than wrap
/// around, and the clipped samples are counted. The system is asked to start
/// writing each stretch of the file to the disk as soon as it is written, so
/// that making the finished file durable waits only for the last stretch.
/// Messages name the output's destination.
/// Thread: one at a time. Real-time safe: no (file output).
/// Ownership: the writer owns its open file; destroying it unclosed closes it.
/// The pending output stays the caller's and must outlive the writer.
class CSoundFileWriter
{
public:
    CSoundFileWriter() = default;
    CSoundFileWriter(const CSoundFileWriter&) = delete;
    CSoundFileWriter& operator=(const CSoundFileWriter&) = delete;
    ~CSoundFileWriter();

    /// Starts the content of `output` with libsndfile's `format` code,
    /// `channels` channels and `sampleRate` frames per second. False, with
    /// `error` set, when the file cannot be written or libsndfile does not
    /// write that format with that many channels at that rate.
    bool Open(const CPendingFile& output, int format, int channels, int sampleRate, std::string& error);

    /// Writes `frames` frames of `samples`. False, with `error` set, on failure.
    bool Write(const float* samples, long frames, std::string& error);

    /// Finishes the file. False, with `error` set, when the last writes fail.
    bool Close(std::string& error);

    /// Samples written so far, and those of them beyond full scale that the
    /// sample type clipped (0 for a floating-point type).
    long long GetWrittenSamples() const { return m_WrittenSamples; }
    long long GetClippedSamples() const { return m_ClippedSamples; }

private:
    /// Closes the file and its descriptor; the result of sf_close.
    int CloseFile();

    SNDFILE* m_File = nullptr;
    int m_Descriptor = -1;
    int m_Channels = 0;
    bool m_Clips = false;
    long long m_WrittenSamples = 0;
    long long m_ClippedSamples = 0;
    /// Units: samples written since the disk was last asked to catch up.
    long long m_UnflushedSamples = 0;
    std::string m_Name;
};

/// Whether libsndfile's `format` code stores samples of a fixed range, which
/// clip beyond full scale.
bool IsClippingFormat(int format);

} // namespace ZQHost
