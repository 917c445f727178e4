/*
 * Defines the lazy functions that the header declares by expanding its two lists, HarfBuzz's names
 * against one library and FriBidi's against the other, so a name added to a list needs no change
 * here.
 */
#include "Platform/Text/ShapingFunctions.h"

#include "Platform/Loading/DesktopLibraries.h"

namespace Platform {

#define PLATFORM_DEFINE_HARFBUZZ_FUNCTION(name) PLATFORM_DEFINE_LAZY_FUNCTION(Loading::HarfBuzzLibrary, name)
#define PLATFORM_DEFINE_FRIBIDI_FUNCTION(name) PLATFORM_DEFINE_LAZY_FUNCTION(Loading::FriBidiLibrary, name)
PLATFORM_HARFBUZZ_FUNCTIONS(PLATFORM_DEFINE_HARFBUZZ_FUNCTION)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wignored-attributes"
PLATFORM_FRIBIDI_FUNCTIONS(PLATFORM_DEFINE_FRIBIDI_FUNCTION)
#pragma GCC diagnostic pop
#undef PLATFORM_DEFINE_FRIBIDI_FUNCTION
#undef PLATFORM_DEFINE_HARFBUZZ_FUNCTION

} // namespace Platform
