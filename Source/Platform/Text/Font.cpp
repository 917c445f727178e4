/*
 * Creates fonts by name, as copies with added traits and as fallbacks for a character, and gives
 * each a Cairo scaled font and, on demand, a HarfBuzz font. A font made by name starts pending,
 * with only its family, size and traits stored; Loaded runs the match on first use. Copies and
 * fallbacks load at once, since their creators return null on failure. Load finds a pattern and
 * LoadMatch turns it into Cairo objects and metrics. FontsChanged and FacesAdded keep the shared
 * caches in step with fontconfig.
 */
#include "Platform/Text/Font.h"

#include "Platform/Drawing/CairoFunctions.h"
#include "Platform/Text/FaceMatches.h"
#include "Platform/Text/FontOptions.h"
#include "Platform/Text/FontconfigFunctions.h"
#include "Platform/Text/ShapingFaces.h"
#include "Platform/Text/ShapingFunctions.h"
#include "Platform/Text/UTF8.h"

#include <cairo-ft.h>
#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace Platform::Text {

namespace {

constexpr double DefaultNamedFontSize = 12.0;
constexpr double DefaultUIFontSize = 13.0;
const char* const UIFontFamily = "DejaVu Sans";

double SizeOrDefault(double size, double defaultSize)
{
    // The negated comparison also catches NaN, so NaN, -3 and infinity all give the default.
    if (!(size > 0.0) || !std::isfinite(size))
        return defaultSize;
    // Far past any size a window shows, Cairo's fixed-point font matrices
    // overflow and it loses what it allocated for the font.
    return std::min(size, CFont::MaxSize);
}

} // namespace

// The caller destroys the options.
cairo_font_options_t* CreateUnhintedFontOptions()
{
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    // Hinted metrics would be rounded to whole device units; without them advances scale evenly
    // with the size.
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    return options;
}

CFont* CFont::CreateWithName(const char* family, double size)
{
    if (family == nullptr || !IsUTF8(family))
        return nullptr;
    return CreatePending(family, SizeOrDefault(size, DefaultNamedFontSize), 0u, false);
}

CFont* CFont::CreateUIFont(double size)
{
    // The last argument keeps the name "DejaVu Sans" on the font even when another family's face
    // stands in for it.
    return CreatePending(UIFontFamily, SizeOrDefault(size, DefaultUIFontSize), 0u, true);
}

CFont* CFont::CreateCopyWithTraits(const CFont& font, unsigned traits)
{
    const CFont& source = font.Loaded();
    CFont* copy = new CFont();
    copy->m_Size = source.m_Size;
    // Traits are only ever added: an italic source asked for bold gives both, and bits other than
    // these two are dropped.
    if (!copy->Load(source.m_Family.c_str(), source.m_Traits | (traits & (BoldTrait | ItalicTrait))))
    {
        copy->Release();
        return nullptr;
    }
    return copy;
}

CFont* CFont::CreateFallback(const CFont& font, unsigned character)
{
    const CFont& source = font.Loaded();
    FcPattern* match = CFaceMatches::MatchCharacter(source.m_Family.c_str(), source.m_Traits, character);
    FcCharSet* characters = nullptr;
    // fontconfig returns its nearest face even when none has the character, so the face's own set
    // decides.
    if (match == nullptr || FcPatternGetCharSet(match, FC_CHARSET, 0, &characters) != FcResultMatch ||
        FcCharSetHasChar(characters, character) != FcTrue)
    {
        if (match != nullptr)
            FcPatternDestroy(match);
        return nullptr;
    }
    CFont* fallback = new CFont();
    fallback->m_Size = source.m_Size;
    // LoadMatch takes over the reference to the match, on failure too, so it is not destroyed here
    // again.
    if (!fallback->LoadMatch(match, source.m_Traits))
    {
        fallback->Release();
        return nullptr;
    }
    return fallback;
}

hb_font_t* CFont::GetShapingFont() const
{
    const CFont& loaded = Loaded();
    // The shaping font is fetched once and kept; a font whose load failed has no face and gives
    // null.
    if (loaded.m_ShapingFont == nullptr && loaded.m_Face != nullptr)
        loaded.m_ShapingFont = CShapingFaces::Instance().Get(loaded.m_File, loaded.m_FaceIndex, loaded.m_UnitsPerEm);
    return loaded.m_ShapingFont;
}

double CFont::GetShapingScale() const
{
    // This call must come first: it loads a pending font and brings in m_UnitsPerEm. A size of 16
    // with 2000 units per em gives 0.008.
    GetShapingFont();
    return m_UnitsPerEm != 0 ? m_Size / m_UnitsPerEm : 0.0;
}

CFont* CFont::CreatePending(const char* family, double size, unsigned traits, bool keepsName)
{
    CFont* font = new CFont();
    font->m_Family = family;
    font->m_Size = size;
    font->m_Traits = traits;
    font->m_Pending = true;
    font->m_KeepsName = keepsName;
    return font;
}

const CFont& CFont::Loaded() const
{
    if (m_Pending)
    {
        // Cleared before the load, so that a font that fails to load is not matched again at each
        // use.
        m_Pending = false;
        // LoadMatch overwrites m_Family and m_Traits, so the requested values are copied first.
        // They come back when the load fails or the font keeps its name; otherwise the font takes
        // the matched family.
        const std::string family = m_Family;
        const unsigned traits = m_Traits;
        const bool found = Load(family.c_str(), traits);
        if (!found || m_KeepsName)
        {
            m_Family = family;
            m_Traits = traits;
        }
    }
    return *this;
}

