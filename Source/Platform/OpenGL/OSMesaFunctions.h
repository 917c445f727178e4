#pragma once

#include "Platform/Loading/LazyFunction.h"

#include <GL/osmesa.h>

// The OSMesa functions of the OpenGL contexts, each opened from the library
// on first call (Platform/Loading/LazyFunction.h): OSMesa, with the compiler
// and the libraries under it, is mapped when the first context is made. It
// is not linked: a function the contexts start to call fails the build until
// it is listed here.
#define PLATFORM_OSMESA_FUNCTIONS(F)                                                                                \
    F(OSMesaCreateContextExt)                                                                                       \
    F(OSMesaDestroyContext)                                                                                         \
    F(OSMesaMakeCurrent)                                                                                            \
    F(OSMesaPixelStore)

namespace Platform {

PLATFORM_OSMESA_FUNCTIONS(PLATFORM_DECLARE_LAZY_FUNCTION)

} // namespace Platform
