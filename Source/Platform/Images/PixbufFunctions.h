#pragma once

#include "Platform/Loading/LazyFunction.h"

#include <gdk-pixbuf/gdk-pixbuf.h>

// The gdk-pixbuf functions of the image files (with the GObject and GLib
// functions they need), each opened from the library on first call
// (Platform/Loading/LazyFunction.h), so that a process that reads no image
// file never maps gdk-pixbuf. gdk-pixbuf is not linked: a function the image
// files start to call fails the build until it is listed here
// (g_signal_connect is a macro that calls g_signal_connect_data).
#define PLATFORM_PIXBUF_FUNCTIONS(F)                                                                                \
    F(gdk_pixbuf_loader_new)                                                                                        \
    F(gdk_pixbuf_loader_write)                                                                                      \
    F(gdk_pixbuf_loader_close)                                                                                      \
    F(gdk_pixbuf_loader_get_pixbuf)                                                                                 \
    F(gdk_pixbuf_loader_get_format)                                                                                 \
    F(gdk_pixbuf_loader_set_size)                                                                                   \
    F(gdk_pixbuf_format_get_name)                                                                                   \
    F(gdk_pixbuf_get_colorspace)                                                                                    \
    F(gdk_pixbuf_get_bits_per_sample)                                                                               \
    F(gdk_pixbuf_get_n_channels)                                                                                    \
    F(gdk_pixbuf_get_has_alpha)                                                                                     \
    F(gdk_pixbuf_get_width)                                                                                         \
    F(gdk_pixbuf_get_height)                                                                                        \
    F(gdk_pixbuf_get_rowstride)                                                                                     \
    F(gdk_pixbuf_read_pixels)                                                                                       \
    F(g_signal_connect_data)                                                                                        \
    F(g_object_unref)                                                                                               \
    F(g_free)

namespace Platform {

PLATFORM_PIXBUF_FUNCTIONS(PLATFORM_DECLARE_LAZY_FUNCTION)

} // namespace Platform
