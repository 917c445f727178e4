/*
 * Converts font descriptions to native fonts and back. Height is scaled by 0.75 one way and about
 * 4/3 the other, while bold and italic travel as trait bits. Underline has no trait, so it does
 * not survive the round trip.
 */
#include "Orvex/Graphics/Core/NativeFont.h"

#include "Orvex/Graphics/Core/FontDescription.h"
#include "Platform/Text/Font.h"

namespace Orvex::Graphics {

namespace {

bool IsASCII(const char* text)
{
    // Where char is signed, a byte such as 0xC3 is negative and would pass as ASCII without the
    // cast.
    for (const char* c = text; *c != '\0'; ++c)
        if (static_cast<unsigned char>(*c) > 0x7F)
            return false;
    return true;
}

} // namespace

Platform::Text::CFont* CreateNativeFont(const IFontDescription& description)
{
    const float size = static_cast<float>(description.GetHeight()) * 0.75f;
    Platform::Text::CFont* font = Platform::Text::CFont::CreateWithName(description.GetFaceName(), size);
    const bool bold = description.GetWeight() == BoldFontWeight;
    if (font != nullptr && (description.IsItalic() || description.IsUnderline() || bold))
    {
        const unsigned traits =
            (bold ? Platform::Text::BoldTrait : 0u) | (description.IsItalic() ? Platform::Text::ItalicTrait : 0u);
        // When no styled copy can be made the plain font is kept; otherwise its reference is given
        // back before the pointer is replaced.
        if (Platform::Text::CFont* styled = Platform::Text::CFont::CreateCopyWithTraits(*font, traits))
        {
            font->Release();
            font = styled;
        }
    }
    return font;
}

void ReadNativeFont(const Platform::Text::CFont* native, IFontDescription& description)
{
    description.SetUnderline(false);
    description.SetStyleFlag(false);
    description.SetQuality(SubpixelFontQuality);
    description.SetEscapement(0.0f);
    description.SetWidth(0);
    description.SetFaceName("");
    const char* family = native->GetFamilyName();
    if (IsASCII(family))
        description.SetFaceName(family);
    // The factor lies just above 4/3, so size 12 gives 16 and truncation does not drop it to 15.
    description.SetHeight(static_cast<int>(static_cast<float>(native->GetSize()) * 1.3333334f));
    description.SetItalic((native->GetTraits() & Platform::Text::ItalicTrait) != 0);
    description.SetWeight((native->GetTraits() & Platform::Text::BoldTrait) != 0 ? BoldFontWeight
                                                                                 : NormalFontWeight);
}

} // namespace Orvex::Graphics
