#pragma once

#include "Platform/Loading/LazyFunction.h"

#include <fontconfig/fontconfig.h>

// The fontconfig functions of the fonts, each opened from the library on first
// call (Platform/Loading/LazyFunction.h): fontconfig is mapped, and reads its
// configuration, when a font is first looked up or added. fontconfig is not
// linked: a function the fonts start to call fails the build until it is
// listed here.
#define PLATFORM_FONTCONFIG_FUNCTIONS(F)                                                                            \
    F(FcCharSetAddChar)                                                                                             \
    F(FcCharSetCreate)                                                                                              \
    F(FcCharSetDestroy)                                                                                             \
    F(FcCharSetHasChar)                                                                                             \
    F(FcCharSetMerge)                                                                                               \
    F(FcConfigAppFontAddFile)                                                                                       \
    F(FcConfigAppFontClear)                                                                                         \
    F(FcConfigGetFonts)                                                                                             \
    F(FcConfigSubstitute)                                                                                           \
    F(FcDefaultSubstitute)                                                                                          \
    F(FcFontList)                                                                                                   \
    F(FcFontMatch)                                                                                                  \
    F(FcFontSetMatch)                                                                                               \
    F(FcFontSetDestroy)                                                                                             \
    F(FcInit)                                                                                                       \
    F(FcObjectSetAdd)                                                                                               \
    F(FcObjectSetCreate)                                                                                            \
    F(FcObjectSetDestroy)                                                                                           \
    F(FcPatternAddCharSet)                                                                                          \
    F(FcPatternAddInteger)                                                                                          \
    F(FcPatternAddString)                                                                                           \
    F(FcPatternCreate)                                                                                              \
    F(FcPatternDestroy)                                                                                             \
    F(FcPatternGetCharSet)                                                                                          \
    F(FcPatternGetInteger)                                                                                          \
    F(FcPatternGetString)                                                                                           \
    F(FcPatternReference)

namespace Platform {

PLATFORM_FONTCONFIG_FUNCTIONS(PLATFORM_DECLARE_LAZY_FUNCTION)

namespace Text {

/// Has fontconfig read the machine's configuration and list its fonts, once
/// per process; later calls return at once. The fonts call it before their
/// first use of fontconfig's configuration, which would otherwise read it
/// on the way (fontconfig mapped first).
/// Thread: GUI. Real-time safe: no.
void ReadFontconfigConfiguration();

} // namespace Text

} // namespace Platform
