/*
 * Translates an element's text attributes into a CTextFormat by comparing each with fixed words,
 * so an unknown word acts like a missing attribute.
 */
#include "Orvex/Graphics/Core/TextFormat.h"

#include "Orvex/Core/Containers/NamedAttributesReaders.h"

namespace Orvex::Graphics {

namespace {

// 0 for `first`, 2 for `last`, 1 (centred) for anything else.
int AlignmentFromAttribute(const Containers::IConstNamedAttributes& attributes, const char* name, const char* first,
                           const char* last)
{
    if (Containers::IsAttributeEqual(attributes, name, first))
        return 0;
    if (Containers::IsAttributeEqual(attributes, name, last))
        return 2;
    return 1;
}

} // namespace

CTextFormat TextFormatFromAttributes(const Containers::IConstNamedAttributes& attributes)
{
    int flags = 0;
    // The flag means the opposite of the attribute: without either attribute flags is 1, with both
    // "true" it is 2.
    if (!Containers::IsAttributeEqual(attributes, "multiline", "true"))
        flags |= CTextFormat::SingleLine;
    if (Containers::IsAttributeEqual(attributes, "word_break", "true"))
        flags |= CTextFormat::WordBreak;
    // The constructor takes vertical before horizontal; both are int, so a swap would still
    // compile.
    return CTextFormat(flags, AlignmentFromAttribute(attributes, "text_v_align", "top", "bottom"),
                       AlignmentFromAttribute(attributes, "text_h_align", "left", "right"));
}

} // namespace Orvex::Graphics
