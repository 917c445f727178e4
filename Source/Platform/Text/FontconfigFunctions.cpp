#include "Platform/Text/FontconfigFunctions.h"

#include "Platform/Loading/DesktopLibraries.h"

#include <mutex>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace Platform {

#define PLATFORM_DEFINE_FONTCONFIG_FUNCTION(name) PLATFORM_DEFINE_LAZY_FUNCTION(Loading::FontconfigLibrary, name)
PLATFORM_FONTCONFIG_FUNCTIONS(PLATFORM_DEFINE_FONTCONFIG_FUNCTION)
#undef PLATFORM_DEFINE_FONTCONFIG_FUNCTION

namespace Text {

void ReadFontconfigConfiguration()
{
    static std::once_flag read;
    std::call_once(read, [] {
#if defined(__SANITIZE_ADDRESS__)
        // fontconfig 2.14 loses a few blocks while it parses the machine's
        // configuration. The leak checker's rule for them is matched at each
        // exit by reading the debugging information of every library the
        // process holds, a fifth of a second a program in a sanitized build:
        // passed over here, they leave the checker nothing to match.
        const __lsan::ScopedDisabler passOver;
#endif
        FcInit();
    });
}

} // namespace Text

} // namespace Platform
