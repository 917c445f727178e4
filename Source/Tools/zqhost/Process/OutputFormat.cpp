#include "Tools/zqhost/Process/OutputFormat.h"

#include "Tools/zqhost/Host/QuotedText.h"
#include "Tools/zqhost/Process/SoundFileLibrary.h"

#include <strings.h>

namespace ZQHost {

namespace {

/// Formats whose header counts the bytes of sound in 32 bits.
constexpr int Formats32Bit[] = {SF_FORMAT_WAV, SF_FORMAT_WAVEX, SF_FORMAT_AIFF, SF_FORMAT_AU, SF_FORMAT_SVX};

/// The sound bytes a 32-bit size field leaves room for beside the header and
/// the chunks libsndfile adds (format, peaks, padding).
constexpr long long Largest32BitSound = 0xFFFFFFFFLL - 64 * 1024;

struct SNamedFormat
{
    const char* extension;
    int major;
};

constexpr SNamedFormat NamedFormats[] = {{"wav", SF_FORMAT_WAV},   {"wave", SF_FORMAT_WAV},  {"aif", SF_FORMAT_AIFF},
                                         {"aiff", SF_FORMAT_AIFF}, {"au", SF_FORMAT_AU},     {"snd", SF_FORMAT_AU},
                                         {"caf", SF_FORMAT_CAF},   {"flac", SF_FORMAT_FLAC}, {"ogg", SF_FORMAT_OGG},
                                         {"oga", SF_FORMAT_OGG},   {"mp3", SF_FORMAT_MPEG},  {"w64", SF_FORMAT_W64},
                                         {"rf64", SF_FORMAT_RF64}};

/// The sample types tried in order: the test signal's 24 bits where the
/// format has them, else 16, else the format's own lossy coding.
constexpr int SampleTypes[] = {SF_FORMAT_PCM_24, SF_FORMAT_PCM_16, SF_FORMAT_VORBIS, SF_FORMAT_MPEG_LAYER_III};

/// The bytes one sample takes at most in `format`'s sample type; the
/// compressed types take less than the 8 assumed for any other.
int LargestSampleBytes(int format)
{
    switch (format & SF_FORMAT_SUBMASK)
    {
    case SF_FORMAT_PCM_S8:
    case SF_FORMAT_PCM_U8:
    case SF_FORMAT_ULAW:
    case SF_FORMAT_ALAW:
        return 1;
    case SF_FORMAT_PCM_16:
        return 2;
    case SF_FORMAT_PCM_24:
        return 3;
    case SF_FORMAT_PCM_32:
    case SF_FORMAT_FLOAT:
        return 4;
    default:
        return 8;
    }
}

bool Has32BitSizes(int major)
{
    for (const int format : Formats32Bit)
        if (format == major)
            return true;
    return false;
}

/// libsndfile's name of the major format of `format`.
std::string FormatName(int format)
{
    SF_FORMAT_INFO info = {};
    info.format = format & SF_FORMAT_TYPEMASK;
    return sf_command(nullptr, SFC_GET_FORMAT_INFO, &info, sizeof info) == 0 && info.name != nullptr ? info.name
                                                                                                     : "its format";
}

} // namespace

bool FitOutputFormat(int format, long long frames, int channels, int& fitted, std::string& error)
{
    const int major = format & SF_FORMAT_TYPEMASK;
    const long double bytes = static_cast<long double>(frames) * channels * LargestSampleBytes(format);
    if (!Has32BitSizes(major) || bytes <= static_cast<long double>(Largest32BitSound))
    {
        fitted = format;
        return true;
    }
    if (major == SF_FORMAT_WAV || major == SF_FORMAT_WAVEX)
    {
        fitted = SF_FORMAT_RF64 | (format & SF_FORMAT_SUBMASK) | (format & SF_FORMAT_ENDMASK);
        return true;
    }
    error = "it would hold " + std::to_string(static_cast<long long>(bytes / (1024.0L * 1024.0L))) +
            " MiB of sound, more than the 4 GiB a file of " + FormatName(format) +
            " can count; give an input in WAV, W64, CAF or FLAC";
    return false;
}

bool ChooseFormatByName(const std::string& path, int channels, int sampleRate, int& format, std::string& error)
{
    const std::size_t slash = path.rfind('/');
    const std::size_t dot = path.rfind('.');
    const bool hasExtension = dot != std::string::npos && (slash == std::string::npos || dot > slash);
    const std::string extension = hasExtension ? path.substr(dot + 1) : "wav";
    for (const SNamedFormat& named : NamedFormats)
    {
        if (strcasecmp(named.extension, extension.c_str()) != 0)
            continue;
        for (const int sampleType : SampleTypes)
        {
            SF_INFO info = {};
            info.format = named.major | sampleType;
            info.channels = channels;
            info.samplerate = sampleRate;
            if (sf_format_check(&info))
            {
                format = info.format;
                return true;
            }
        }
        error = "cannot write " + QuoteText(path) + ": " + FormatName(named.major) + " takes no " +
                std::to_string(channels) + " channels at " + std::to_string(sampleRate) + " Hz";
        return false;
    }
    error = "cannot tell a sound file format from the name " + QuoteText(path) +
            ": end it in .wav, .aiff, .au, .caf, .flac, .ogg, .mp3, .w64 or .rf64";
    return false;
}

} // namespace ZQHost
