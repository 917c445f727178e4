/*
 * Defines the pixman function objects by expanding the list of PixmanFunctions.h once more, with
 * the library filled in.
 */
#include "Platform/Regions/PixmanFunctions.h"

#include "Platform/Loading/DesktopLibraries.h"

namespace Platform {

#define PLATFORM_DEFINE_PIXMAN_FUNCTION(name) PLATFORM_DEFINE_LAZY_FUNCTION(Loading::PixmanLibrary, name)
// The list drives both declarations and definitions, so a new entry there is enough.
PLATFORM_PIXMAN_FUNCTIONS(PLATFORM_DEFINE_PIXMAN_FUNCTION)
#undef PLATFORM_DEFINE_PIXMAN_FUNCTION

} // namespace Platform
