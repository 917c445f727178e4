#include "Tools/zqhost/Process/SoundFileReader.h"

#include "Tools/zqhost/Host/QuotedText.h"

#include <cstdlib>
#include <cstring>

namespace ZQHost {

namespace {

/// What libsndfile's log of the last failed open gives as the file's sample
/// rate; -1 when it gives none. libsndfile refuses a rate of 0 with only "SF_INFO
/// struct incomplete", which tells the user nothing; its log names the rate.
long LoggedSampleRate()
{
    static const char Label[] = "Sample rate :";
    char log[4096] = {};
    sf_command(nullptr, SFC_GET_LOG_INFO, log, sizeof log);
    const char* found = std::strstr(log, Label);
    if (found == nullptr)
        return -1;
    char* end = nullptr;
    const long rate = std::strtol(found + sizeof Label - 1, &end, 10);
    return end != found + sizeof Label - 1 ? rate : -1;
}

std::string NoSampleRate(const std::string& path)
{
    return QuoteText(path) + " gives a sample rate of 0 Hz: it holds no sound that can be played";
}

} // namespace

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
        error = LoggedSampleRate() == 0 ? NoSampleRate(path)
                                        : "cannot read " + QuoteText(path) + ": " + sf_strerror(nullptr);
        return false;
    }
    if (info.channels < 1 || info.samplerate < 1)
    {
        sf_close(file);
        error = info.samplerate < 1 ? NoSampleRate(path) : QuoteText(path) + " holds no audio channels";
        return false;
    }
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
    if (read < frames && sf_error(m_File) != SF_ERR_NO_ERROR)
    {
        error = "reading " + QuoteText(m_Path) + " failed: " + sf_strerror(m_File);
        return -1;
    }
    return static_cast<long>(read);
}

} // namespace ZQHost
