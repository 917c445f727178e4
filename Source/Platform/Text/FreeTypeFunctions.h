#pragma once

#include "Platform/Loading/LazyFunction.h"

#include <ft2build.h>
#include FT_FREETYPE_H

// The FreeType functions of the shaping faces, each opened from the library
// on first call (Platform/Loading/LazyFunction.h): FreeType reads the faces
// that HarfBuzz cannot read by itself (CShapingFaces), for HarfBuzz's
// FreeType functions. FreeType is not linked: a function the text service
// starts to call fails the build until it is listed here.
#define PLATFORM_FREETYPE_FUNCTIONS(F)                                                                              \
    F(FT_Done_Face)                                                                                                 \
    F(FT_Init_FreeType)                                                                                             \
    F(FT_New_Face)                                                                                                  \
    F(FT_Set_Char_Size)

namespace Platform {

PLATFORM_FREETYPE_FUNCTIONS(PLATFORM_DECLARE_LAZY_FUNCTION)

} // namespace Platform
