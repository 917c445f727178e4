/*
 * Reads a sound file through libsndfile as interleaved float frames. Open must succeed before
 * Read, which draws on the handle and path that Open stored.
 */
#include "SoundFileReader.h"

namespace ZQHost {

CSoundFileReader::~CSoundFileReader()
{
    if (m_File != nullptr)
        sf_close(m_File);
}

bool CSoundFileReader::Open(const std::string& path, std::string& error)
{
    SF_INFO info = {};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    if (file == nullptr)
    {
        error = "cannot read \"" + path + "\": " + sf_strerror(nullptr);
        return false;
    }
    if (info.channels < 1 || info.samplerate < 1)
    {
        sf_close(file);
        error = "\"" + path + "\" holds no audio channels or no sample rate";
        return false;
    }
    // The earlier file is closed only after the new one has passed its checks, so a failed Open
    // leaves it open and readable.
    if (m_File != nullptr)
        sf_close(m_File);
    m_File = file;
    m_Info = info;
    m_Path = path;
    return true;
}

long CSoundFileReader::Read(float* samples, long frames, std::string& error)
{
    const sf_count_t read = sf_readf_float(m_File, samples, frames);
    // A short count alone is the normal end of the file; only one with an error set on the handle
    // is a failure.
    if (read < frames && sf_error(m_File) != SF_ERR_NO_ERROR)
    {
        error = "reading \"" + m_Path + "\" failed: " + sf_strerror(m_File);
        return -1;
    }
    return static_cast<long>(read);
}

} // namespace ZQHost
