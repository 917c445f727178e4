/*
 * Writes interleaved float frames to a sound file through libsndfile. Open must succeed before
 * Write, and Close reports an error that shows only when the file is finished, which the
 * destructor would drop.
 */
#include "SoundFileWriter.h"

namespace ZQHost {

CSoundFileWriter::~CSoundFileWriter()
{
    if (m_File != nullptr)
        sf_close(m_File);
}

bool CSoundFileWriter::Open(const std::string& path, int format, int channels, int sampleRate, std::string& error)
{
    SF_INFO info = {};
    info.format = format;
    info.channels = channels;
    info.samplerate = sampleRate;
    // Checked before sf_open, so that a refused combination leaves any existing file at the path
    // untouched.
    if (!sf_format_check(&info))
    {
        error = "cannot write \"" + path + "\": its format does not take " + std::to_string(channels) +
                " channels at " + std::to_string(sampleRate) + " Hz";
        return false;
    }
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    if (file == nullptr)
    {
        // There is no handle after a failed open; a null one asks libsndfile for the error of that
        // last attempt.
        error = "cannot write \"" + path + "\": " + sf_strerror(nullptr);
        return false;
    }
    sf_command(file, SFC_SET_CLIPPING, nullptr, SF_TRUE);
    if (m_File != nullptr)
        sf_close(m_File);
    m_File = file;
    m_Path = path;
    return true;
}

bool CSoundFileWriter::Write(const float* samples, long frames, std::string& error)
{
    if (sf_writef_float(m_File, samples, frames) != frames)
    {
        error = "writing \"" + m_Path + "\" failed: " + sf_strerror(m_File);
        return false;
    }
    return true;
}

bool CSoundFileWriter::Close(std::string& error)
{
    if (m_File == nullptr)
        return true;
    const int result = sf_close(m_File);
    // Cleared even when closing failed, so neither the destructor nor a second Close passes the
    // dead handle to sf_close again.
    m_File = nullptr;
    if (result != 0)
    {
        error = "finishing \"" + m_Path + "\" failed: " + sf_error_number(result);
        return false;
    }
    return true;
}

} // namespace ZQHost
