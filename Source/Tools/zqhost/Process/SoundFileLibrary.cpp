/*
 * Holds the handle to libsndfile and defines the functions zqhost calls through it.
 * LoadSoundFileLibrary loads it and turns a failure into a message with the library's name and the
 * reason.
 */
#include "Tools/zqhost/Process/SoundFileLibrary.h"

namespace ZQHost {

Platform::Loading::CSharedLibrary SoundFileLibrary("libsndfile.so.1");

bool LoadSoundFileLibrary(std::string& error)
{
    if (SoundFileLibrary.Load())
        return true;
    error = "the sound file library " + std::string(SoundFileLibrary.GetSoname()) +
            " cannot be loaded: " + SoundFileLibrary.GetError();
    return false;
}

// A function listed here needs its PLATFORM_DECLARE_LAZY_FUNCTION in the header too, under the
// same name.
PLATFORM_DEFINE_LAZY_FUNCTION(SoundFileLibrary, sf_open)
PLATFORM_DEFINE_LAZY_FUNCTION(SoundFileLibrary, sf_open_fd)
PLATFORM_DEFINE_LAZY_FUNCTION(SoundFileLibrary, sf_close)
PLATFORM_DEFINE_LAZY_FUNCTION(SoundFileLibrary, sf_format_check)
PLATFORM_DEFINE_LAZY_FUNCTION(SoundFileLibrary, sf_command)
PLATFORM_DEFINE_LAZY_FUNCTION(SoundFileLibrary, sf_readf_float)
PLATFORM_DEFINE_LAZY_FUNCTION(SoundFileLibrary, sf_writef_float)
PLATFORM_DEFINE_LAZY_FUNCTION(SoundFileLibrary, sf_error)
PLATFORM_DEFINE_LAZY_FUNCTION(SoundFileLibrary, sf_strerror)
PLATFORM_DEFINE_LAZY_FUNCTION(SoundFileLibrary, sf_error_number)

} // namespace ZQHost
