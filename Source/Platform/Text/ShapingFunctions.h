#pragma once

#include "Platform/Loading/LazyFunction.h"

#include <fribidi.h>
#include <hb-ft.h>
#include <hb.h>

// The HarfBuzz and FriBidi functions that lay lines of text out, each opened
// from its library on first call (Platform/Loading/LazyFunction.h): they are
// mapped when a line of text is first laid out. HarfBuzz's FreeType
// functions (hb-ft), over faces FreeType reads (FreeTypeFunctions.h), are in
// its library too. Neither is linked: a function the lines start to call
// fails the build until it is listed here.
#define PLATFORM_HARFBUZZ_FUNCTIONS(F)                                                                              \
    F(hb_blob_create_from_file)                                                                                     \
    F(hb_blob_destroy)                                                                                              \
    F(hb_buffer_add_utf32)                                                                                          \
    F(hb_buffer_clear_contents)                                                                                     \
    F(hb_buffer_create)                                                                                             \
    F(hb_buffer_destroy)                                                                                            \
    F(hb_buffer_get_glyph_infos)                                                                                    \
    F(hb_buffer_get_glyph_positions)                                                                                \
    F(hb_buffer_guess_segment_properties)                                                                           \
    F(hb_buffer_set_direction)                                                                                      \
    F(hb_buffer_set_language)                                                                                       \
    F(hb_buffer_set_script)                                                                                         \
    F(hb_face_create)                                                                                               \
    F(hb_face_destroy)                                                                                              \
    F(hb_face_get_glyph_count)                                                                                      \
    F(hb_font_create)                                                                                               \
    F(hb_font_destroy)                                                                                              \
    F(hb_font_get_glyph_extents)                                                                                    \
    F(hb_font_get_nominal_glyph)                                                                                    \
    F(hb_font_get_scale)                                                                                            \
    F(hb_font_reference)                                                                                            \
    F(hb_ft_font_create_referenced)                                                                                 \
    F(hb_language_from_string)                                                                                      \
    F(hb_shape)                                                                                                     \
    F(hb_unicode_funcs_get_default)                                                                                 \
    F(hb_unicode_general_category)                                                                                  \
    F(hb_unicode_script)

#define PLATFORM_FRIBIDI_FUNCTIONS(F)                                                                               \
    F(fribidi_get_bidi_types)                                                                                       \
    F(fribidi_get_bracket_types)                                                                                    \
    F(fribidi_get_par_embedding_levels_ex)

namespace Platform {

PLATFORM_HARFBUZZ_FUNCTIONS(PLATFORM_DECLARE_LAZY_FUNCTION)
// FriBidi marks its results as not to be ignored, which a function's type
// does not carry: the lazy function drops the mark, and the callers use the
// results all the same.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wignored-attributes"
PLATFORM_FRIBIDI_FUNCTIONS(PLATFORM_DECLARE_LAZY_FUNCTION)
#pragma GCC diagnostic pop

} // namespace Platform