void CFont::FontsChanged()
{
    // Both caches hold results drawn from the old fonts, so both are emptied; fonts already loaded
    // keep their faces.
    CFaceMatches::Instance().Forget();
    CShapingFaces::Instance().Forget();
}

void CFont::FacesAdded(const std::vector<const FcPattern*>& faces)
{
    CFaceMatches::Instance().FacesAdded(faces);
}

bool CFont::Load(const char* family, unsigned traits) const
{
    FcPattern* match = CFaceMatches::Instance().Match(family, traits);
    return match != nullptr && LoadMatch(match, traits);
}

// Fills the font from a matched pattern and consumes the caller's reference to it on every path.
// m_Size must be set before, as the scaled font and all metrics derive from it.
bool CFont::LoadMatch(FcPattern* match, unsigned traits) const
{
    FcChar8* file = nullptr;
    FcChar8* matchedFamily = nullptr;
    int index = 0;
    // These defaults stand when the pattern lacks the property.
    int weight = FC_WEIGHT_REGULAR;
    int slant = FC_SLANT_ROMAN;
    if (FcPatternGetString(match, FC_FILE, 0, &file) != FcResultMatch ||
        FcPatternGetString(match, FC_FAMILY, 0, &matchedFamily) != FcResultMatch)
    {
        FcPatternDestroy(match);
        return false;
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

    // Both strings belong to the match, so they are copied before it is destroyed.
    m_Family = reinterpret_cast<const char*>(matchedFamily);
    m_File = reinterpret_cast<const char*>(file);
    m_FaceIndex = static_cast<unsigned>(index);
    m_Face = face;
    FcPatternDestroy(match);

    // Cairo imitates only what was asked for and the face lacks: bold asked of a regular face is
    // emboldened, while a true bold face is left alone.
    unsigned synthesized = 0;
    if ((traits & BoldTrait) != 0 && weight < FC_WEIGHT_BOLD)
        synthesized |= CAIRO_FT_SYNTHESIZE_BOLD;
    if ((traits & ItalicTrait) != 0 && slant == FC_SLANT_ROMAN)
        synthesized |= CAIRO_FT_SYNTHESIZE_OBLIQUE;
    cairo_ft_font_face_set_synthesize(face, synthesized);
    // The font reports the traits asked for, imitated or not, and those the face has by itself: a
    // bold face found for a plain request adds BoldTrait.
    m_Traits = traits;
    if (weight >= FC_WEIGHT_BOLD)
        m_Traits |= BoldTrait;
    if (slant != FC_SLANT_ROMAN)
        m_Traits |= ItalicTrait;

    const double size = m_Size;
    cairo_matrix_t fontMatrix;
    cairo_matrix_t identity;
    cairo_matrix_init_scale(&fontMatrix, size, size);
    cairo_matrix_init_identity(&identity);
    cairo_font_options_t* options = CreateUnhintedFontOptions();
    m_ScaledFont = cairo_scaled_font_create(face, &fontMatrix, &identity, options);
    cairo_font_options_destroy(options);
    // Cairo reports failure through an error object, not null, so the status is checked. Clearing
    // both pointers keeps the destructor from releasing them twice and GetShapingFont from asking
    // for a face.
    if (cairo_scaled_font_status(m_ScaledFont) != CAIRO_STATUS_SUCCESS)
    {
        cairo_scaled_font_destroy(m_ScaledFont);
        m_ScaledFont = nullptr;
        cairo_font_face_destroy(m_Face);
        m_Face = nullptr;
        return false;
    }

    cairo_font_extents_t extents;
    cairo_scaled_font_extents(m_ScaledFont, &extents);
    m_Ascent = extents.ascent;
    m_Descent = extents.descent;
    // Leading is what the line height leaves over: height 15, ascent 11 and descent 3 give 1. A
    // height below their sum gives 0.
    m_Leading = std::fmax(extents.height - extents.ascent - extents.descent, 0.0);
    // The FreeType face may be used only until it is unlocked. Its underline values are in font
    // units: -200 at size 10 with 2000 units per em becomes -1.
    if (FT_Face ftFace = cairo_ft_scaled_font_lock_face(m_ScaledFont))
    {
        if (ftFace->units_per_EM != 0)
        {
            const double scale = size / ftFace->units_per_EM;
            m_UnderlinePosition = ftFace->underline_position * scale;
            m_UnderlineThickness = ftFace->underline_thickness * scale;
        }
        cairo_ft_scaled_font_unlock_face(m_ScaledFont);
    }
    // A face without underline metrics gets the usual proportions.
    if (m_UnderlineThickness <= 0.0)
    {
        // At size 14 the line is 1 thick and lies 1.4 below the baseline.
        m_UnderlinePosition = -0.1 * size;
        m_UnderlineThickness = size / 14.0;
    }
    return true;
}

CFont::~CFont()
{
    // Fonts never shaped, never loaded or failed in loading hold null here.
    if (m_ShapingFont != nullptr)
        hb_font_destroy(m_ShapingFont);
    if (m_ScaledFont != nullptr)
        cairo_scaled_font_destroy(m_ScaledFont);
    if (m_Face != nullptr)
        cairo_font_face_destroy(m_Face);
}

} // namespace Platform::Text
