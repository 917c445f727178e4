#include "Tools/zqhost/Process/SoundFileWriter.h"

#include "Tools/zqhost/Host/PendingFile.h"
#include "Tools/zqhost/Host/QuotedText.h"

#include <cmath>
#include <fcntl.h>
#include <unistd.h>

namespace ZQHost {

namespace {

/// About 1 MiB of float samples: a long job keeps the disk busy all along
/// without a system call per block.
constexpr long long WritebackSamples = 1 << 18;

} // namespace

bool IsClippingFormat(int format)
{
    switch (format & SF_FORMAT_SUBMASK)
    {
    case SF_FORMAT_FLOAT:
    case SF_FORMAT_DOUBLE:
    case SF_FORMAT_VORBIS:
    case SF_FORMAT_OPUS:
    case SF_FORMAT_MPEG_LAYER_I:
    case SF_FORMAT_MPEG_LAYER_II:
    case SF_FORMAT_MPEG_LAYER_III:
        return false;
    default:
        return true;
    }
}

CSoundFileWriter::~CSoundFileWriter()
{
    CloseFile();
}

bool CSoundFileWriter::Open(const CPendingFile& output, int format, int channels, int sampleRate, std::string& error)
{
    const std::string name = QuoteText(output.GetDestination());
    SF_INFO info = {};
    info.format = format;
    info.channels = channels;
    info.samplerate = sampleRate;
    if (!sf_format_check(&info))
    {
        error = "cannot write " + name + ": its format does not take " + std::to_string(channels) + " channels at " +
                std::to_string(sampleRate) + " Hz";
        return false;
    }
    // Opened here rather than by libsndfile, which keeps its descriptor to itself.
    const int descriptor = output.Open(error);
    if (descriptor < 0)
        return false;
    SNDFILE* file = sf_open_fd(descriptor, SFM_WRITE, &info, SF_FALSE);
    if (file == nullptr)
    {
        error = "cannot write " + name + ": " + sf_strerror(nullptr);
        close(descriptor);
        return false;
    }
    sf_command(file, SFC_SET_CLIPPING, nullptr, SF_TRUE);
    CloseFile();
    m_File = file;
    m_Descriptor = descriptor;
    m_Channels = channels;
    m_Clips = IsClippingFormat(format);
    m_WrittenSamples = 0;
    m_ClippedSamples = 0;
    m_UnflushedSamples = 0;
    m_Name = name;
    return true;
}

bool CSoundFileWriter::Write(const float* samples, long frames, std::string& error)
{
    if (sf_writef_float(m_File, samples, frames) != frames)
    {
        error = "writing " + m_Name + " failed: " + sf_strerror(m_File);
        return false;
    }
    const long long count = static_cast<long long>(frames) * m_Channels;
    if (m_Clips)
        for (long long index = 0; index < count; ++index)
            m_ClippedSamples += std::fabs(samples[index]) > 1.0f ? 1 : 0;
    m_WrittenSamples += count;
    m_UnflushedSamples += count;
    if (m_UnflushedSamples >= WritebackSamples)
    {
        // Only a hint: the pages written so far start their way to the disk
        // while the next blocks render. Where the file system declines, the
        // final sync does all the work, as it would anyway.
        sync_file_range(m_Descriptor, 0, 0, SYNC_FILE_RANGE_WRITE);
        m_UnflushedSamples = 0;
    }
    return true;
}

bool CSoundFileWriter::Close(std::string& error)
{
    if (m_File == nullptr)
        return true;
    const int result = CloseFile();
    if (result != 0)
    {
        error = "finishing " + m_Name + " failed: " + sf_error_number(result);
        return false;
    }
    return true;
}

int CSoundFileWriter::CloseFile()
{
    if (m_File == nullptr)
        return 0;
    int result = sf_close(m_File);
    m_File = nullptr;
    if (close(m_Descriptor) != 0 && result == 0)
        result = SF_ERR_SYSTEM;
    m_Descriptor = -1;
    return result;
}

} // namespace ZQHost
