/*
 * Expands the header's function list into one lazy definition each, tied to FreeTypeLibrary, so
 * declarations and definitions stay matched.
 */
#include "Platform/Text/FreeTypeFunctions.h"

#include "Platform/Loading/DesktopLibraries.h"

namespace Platform {

#define PLATFORM_DEFINE_FREETYPE_FUNCTION(name) PLATFORM_DEFINE_LAZY_FUNCTION(Loading::FreeTypeLibrary, name)
PLATFORM_FREETYPE_FUNCTIONS(PLATFORM_DEFINE_FREETYPE_FUNCTION)
#undef PLATFORM_DEFINE_FREETYPE_FUNCTION

} // namespace Platform
