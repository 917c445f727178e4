/*
 * Expands the header's list into one lazy definition per libjpeg function, so a new entry needs no
 * edit here.
 */
#include "Platform/Images/JpegFunctions.h"

#include "Platform/Loading/DesktopLibraries.h"

namespace Platform {

#define PLATFORM_DEFINE_JPEG_FUNCTION(name) PLATFORM_DEFINE_LAZY_FUNCTION(Loading::JpegLibrary, name)
PLATFORM_JPEG_FUNCTIONS(PLATFORM_DEFINE_JPEG_FUNCTION)
#undef PLATFORM_DEFINE_JPEG_FUNCTION

} // namespace Platform
