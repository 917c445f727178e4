/*
 * Defines one constant lazy function per name in the header's list, all bound to PixbufLibrary.
 */
#include "Platform/Images/PixbufFunctions.h"

#include "Platform/Loading/DesktopLibraries.h"

namespace Platform {

#define PLATFORM_DEFINE_PIXBUF_FUNCTION(name) PLATFORM_DEFINE_LAZY_FUNCTION(Loading::PixbufLibrary, name)
PLATFORM_PIXBUF_FUNCTIONS(PLATFORM_DEFINE_PIXBUF_FUNCTION)
#undef PLATFORM_DEFINE_PIXBUF_FUNCTION

} // namespace Platform
