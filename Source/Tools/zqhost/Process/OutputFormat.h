#pragma once

#include <string>

namespace ZQHost {

// Which format an output is written in: libsndfile's format codes (major
// format and sample type). Thread: any. Real-time safe: no (allocates).

/// The format for an output of `frames` frames of `channels` channels in
/// `format`: `format` itself, except that a WAV file whose sound would pass the
/// 4 GiB its header can count becomes an RF64 file (WAV with 64-bit sizes) of
/// the same sample type, as libsndfile and other readers of long recordings
/// read it. False, with `error` set, when the output would pass what its format
/// holds and the format has no such larger form, so that nothing is rendered
/// into a file its readers would get wrong.
bool FitOutputFormat(int format, long long frames, int channels, int& fitted, std::string& error);

/// The format that the extension of `path` names (".wav", ".aiff", ".flac",
/// ".mp3", ...; any case), with the first sample type of 24-bit, 16-bit, or
/// the format's own coding that it takes for `channels` channels at
/// `sampleRate`; a WAV file without an extension. False, with `error` set,
/// for an extension that names no format written here, or a format that
/// takes no such sound.
bool ChooseFormatByName(const std::string& path, int channels, int sampleRate, int& format, std::string& error);

} // namespace ZQHost
