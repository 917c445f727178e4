#include "Platform/Text/Font.h"

#include "Platform/Drawing/CairoFunctions.h"
#include "Platform/Text/FaceList.h"
#include "Platform/Text/FontOptions.h"
#include "Platform/Text/FontWork.h"
#include "Platform/Text/FontconfigFunctions.h"
#include "Platform/Text/ShapingFunctions.h"
#include "Platform/Text/UTF8.h"

#include <cairo-ft.h>
#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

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

// The request for the family (none for an empty name) and the traits, and
// when `character` is not 0, for the faces that have it, with the font
// configuration's substitutions made: the families it puts in place of or
// after the one asked for follow it. Ownership: the caller's.
FcPattern* SubstitutedRequest(const char* family, unsigned traits, unsigned character)
{
    FcPattern* request = FcPatternCreate();
    if (*family != '\0')
        FcPatternAddString(request, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
    FcPatternAddInteger(request, FC_WEIGHT, (traits & BoldTrait) != 0 ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(request, FC_SLANT, (traits & ItalicTrait) != 0 ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    if (character != 0)
    {
        FcCharSet* characters = FcCharSetCreate();
        FcCharSetAddChar(characters, character);
        FcPatternAddCharSet(request, FC_CHARSET, characters);
        FcCharSetDestroy(characters);
    }
    FcConfigSubstitute(nullptr, request, FcMatchPattern);
    FcDefaultSubstitute(request);
    return request;
}

// The face fontconfig matches best to the family (its default family for an
// empty name) and the traits, and when `character` is not 0, among the faces
// that have it (fontconfig weighs the character set above the family); null
// when no font is installed at all. Ownership: the caller's.
FcPattern* MatchFace(const char* family, unsigned traits, unsigned character)
{
    FcPattern* request = SubstitutedRequest(family, traits, character);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, request, &result);
    FcPatternDestroy(request);
    return match;
}

/// The file of a face and the face's index in it: faces of equal origins
/// are the same face of the same file (never faces of no file).
struct SFaceOrigin
{
    explicit SFaceOrigin(const FcPattern& face)
    {
        FcChar8* name = nullptr;
        if (FcPatternGetString(&face, FC_FILE, 0, &name) == FcResultMatch)
            file = reinterpret_cast<const char*>(name);
        FcPatternGetInteger(&face, FC_INDEX, 0, &index);
    }

    bool operator==(const SFaceOrigin& other) const
    {
        return *file != '\0' && index == other.index && std::strcmp(file, other.file) == 0;
    }

    const char* file = "";
    int index = 0;
};

/// The faces of fontconfig's application set (those of registered files),
/// in the order it weighs them; empty before any file is registered.
std::pair<FcPattern* const*, int> ApplicationFaces()
{
    const FcFontSet* faces = FcConfigGetFonts(nullptr, FcSetApplication);
    if (faces == nullptr)
        return {nullptr, 0};
    return {faces->fonts, faces->nfont};
}

/// fontconfig's best face for one family and traits, kept as files are
/// registered without weighing every face again. fontconfig weighs each face
/// against the request alone and keeps the first of the best, and a
/// registered file's faces are appended to the faces it weighs: the best of
/// all is the best of the face found before and those added since, the
/// former first. The face found is weighed again with every face of the same
/// file and index that was weighed before (one, but for a file registered
/// where it is installed), so that whichever of them fontconfig chose stays
/// chosen. Fonts looked up after a registration thus get the face a full
/// match would give them, a face just added winning where it should.
class CKeptMatch
{
public:
    /// Null when no font is installed at all.
    static std::unique_ptr<CKeptMatch> Create(const char* family, unsigned traits)
    {
        FcPattern* request = SubstitutedRequest(family, traits, 0);
        FcResult result = FcResultNoMatch;
        FcPattern* face = FcFontMatch(nullptr, request, &result);
        ++FontWork().faceMatches;
        if (face == nullptr)
        {
            FcPatternDestroy(request);
            return nullptr;
        }
        const auto [added, addedCount] = ApplicationFaces();
        std::unique_ptr<CKeptMatch> match(new CKeptMatch(request, face, addedCount));
        if (const FcFontSet* installed = FcConfigGetFonts(nullptr, FcSetSystem))
            match->TakeContenders(installed->fonts, installed->nfont);
        match->TakeContenders(added, addedCount);
        return match;
    }

    CKeptMatch(const CKeptMatch&) = delete;
    CKeptMatch& operator=(const CKeptMatch&) = delete;
    ~CKeptMatch()
    {
        Release(m_Contenders);
        FcPatternDestroy(m_Face);
        FcPatternDestroy(m_Request);
    }

    /// The best face, weighed against the faces registered since it was.
    /// Ownership: the caller's reference.
    FcPattern* Face()
    {
        const auto [added, addedCount] = ApplicationFaces();
        if (addedCount > m_Weighed)
            WeighAdded(added, m_Weighed, addedCount);
        m_Weighed = addedCount;
        FcPatternReference(m_Face);
        return m_Face;
    }

private:
    CKeptMatch(FcPattern* request, FcPattern* face, int weighed)
        : m_Request(request), m_Face(face), m_Weighed(weighed)
    {
    }

    /// Weighs the application set's faces `first` to `last` (excluded)
    /// against the best face.
    void WeighAdded(FcPattern* const* added, int first, int last)
    {
        std::vector<FcPattern*> faces(m_Contenders);
        // A face fontconfig did not weigh (whose file a rule took away) is
        // weighed again with every face.
        if (faces.empty())
        {
            if (const FcFontSet* installed = FcConfigGetFonts(nullptr, FcSetSystem))
                faces.assign(installed->fonts, installed->fonts + installed->nfont);
            first = 0;
        }
        faces.insert(faces.end(), added + first, added + last);
        FcFontSet weighed{static_cast<int>(faces.size()), static_cast<int>(faces.size()), faces.data()};
        FcFontSet* sets[] = {&weighed};
        FcResult result = FcResultNoMatch;
        FcPattern* best = FcFontSetMatch(nullptr, sets, 1, m_Request, &result);
        if (best == nullptr)
            return;
        FcPatternDestroy(m_Face);
        m_Face = best;
        std::vector<FcPattern*> previous;
        previous.swap(m_Contenders);
        TakeContenders(faces.data(), static_cast<int>(faces.size()));
        Release(previous);
    }

    /// Holds those of `count` faces from `faces` on that are the best face.
    void TakeContenders(FcPattern* const* faces, int count)
    {
        const SFaceOrigin best(*m_Face);
        for (int i = 0; i < count; ++i)
            if (best == SFaceOrigin(*faces[i]))
            {
                FcPatternReference(faces[i]);
                m_Contenders.push_back(faces[i]);
            }
    }

    static void Release(const std::vector<FcPattern*>& faces)
    {
        for (FcPattern* face : faces)
            FcPatternDestroy(face);
    }

    /// The request as substituted, and the best face as fontconfig prepares
    /// it for drawing.
    FcPattern* m_Request;
    FcPattern* m_Face;
    /// The faces weighed that are of the best face's file and index, as
    /// fontconfig holds them, in the order it weighs them.
    std::vector<FcPattern*> m_Contenders;
    /// How many faces of the application set were weighed.
    int m_Weighed;
};

/// Calls `visit` with each family name of `face`.
template <typename Visit>
void VisitFamilies(const FcPattern& face, const Visit& visit)
{
    FcChar8* name = nullptr;
    for (int n = 0; FcPatternGetString(&face, FC_FAMILY, n, &name) == FcResultMatch; ++n)
        visit(reinterpret_cast<const char*>(name));
}

/// A family name as fontconfig compares it: without blanks, in lower case.
std::string ComparedFamilyName(const char* family)
{
    std::string name;
    for (const char* character = family; *character != '\0'; ++character)
        if (*character != ' ')
            name += static_cast<char>(std::tolower(static_cast<unsigned char>(*character)));
    return name;
}

/// The faces matched so far to a family and traits: the request holds no
/// size, so every size of a family shares one match, and each match runs
/// the machine's whole font configuration over the request. An installed
/// family is matched once however a skin spells it (fontconfig compares
/// family names without blanks and case). A skin may name thousands of
/// families no face is of, each costing a match: past
/// `MaxUninstalledFamilies` of them, such a name gets the face of
/// fontconfig's default family, as it would anyway, unless the font
/// configuration lists it among the families of its generic families
/// ("monospace", "Helvetica"): those keep matches of their own. Kept when
/// files are registered (CKeptMatch), forgotten when any is given back;
/// released when the process ends (or the module that holds it is
/// unloaded).
class CFaceMatches
{
public:
    CFaceMatches() = default;
    CFaceMatches(const CFaceMatches&) = delete;
    CFaceMatches& operator=(const CFaceMatches&) = delete;
    ~CFaceMatches() { Forget(); }

    /// fontconfig's best face for `family` and `traits`, matched once and kept
    /// as files are registered.
    /// Ownership: the caller's reference.
    FcPattern* Match(const char* family, unsigned traits)
    {
        const std::string compared = ComparedFamilyName(family);
        // The configuration's own rules tell names apart by their blanks:
        // only installed families share a match across spellings.
        Key key{compared, traits};
        const char* matched = family;
        if (!IsInstalled(compared))
        {
            key.first = family;
            if (m_UninstalledFamilies.count(key.first) == 0)
            {
                if (m_UninstalledFamilies.size() < MaxUninstalledFamilies)
                    m_UninstalledFamilies.insert(key.first);
                else if (!IsConfigured(compared))
                {
                    key.first.clear();
                    matched = "";
                }
            }
        }
        auto found = m_Matches.find(key);
        if (found == m_Matches.end())
        {
            std::unique_ptr<CKeptMatch> match = CKeptMatch::Create(matched, traits);
            if (match == nullptr)
                return nullptr;
            // A skin names what families it likes: a stranger's may name
            // thousands, and the matches must not grow with them.
            if (m_Matches.size() >= MaxMatches)
                Forget(false);
            found = m_Matches.emplace(std::move(key), std::move(match)).first;
        }
        return found->second->Face();
    }

    /// Forgets the matches; with `fontsChanged`, also which families are
    /// installed and which were asked for that are not.
    void Forget(bool fontsChanged = true)
    {
        m_Matches.clear();
        if (!fontsChanged)
            return;
        m_InstalledFamilies.clear();
        m_UninstalledFamilies.clear();
    }

    /// Takes the families of `faces`, just registered, as installed: the
    /// families installed before need not be listed again. The matches
    /// weigh the faces when next asked for.
    void FacesAdded(const std::vector<const FcPattern*>& faces)
    {
        if (m_InstalledFamilies.empty())
            return;
        for (const FcPattern* face : faces)
            VisitFamilies(*face, [this](const char* name) { m_InstalledFamilies.insert(ComparedFamilyName(name)); });
    }

private:
    using Key = std::pair<std::string, unsigned>;
    static constexpr std::size_t MaxMatches = 256;
    static constexpr std::size_t MaxUninstalledFamilies = 256;

    /// Whether some face fontconfig knows is of the family `compared`
    /// (ComparedFamilyName); the names are read on the first question.
    bool IsInstalled(const std::string& compared)
    {
        if (m_InstalledFamilies.empty())
            VisitFaces(FC_FAMILY, [this](const FcPattern& face) {
                VisitFamilies(face,
                              [this](const char* name) { m_InstalledFamilies.insert(ComparedFamilyName(name)); });
            });
        return m_InstalledFamilies.count(compared) != 0;
    }

    /// Whether the font configuration names the family `compared` among
    /// those it puts in place of its generic families; read on the first
    /// question. The configuration does not change while the process runs.
    bool IsConfigured(const std::string& compared)
    {
        if (m_ConfiguredFamilies.empty())
            for (const char* generic : GenericFamilies)
            {
                FcPattern* request = SubstitutedRequest(generic, 0u, 0);
                VisitFamilies(*request,
                              [this](const char* name) { m_ConfiguredFamilies.insert(ComparedFamilyName(name)); });
                FcPatternDestroy(request);
            }
        return m_ConfiguredFamilies.count(compared) != 0;
    }

    static constexpr const char* GenericFamilies[] = {"sans-serif", "serif",     "monospace", "cursive",
                                                      "fantasy",    "system-ui", "emoji",     "math"};

    std::map<Key, std::unique_ptr<CKeptMatch>> m_Matches;
    std::set<std::string> m_InstalledFamilies;
    /// The names asked for that no face is of, as given.
    std::set<std::string> m_UninstalledFamilies;
    std::set<std::string> m_ConfiguredFamilies;
};

CFaceMatches& FaceMatches()
{
    static CFaceMatches matches;
    return matches;
}

/// The faces as HarfBuzz shapes them, by face file and index: each maps its
/// file, and a skin may make thousands of fonts of one face (every family
/// it names that is not installed comes to the same one). Fonts take
/// references of their own, so that forgetting the faces, when the
/// registered fonts change or at the bound, lets go of only those no font
/// holds. Released when the process ends (or the module that holds it is
/// unloaded).
class CShapingFaces
{
public:
    CShapingFaces() = default;
    CShapingFaces(const CShapingFaces&) = delete;
    CShapingFaces& operator=(const CShapingFaces&) = delete;
    ~CShapingFaces() { Forget(); }

    /// The face `index` of `file` as a HarfBuzz font in font units, read
    /// once; `unitsPerEm` gets the face's units. Ownership: the caller's
    /// reference.
    hb_font_t* Get(const std::string& file, unsigned index, unsigned& unitsPerEm)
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
            found = m_Faces.emplace(std::move(key), SFace{hb_font_create(face), hb_face_get_upem(face)}).first;
            hb_face_destroy(face);
        }
        unitsPerEm = found->second.unitsPerEm;
        return hb_font_reference(found->second.font);
    }

    void Forget()
    {
        for (const auto& found : m_Faces)
            hb_font_destroy(found.second.font);
        m_Faces.clear();
    }

private:
    struct SFace
    {
        hb_font_t* font;
        unsigned unitsPerEm;
    };
    using Key = std::pair<std::string, unsigned>;
    static constexpr std::size_t MaxFaces = 256;
    std::map<Key, SFace> m_Faces;
};

