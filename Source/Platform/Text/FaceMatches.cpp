#include "Platform/Text/FaceMatches.h"

#include "Platform/Text/FaceList.h"
#include "Platform/Text/Font.h"
#include "Platform/Text/FontWork.h"
#include "Platform/Text/FontconfigFunctions.h"

#include <fontconfig/fontconfig.h>

#include <cstring>

namespace Platform::Text {

namespace {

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

/// Calls `visit` with each family name of `face`.
template <typename Visit>
void VisitFamilies(const FcPattern& face, const Visit& visit)
{
    FcChar8* name = nullptr;
    for (int n = 0; FcPatternGetString(&face, FC_FAMILY, n, &name) == FcResultMatch; ++n)
        visit(reinterpret_cast<const char*>(name));
}

const char* const GenericFamilies[] = {"sans-serif", "serif",     "monospace", "cursive",
                                       "fantasy",    "system-ui", "emoji",     "math"};

} // namespace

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

    FcPattern* m_Request;
    FcPattern* m_Face;
    /// The faces weighed that are of the best face's file and index.
    std::vector<FcPattern*> m_Contenders;
    /// How many faces of the application set were weighed.
    int m_Weighed;
};

CFaceMatches& CFaceMatches::Instance()
{
    static CFaceMatches matches;
    return matches;
}

CFaceMatches::CFaceMatches()
{
    ReadFontconfigConfiguration();
}

CFaceMatches::~CFaceMatches()
{
    Forget();
}

FcPattern* CFaceMatches::Match(const char* family, unsigned traits)
{
    const std::string compared = ComparedFamilyName(family);
    Key key{compared, traits};
    std::string matched;
    if (const std::string* installed = InstalledSpelling(compared))
        matched = *installed;
    else if (const std::string* configured = ConfiguredSpelling(compared))
        matched = *configured;
    else
    {
        // The configuration's own rules may tell other names apart by their
        // blanks: those are matched as given, while they are few.
        key.first = family;
        matched = family;
        if (m_UninstalledFamilies.count(key.first) == 0)
        {
            if (m_UninstalledFamilies.size() < MaxUninstalledFamilies)
                m_UninstalledFamilies.insert(key.first);
            else
            {
                key.first.clear();
                matched.clear();
            }
        }
    }
    auto found = m_Matches.find(key);
    if (found == m_Matches.end())
    {
        std::unique_ptr<CKeptMatch> match = CKeptMatch::Create(matched.c_str(), traits);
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

FcPattern* CFaceMatches::MatchCharacter(const char* family, unsigned traits, unsigned character)
{
    FcPattern* request = SubstitutedRequest(family, traits, character);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, request, &result);
    ++FontWork().fallbackMatches;
    FcPatternDestroy(request);
    return match;
}

void CFaceMatches::Forget(bool fontsChanged)
{
    m_Matches.clear();
    if (!fontsChanged)
        return;
    m_InstalledFamilies.clear();
    m_UninstalledFamilies.clear();
}

void CFaceMatches::FacesAdded(const std::vector<const FcPattern*>& faces)
{
    if (m_InstalledFamilies.empty())
        return;
    for (const FcPattern* face : faces)
        TakeFamilies(*face);
}

std::string CFaceMatches::ComparedFamilyName(const char* family)
{
    // fontconfig folds case whatever the process's locale: so does this,
    // for ASCII, leaving the bytes of other letters as they are.
    std::string name;
    for (const char* character = family; *character != '\0'; ++character)
        if (*character >= 'A' && *character <= 'Z')
            name += static_cast<char>(*character - 'A' + 'a');
        else if (*character != ' ')
            name += *character;
    return name;
}

const std::string* CFaceMatches::InstalledSpelling(const std::string& compared)
{
    if (m_InstalledFamilies.empty())
        VisitFaces(FC_FAMILY, [this](const FcPattern& face) { TakeFamilies(face); });
    const auto found = m_InstalledFamilies.find(compared);
    return found != m_InstalledFamilies.end() ? &found->second : nullptr;
}

const std::string* CFaceMatches::ConfiguredSpelling(const std::string& compared)
{
    if (m_ConfiguredFamilies.empty())
        for (const char* generic : GenericFamilies)
        {
            FcPattern* request = SubstitutedRequest(generic, 0u, 0);
            VisitFamilies(*request, [this](const char* name) {
                m_ConfiguredFamilies.emplace(ComparedFamilyName(name), name);
            });
            FcPatternDestroy(request);
        }
    const auto found = m_ConfiguredFamilies.find(compared);
    return found != m_ConfiguredFamilies.end() ? &found->second : nullptr;
}

void CFaceMatches::TakeFamilies(const FcPattern& face)
{
    VisitFamilies(face, [this](const char* name) { m_InstalledFamilies.emplace(ComparedFamilyName(name), name); });
}

} // namespace Platform::Text
