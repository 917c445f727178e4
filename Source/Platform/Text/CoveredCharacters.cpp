/*
 * Keeps one merged fontconfig character set, built by the first Has, extended by Add and dropped
 * by Forget, so that later questions need no listing of faces.
 */
#include "Platform/Text/CoveredCharacters.h"

#include "Platform/Text/FaceList.h"
#include "Platform/Text/FontconfigFunctions.h"

#include <fontconfig/fontconfig.h>

namespace Platform::Text {

bool CCoveredCharacters::Has(std::uint32_t character)
{
    if (m_Characters == nullptr)
    {
        m_Characters = FcCharSetCreate();
        VisitFaces(FC_CHARSET, [this](const FcPattern& face) { Merge(face); });
    }
    return FcCharSetHasChar(m_Characters, character) == FcTrue;
}

void CCoveredCharacters::Add(const std::vector<const FcPattern*>& faces)
{
    // A set not yet read stays so: the next Has lists all faces, the new ones included.
    if (m_Characters == nullptr)
        return;
    for (const FcPattern* face : faces)
        Merge(*face);
}

void CCoveredCharacters::Merge(const FcPattern& face)
{
    FcCharSet* characters = nullptr;
    // The pattern keeps ownership of this set, so it is not destroyed here.
    if (FcPatternGetCharSet(&face, FC_CHARSET, 0, &characters) == FcResultMatch)
        FcCharSetMerge(m_Characters, characters, nullptr);
}

void CCoveredCharacters::Forget()
{
    if (m_Characters != nullptr)
        FcCharSetDestroy(m_Characters);
    // Null makes the next Has read the faces again.
    m_Characters = nullptr;
}

} // namespace Platform::Text
