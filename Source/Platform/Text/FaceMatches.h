#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

typedef struct _FcPattern FcPattern;

namespace Platform::Text {

class CKeptMatch;

/// The face look-up of the fonts: fontconfig's best face for a family name
/// and traits, and for a character a font lacks. Each match of a family runs
/// the machine's whole font configuration over the request and weighs every
/// face, so the matches are kept, each under the rule below that decides
/// which names share it. The request holds no size: every size of a family
/// shares one match.
///
/// - A family some face is of (installed or registered) is matched once
///   however a skin spells it: fontconfig compares family names without
///   blanks and case (ComparedFamilyName). It is matched as the face spells
///   it.
/// - A name the font configuration puts in place of one of its generic
///   families ("sans-serif", "monospace"...), such as "Helvetica", and the
///   generic names themselves, are matched once however spelled too: the
///   configuration's aliases compare names as the faces' families are
///   compared. Such a name is matched as the configuration spells it, so
///   that the first spelling a skin uses does not decide its face.
/// - Any other name is matched as given, for the first
///   `MaxUninstalledFamilies` such names since the fonts changed: a skin may
///   name thousands of families no face is of, each costing a match. Past
///   them, such a name gets the face of fontconfig's default family, as it
///   would anyway, through the match of the empty name.
/// - Every kept match weighs the faces of files registered since it was made
///   against the face it found (CKeptMatch), as a full match would; all are
///   forgotten when a registered file is given back, and past `MaxMatches`.
/// - A face for a character (MatchCharacter) is matched afresh each time:
///   the line shaper keeps those it found.
///
/// Thread: GUI. Real-time safe: no. Ownership: a process-wide object
/// (Instance), released when the process ends (or the module that holds it
/// is unloaded); the patterns it hands out are the caller's references.
class CFaceMatches
{
public:
    static CFaceMatches& Instance();

    CFaceMatches();
    CFaceMatches(const CFaceMatches&) = delete;
    CFaceMatches& operator=(const CFaceMatches&) = delete;
    ~CFaceMatches();

    /// fontconfig's best face for `family` and `traits` (ItalicTrait,
    /// BoldTrait of Font.h), matched once under the rules above and kept as
    /// files are registered. Null when no font is installed at all.
    /// Ownership: the caller's reference.
    FcPattern* Match(const char* family, unsigned traits);

    /// The face fontconfig matches best to `family` and `traits` among the
    /// faces that have `character` (fontconfig weighs the character set
    /// above the family); null when no font is installed at all. Not kept.
    /// Ownership: the caller's reference.
    static FcPattern* MatchCharacter(const char* family, unsigned traits, unsigned character);

    /// Forgets the matches; with `fontsChanged`, also which families are
    /// installed and which were asked for that are not.
    void Forget(bool fontsChanged = true);

    /// Takes the families of `faces`, just registered, as installed: the
    /// families installed before need not be listed again. The matches
    /// weigh the faces when next asked for.
    /// Ownership: the patterns stay fontconfig's, for the call only.
    void FacesAdded(const std::vector<const FcPattern*>& faces);

    /// A family name as fontconfig compares it: without blanks, in lower
    /// case (ASCII letters; other bytes as they are).
    static std::string ComparedFamilyName(const char* family);

    static constexpr std::size_t MaxMatches = 256;
    static constexpr std::size_t MaxUninstalledFamilies = 256;

private:
    using Key = std::pair<std::string, unsigned>;

    /// The spelling of the family `compared` (ComparedFamilyName) of some
    /// face fontconfig knows; null when no face is of it. The names are read
    /// on the first question.
    const std::string* InstalledSpelling(const std::string& compared);
    /// The configuration's spelling of the family `compared` when it names
    /// that family among those it puts in place of its generic families (or
    /// it is one of them); null otherwise. Read on the first question: the
    /// configuration does not change while the process runs.
    const std::string* ConfiguredSpelling(const std::string& compared);
    /// Takes the family names of `face` as installed.
    void TakeFamilies(const FcPattern& face);

    std::map<Key, std::unique_ptr<CKeptMatch>> m_Matches;
    /// The families of the faces, by compared name; empty until asked.
    std::map<std::string, std::string> m_InstalledFamilies;
    /// The names asked for that no face is of and the configuration does not
    /// name, as given.
    std::set<std::string> m_UninstalledFamilies;
    /// The families of the generic families' substitutes, by compared name;
    /// empty until asked.
    std::map<std::string, std::string> m_ConfiguredFamilies;
};

} // namespace Platform::Text