CShapingFaces& ShapingFaces()
{
    static CShapingFaces faces;
    return faces;
}

} // namespace

cairo_font_options_t* CreateUnhintedFontOptions()
{
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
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
    return CreatePending(UIFontFamily, SizeOrDefault(size, DefaultUIFontSize), 0u, true);
}

CFont* CFont::CreateCopyWithTraits(const CFont& font, unsigned traits)
{
    const CFont& source = font.Loaded();
    CFont* copy = new CFont();
    copy->m_Size = source.m_Size;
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
    FcPattern* match = MatchFace(source.m_Family.c_str(), source.m_Traits, character);
    ++FontWork().fallbackMatches;
    FcCharSet* characters = nullptr;
    if (match == nullptr || FcPatternGetCharSet(match, FC_CHARSET, 0, &characters) != FcResultMatch ||
        FcCharSetHasChar(characters, character) != FcTrue)
    {
        if (match != nullptr)
            FcPatternDestroy(match);
        return nullptr;
    }
    CFont* fallback = new CFont();
    fallback->m_Size = source.m_Size;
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
    if (loaded.m_ShapingFont == nullptr && loaded.m_Face != nullptr)
        loaded.m_ShapingFont = ShapingFaces().Get(loaded.m_File, loaded.m_FaceIndex, loaded.m_UnitsPerEm);
    return loaded.m_ShapingFont;
}

