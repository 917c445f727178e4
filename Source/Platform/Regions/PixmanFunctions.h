#pragma once

#include "Platform/Loading/LazyFunction.h"

#include <pixman.h>

// The pixman functions of the regions, each opened from the library on first
// call (Platform/Loading/LazyFunction.h), so that a process without windows
// never maps pixman. pixman is not linked: a function the regions start to
// call fails the build until it is listed here.
#define PLATFORM_PIXMAN_FUNCTIONS(F)                                                                                \
    F(pixman_region32_copy)                                                                                         \
    F(pixman_region32_extents)                                                                                      \
    F(pixman_region32_fini)                                                                                         \
    F(pixman_region32_init)                                                                                         \
    F(pixman_region32_init_rect)                                                                                    \
    F(pixman_region32_intersect)                                                                                    \
    F(pixman_region32_not_empty)                                                                                    \
    F(pixman_region32_translate)                                                                                    \
    F(pixman_region32_union)

namespace Platform {

PLATFORM_PIXMAN_FUNCTIONS(PLATFORM_DECLARE_LAZY_FUNCTION)

} // namespace Platform
