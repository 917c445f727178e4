#include "Platform/Text/Font.h"

#include <cairo-ft.h>
#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace Platform::Text {

namespace {

constexpr double DefaultNamedFontSize = 12.0;
constexpr double DefaultUIFontSize = 13.0;
const char* const UIFontFamily = "DejaVu Sans";

double SizeOrDefault(double size, double defaultSize)
{
    if (!(size > 0.0) || !std::isfinite(size))
        return defaultSize;
    // Far past any size a window shows, Cairo's fixed-point font matrices
    // overflow and it loses what it allocated for the font.
    return std::min(size, CFont::MaxSize);
}

bool IsUTF8(const char* text)
{
    int characters = 0;
    int widestCharacter = 0;
    return FcUtf8Len(reinterpret_cast<const FcChar8*>(text), static_cast<int>(std::strlen(text)), &characters,
                     &widestCharacter) != FcFalse;
}

// The face fontconfig matches best to the family and the traits; null when
// no font is installed at all.
FcPattern* MatchFace(const char* family, unsigned traits)
{
    FcPattern* request = FcPatternCreate();
    FcPatternAddString(request, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
    FcPatternAddInteger(request, FC_WEIGHT, (traits & BoldTrait) != 0 ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(request, FC_SLANT, (traits & ItalicTrait) != 0 ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcConfigSubstitute(nullptr, request, FcMatchPattern);
    FcDefaultSubstitute(request);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, request, &result);
    FcPatternDestroy(request);
    return match;
}

// Unhinted outlines and advances: hinting moves glyphs by up to a pixel
// depending on the size and the FreeType version.
cairo_font_options_t* CreateOptions()
{
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    return options;
}

} // namespace

CFont* CFont::CreateWithName(const char* family, double size)
{
    if (family == nullptr || !IsUTF8(family))
        return nullptr;
    return Create(family, SizeOrDefault(size, DefaultNamedFontSize), 0u);
}

CFont* CFont::CreateUIFont(double size)
{
    return Create(UIFontFamily, SizeOrDefault(size, DefaultUIFontSize), 0u);
}

CFont* CFont::CreateCopyWithTraits(const CFont& font, unsigned traits)
{
    return Create(font.m_Family.c_str(), font.m_Size, font.m_Traits | (traits & (BoldTrait | ItalicTrait)));
}

CFont* CFont::Create(const char* family, double size, unsigned traits)
{
    FcPattern* match = MatchFace(family, traits);
    if (match == nullptr)
        return nullptr;
    FcChar8* file = nullptr;
    FcChar8* matchedFamily = nullptr;
    int index = 0;
    int weight = FC_WEIGHT_REGULAR;
    int slant = FC_SLANT_ROMAN;
    if (FcPatternGetString(match, FC_FILE, 0, &file) != FcResultMatch ||
        FcPatternGetString(match, FC_FAMILY, 0, &matchedFamily) != FcResultMatch)
    {
        FcPatternDestroy(match);
        return nullptr;
    }
    FcPatternGetInteger(match, FC_INDEX, 0, &index);
    FcPatternGetInteger(match, FC_WEIGHT, 0, &weight);
    FcPatternGetInteger(match, FC_SLANT, 0, &slant);

    // Only the file goes to Cairo, so that the rendering settings of the
    // machine's font configuration do not change what is drawn.
    FcPattern* facePattern = FcPatternCreate();
    FcPatternAddString(facePattern, FC_FILE, file);
    FcPatternAddInteger(facePattern, FC_INDEX, index);
    cairo_font_face_t* face = cairo_ft_font_face_create_for_pattern(facePattern);
    FcPatternDestroy(facePattern);

    CFont* font = new CFont();
    font->m_Family = reinterpret_cast<const char*>(matchedFamily);
    font->m_Size = size;
    font->m_Face = face;
    FcPatternDestroy(match);

    unsigned synthesized = 0;
    if ((traits & BoldTrait) != 0 && weight < FC_WEIGHT_BOLD)
        synthesized |= CAIRO_FT_SYNTHESIZE_BOLD;
    if ((traits & ItalicTrait) != 0 && slant == FC_SLANT_ROMAN)
        synthesized |= CAIRO_FT_SYNTHESIZE_OBLIQUE;
    cairo_ft_font_face_set_synthesize(face, synthesized);
    font->m_Traits = traits;
    if (weight >= FC_WEIGHT_BOLD)
        font->m_Traits |= BoldTrait;
    if (slant != FC_SLANT_ROMAN)
        font->m_Traits |= ItalicTrait;

    cairo_matrix_t fontMatrix;
    cairo_matrix_t identity;
    cairo_matrix_init_scale(&fontMatrix, size, size);
    cairo_matrix_init_identity(&identity);
    cairo_font_options_t* options = CreateOptions();
    font->m_ScaledFont = cairo_scaled_font_create(face, &fontMatrix, &identity, options);
    cairo_font_options_destroy(options);
    if (cairo_scaled_font_status(font->m_ScaledFont) != CAIRO_STATUS_SUCCESS)
    {
        font->Release();
        return nullptr;
    }

    cairo_font_extents_t extents;
    cairo_scaled_font_extents(font->m_ScaledFont, &extents);
    font->m_Ascent = extents.ascent;
    font->m_Descent = extents.descent;
    font->m_Leading = std::fmax(extents.height - extents.ascent - extents.descent, 0.0);
    if (FT_Face ftFace = cairo_ft_scaled_font_lock_face(font->m_ScaledFont))
    {
        if (ftFace->units_per_EM != 0)
        {
            const double scale = size / ftFace->units_per_EM;
            font->m_UnderlinePosition = ftFace->underline_position * scale;
            font->m_UnderlineThickness = ftFace->underline_thickness * scale;
        }
        cairo_ft_scaled_font_unlock_face(font->m_ScaledFont);
    }
    // A face without underline metrics gets the usual proportions.
    if (font->m_UnderlineThickness <= 0.0)
    {
        font->m_UnderlinePosition = -0.1 * size;
        font->m_UnderlineThickness = size / 14.0;
    }
    return font;
}

CFont::~CFont()
{
    if (m_ScaledFont != nullptr)
        cairo_scaled_font_destroy(m_ScaledFont);
    if (m_Face != nullptr)
        cairo_font_face_destroy(m_Face);
}

} // namespace Platform::Text