double CFont::GetShapingScale() const
{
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
        m_Pending = false;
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
    FaceMatches().Forget();
    ShapingFaces().Forget();
}

void CFont::FacesAdded(const std::vector<const FcPattern*>& faces)
{
    FaceMatches().FacesAdded(faces);
}

bool CFont::Load(const char* family, unsigned traits) const
{
    FcPattern* match = FaceMatches().Match(family, traits);
    return match != nullptr && LoadMatch(match, traits);
}

bool CFont::LoadMatch(FcPattern* match, unsigned traits) const
{
    FcChar8* file = nullptr;
    FcChar8* matchedFamily = nullptr;
    int index = 0;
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

    m_Family = reinterpret_cast<const char*>(matchedFamily);
    m_File = reinterpret_cast<const char*>(file);
    m_FaceIndex = static_cast<unsigned>(index);
    m_Face = face;
    FcPatternDestroy(match);

    unsigned synthesized = 0;
    if ((traits & BoldTrait) != 0 && weight < FC_WEIGHT_BOLD)
        synthesized |= CAIRO_FT_SYNTHESIZE_BOLD;
    if ((traits & ItalicTrait) != 0 && slant == FC_SLANT_ROMAN)
        synthesized |= CAIRO_FT_SYNTHESIZE_OBLIQUE;
    cairo_ft_font_face_set_synthesize(face, synthesized);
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
    m_Leading = std::fmax(extents.height - extents.ascent - extents.descent, 0.0);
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
        m_UnderlinePosition = -0.1 * size;
        m_UnderlineThickness = size / 14.0;
    }
    return true;
}

CFont::~CFont()
{
    if (m_ShapingFont != nullptr)
        hb_font_destroy(m_ShapingFont);
    if (m_ScaledFont != nullptr)
        cairo_scaled_font_destroy(m_ScaledFont);
    if (m_Face != nullptr)
        cairo_font_face_destroy(m_Face);
}

} // namespace Platform::Text
