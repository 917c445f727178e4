#pragma once

#include <cstdint>
#include <vector>

typedef struct _FcCharSet FcCharSet;
typedef struct _FcPattern FcPattern;

namespace Platform::Text {

/// The characters that some face fontconfig knows has: the installed faces
/// and those registered with `RegisterFontFile`. A character outside them is
/// missing from every face, and looking a fallback face up for it would
/// weigh every face for nothing, once for each font that lacks it. Read from
/// fontconfig's list of faces on the first question, and again after the
/// fonts change.
/// Thread: GUI. Real-time safe: no. Ownership: the creator's.
class CCoveredCharacters
{
public:
    CCoveredCharacters() = default;
    CCoveredCharacters(const CCoveredCharacters&) = delete;
    CCoveredCharacters& operator=(const CCoveredCharacters&) = delete;
    ~CCoveredCharacters() { Forget(); }

    /// Whether some face has `character` (a Unicode code point).
    bool Has(std::uint32_t character);

    /// Tells the set that the fonts changed: it is read again at the next
    /// question.
    void Forget();

    /// Tells the set that `faces` were just registered, and no others
    /// changed: their characters join those read before.
    /// Ownership: the patterns stay fontconfig's, for the call only.
    void Add(const std::vector<const FcPattern*>& faces);

private:
    /// Merges the characters of `face` into the set.
    void Merge(const FcPattern& face);

    /// Every face's characters, merged; null until asked.
    FcCharSet* m_Characters = nullptr;
};

} // namespace Platform::Text
