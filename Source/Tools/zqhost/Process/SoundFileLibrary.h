#pragma once

#include "Platform/Loading/LazyFunction.h"

#include <sndfile.h>

#include <string>

namespace ZQHost {

/// libsndfile, opened by the commands that read or write sound files
/// (`process`, `generate`): the others (`info`, `validate`, `editor`) never
/// map it nor the codecs' libraries it brings along (FLAC, Ogg Vorbis, Opus,
/// MPEG), which would cost every start a few milliseconds for nothing.
/// Thread: any. Real-time safe: no. Ownership: an object of static storage.
extern Platform::Loading::CSharedLibrary SoundFileLibrary;

/// Opens libsndfile. False, with `error` naming the library and saying why,
/// when it does not load: a command that reads or writes sound files asks
/// before its first call of the functions below, which otherwise would only
/// answer null and 0.
/// Thread: any. Real-time safe: no.
bool LoadSoundFileLibrary(std::string& error);

// The functions of libsndfile that zqhost calls, under their own names:
// unqualified calls from inside ZQHost find these before the C declarations
// and reach the library opened above.
PLATFORM_DECLARE_LAZY_FUNCTION(sf_open)
PLATFORM_DECLARE_LAZY_FUNCTION(sf_open_fd)
PLATFORM_DECLARE_LAZY_FUNCTION(sf_close)
PLATFORM_DECLARE_LAZY_FUNCTION(sf_format_check)
PLATFORM_DECLARE_LAZY_FUNCTION(sf_command)
PLATFORM_DECLARE_LAZY_FUNCTION(sf_readf_float)
PLATFORM_DECLARE_LAZY_FUNCTION(sf_writef_float)
PLATFORM_DECLARE_LAZY_FUNCTION(sf_error)
PLATFORM_DECLARE_LAZY_FUNCTION(sf_strerror)
PLATFORM_DECLARE_LAZY_FUNCTION(sf_error_number)

} // namespace ZQHost
