/*
 * Lists the Cairo functions once, as a macro that applies its argument F to each name, so that
 * different macros can turn the same list into different code. Below, it is expanded to declare
 * the functions; CairoFunctions.cpp expands it again to define them and to name the library they
 * come from. One added line therefore serves both, and the declarations and definitions cannot
 * drift apart. An entry is a bare name without types, which is why Cairo's own headers are
 * included: cairo.h for the general functions and cairo-ft.h for those starting with cairo_ft_.
 */
#pragma once

#include "Platform/Loading/LazyFunction.h"

#include <cairo-ft.h>
#include <cairo.h>

// The Cairo functions the layer draws with, each opened from the library on
// first call (Platform/Loading/LazyFunction.h): a process that draws
// nothing never maps Cairo or the font and X libraries under it. A function
// the layer starts to call is added here; the build fails until it is, as
// Cairo is not linked.
#define PLATFORM_CAIRO_FUNCTIONS(F)                                                                                 \
    F(cairo_clip)                                                                                                   \
    F(cairo_clip_extents)                                                                                           \
    F(cairo_create)                                                                                                 \
    F(cairo_destroy)                                                                                                \
    F(cairo_fill)                                                                                                   \
    F(cairo_font_extents)                                                                                           \
    F(cairo_font_face_destroy)                                                                                      \
    F(cairo_font_options_create)                                                                                    \
    F(cairo_font_options_destroy)                                                                                   \
    F(cairo_font_options_set_antialias)                                                                             \
    F(cairo_font_options_set_hint_metrics)                                                                          \
    F(cairo_font_options_set_hint_style)                                                                            \
    F(cairo_ft_font_face_create_for_pattern)                                                                        \
    F(cairo_ft_font_face_set_synthesize)                                                                            \
    F(cairo_ft_scaled_font_lock_face)                                                                               \
    F(cairo_ft_scaled_font_unlock_face)                                                                             \
    F(cairo_get_source)                                                                                             \
    F(cairo_identity_matrix)                                                                                        \
    F(cairo_image_surface_create)                                                                                   \
    F(cairo_image_surface_create_for_data)                                                                          \
    F(cairo_image_surface_get_data)                                                                                 \
    F(cairo_image_surface_get_stride)                                                                               \
    F(cairo_line_to)                                                                                                \
    F(cairo_matrix_init)                                                                                            \
    F(cairo_matrix_init_identity)                                                                                   \
    F(cairo_matrix_init_scale)                                                                                      \
    F(cairo_matrix_multiply)                                                                                        \
    F(cairo_move_to)                                                                                                \
    F(cairo_new_path)                                                                                               \
    F(cairo_paint_with_alpha)                                                                                       \
    F(cairo_pattern_set_extend)                                                                                     \
    F(cairo_pattern_set_filter)                                                                                     \
    F(cairo_rectangle)                                                                                              \
    F(cairo_restore)                                                                                                \
    F(cairo_save)                                                                                                   \
    F(cairo_scale)                                                                                                  \
    F(cairo_scaled_font_create)                                                                                     \
    F(cairo_scaled_font_destroy)                                                                                    \
    F(cairo_scaled_font_extents)                                                                                    \
    F(cairo_scaled_font_get_font_face)                                                                              \
    F(cairo_scaled_font_get_font_matrix)                                                                            \
    F(cairo_scaled_font_get_font_options)                                                                           \
    F(cairo_scaled_font_glyph_extents)                                                                              \
    F(cairo_scaled_font_reference)                                                                                  \
    F(cairo_scaled_font_status)                                                                                     \
    F(cairo_select_font_face)                                                                                       \
    F(cairo_set_antialias)                                                                                          \
    F(cairo_set_font_face)                                                                                          \
    F(cairo_set_font_matrix)                                                                                        \
    F(cairo_set_font_options)                                                                                       \
    F(cairo_set_font_size)                                                                                          \
    F(cairo_set_line_cap)                                                                                           \
    F(cairo_set_line_width)                                                                                         \
    F(cairo_set_matrix)                                                                                             \
    F(cairo_set_source_rgb)                                                                                         \
    F(cairo_set_source_rgba)                                                                                        \
    F(cairo_set_source_surface)                                                                                     \
    F(cairo_show_glyphs)                                                                                            \
    F(cairo_show_text)                                                                                              \
    F(cairo_status)                                                                                                 \
    F(cairo_stroke)                                                                                                 \
    F(cairo_surface_destroy)                                                                                        \
    F(cairo_surface_flush)                                                                                          \
    F(cairo_surface_mark_dirty)                                                                                     \
    F(cairo_surface_status)                                                                                         \
    F(cairo_text_extents)                                                                                           \
    F(cairo_transform)                                                                                              \
    F(cairo_translate)                                                                                              \
    F(cairo_user_to_device)

namespace Platform {

// F is here the name of another macro, so the entry F(cairo_clip) becomes
// PLATFORM_DECLARE_LAZY_FUNCTION(cairo_clip), and so on down the list. The entries have no
// semicolons or commas between them, so the macro passed in has to complete each declaration by
// itself. The list is one logical line: every entry but the last needs its closing backslash, and
// a // comment between two entries would swallow the rest. The expansion stands inside namespace
// Platform, as the one in CairoFunctions.cpp does, which keeps the two matched and apart from the
// global declarations of Cairo's headers.
PLATFORM_CAIRO_FUNCTIONS(PLATFORM_DECLARE_LAZY_FUNCTION)

} // namespace Platform
