/*
 * Defines a lazy function, bound to the OSMesa library, for the names that
 * `PLATFORM_OSMESA_FUNCTIONS` lists.
 */
#include "Platform/OpenGL/OSMesaFunctions.h"

#include "Platform/Loading/DesktopLibraries.h"

namespace Platform {

#define PLATFORM_DEFINE_OSMESA_FUNCTION(name) PLATFORM_DEFINE_LAZY_FUNCTION(Loading::OSMesaLibrary, name)
PLATFORM_OSMESA_FUNCTIONS(PLATFORM_DEFINE_OSMESA_FUNCTION)
#undef PLATFORM_DEFINE_OSMESA_FUNCTION

} // namespace Platform
