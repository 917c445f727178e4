#include "Platform/Text/CoveredCharacters.h"

#include "Platform/Text/FontconfigFunctions.h"

#include <fontconfig/fontconfig.h>

namespace Platform::Text {

bool CCoveredCharacters::Has(std::uint32_t character)
{
    if (m_Characters == nullptr)
    {
        m_Characters = FcCharSetCreate();
        FcPattern* everyFace = FcPatternCreate();
        FcObjectSet* properties = FcObjectSetCreate();
        FcObjectSetAdd(properties, FC_CHARSET);
        if (FcFontSet* faces = FcFontList(nullptr, everyFace, properties))
        {
            for (int i = 0; i < faces->nfont; ++i)
            {
                FcCharSet* characters = nullptr;
                if (FcPatternGetCharSet(faces->fonts[i], FC_CHARSET, 0, &characters) == FcResultMatch)
                    FcCharSetMerge(m_Characters, characters, nullptr);
            }
            FcFontSetDestroy(faces);
        }
        FcObjectSetDestroy(properties);
        FcPatternDestroy(everyFace);
    }
    return FcCharSetHasChar(m_Characters, character) == FcTrue;
}

void CCoveredCharacters::Forget()
{
    if (m_Characters != nullptr)
        FcCharSetDestroy(m_Characters);
    m_Characters = nullptr;
}

} // namespace Platform::Text
