#include "Platform/Text/ShapingFaces.h"

#include "Platform/Loading/DesktopLibraries.h"
#include "Platform/Text/FreeTypeFunctions.h"
#include "Platform/Text/ShapingFunctions.h"

namespace Platform::Text {

namespace {

/// The FreeType library of the shaping faces, made on first use and never
/// given back: HarfBuzz fonts over its faces may be let go of by objects of
/// static storage when the process ends, in any order. Null when FreeType
/// cannot be loaded. (HarfBuzz's own library, which hb_ft_font_set_funcs
/// would use, is released by HarfBuzz at exit before such fonts are.)
FT_Library ShapingFreeType()
{
    static FT_Library library = [] {
        FT_Library made = nullptr;
        if (!Loading::FreeTypeLibrary.Load() || FT_Init_FreeType(&made) != 0)
            return static_cast<FT_Library>(nullptr);
        return made;
    }();
    return library;
}

/// The face `index` of `file` as FreeType reads it, with HarfBuzz's FreeType
/// functions: a scalable face at one pixel per font unit, so that the
/// glyphs' positions come in 64ths of a font unit, unhinted. Null when
/// FreeType cannot read the face or it is not scalable (bitmap strikes
/// only). Ownership: the caller's reference.
hb_font_t* ReadThroughFreeType(const std::string& file, unsigned index)
{
    FT_Library library = ShapingFreeType();
    FT_Face face = nullptr;
    if (library == nullptr || FT_New_Face(library, file.c_str(), static_cast<FT_Long>(index), &face) != 0 ||
        face == nullptr)
        return nullptr;
    hb_font_t* font = nullptr;
    if ((face->face_flags & FT_FACE_FLAG_SCALABLE) != 0 && face->units_per_EM != 0 &&
        FT_Set_Char_Size(face, 0, static_cast<FT_F26Dot6>(face->units_per_EM) * 64, 72, 72) == 0)
        font = hb_ft_font_create_referenced(face);
    FT_Done_Face(face);
    return font;
}

} // namespace

CShapingFaces& CShapingFaces::Instance()
{
    static CShapingFaces faces;
    return faces;
}

hb_font_t* CShapingFaces::Get(const std::string& file, unsigned index, unsigned& unitsPerEm)
{
    Key key{file, index};
    auto found = m_Faces.find(key);
    if (found == m_Faces.end())
    {
        if (m_Faces.size() >= MaxFaces)
            Forget();
        hb_blob_t* blob = hb_blob_create_from_file(file.c_str());
        hb_face_t* face = hb_face_create(blob, index);
        hb_blob_destroy(blob);
        hb_font_t* font = nullptr;
        // HarfBuzz reads OpenType faces alone: in any other file it finds no
        // glyph, and every character would look for a face elsewhere in
        // vain. FreeType reads the file as it does for Cairo; when it cannot
        // either, the font stays without glyphs.
        if (hb_face_get_glyph_count(face) == 0)
            font = ReadThroughFreeType(file, index);
        if (font == nullptr)
            font = hb_font_create(face);
        hb_face_destroy(face);
        int scale = 0;
        hb_font_get_scale(font, &scale, nullptr);
        found = m_Faces.emplace(std::move(key), SFace{font, scale > 0 ? static_cast<unsigned>(scale) : 0u}).first;
    }
    unitsPerEm = found->second.unitsPerEm;
    return hb_font_reference(found->second.font);
}

void CShapingFaces::Forget()
{
    for (const auto& found : m_Faces)
        hb_font_destroy(found.second.font);
    m_Faces.clear();
}

} // namespace Platform::Text
