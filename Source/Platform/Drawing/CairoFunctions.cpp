/*
 * Defines the lazily opened Cairo functions that CairoFunctions.h declares, tying each to
 * Loading::CairoLibrary.
 */
#include "Platform/Drawing/CairoFunctions.h"

#include "Platform/Loading/DesktopLibraries.h"

namespace Platform {

// Adds the library, as the list passes its macro only a name.
#define PLATFORM_DEFINE_CAIRO_FUNCTION(name) PLATFORM_DEFINE_LAZY_FUNCTION(Loading::CairoLibrary, name)
PLATFORM_CAIRO_FUNCTIONS(PLATFORM_DEFINE_CAIRO_FUNCTION)
#undef PLATFORM_DEFINE_CAIRO_FUNCTION

} // namespace Platform
