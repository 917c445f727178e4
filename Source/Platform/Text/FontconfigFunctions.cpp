#include "Platform/Text/FontconfigFunctions.h"

#include "Platform/Loading/DesktopLibraries.h"

namespace Platform {

#define PLATFORM_DEFINE_FONTCONFIG_FUNCTION(name) PLATFORM_DEFINE_LAZY_FUNCTION(Loading::FontconfigLibrary, name)
PLATFORM_FONTCONFIG_FUNCTIONS(PLATFORM_DEFINE_FONTCONFIG_FUNCTION)
#undef PLATFORM_DEFINE_FONTCONFIG_FUNCTION

} // namespace Platform
