/*
 * Checks how a set of named attributes turns into a text format: each case sets at most one
 * attribute and expects the others to keep their defaults.
 */
#include "Orvex/Graphics/Core/TextFormat.h"

#include "Orvex/Core/Containers/NamedAttributes.h"

#include <gtest/gtest.h>

namespace Orvex::Graphics {
namespace {

TEST(TextFormat, FromTheSkinsAttributes)
{
    struct SCase
    {
        const char* name;
        const char* value;
        CTextFormat expected;
    };
    // CTextFormat takes the vertical alignment before the horizontal one. Values are matched
    // exactly: "yes" does not switch multiline on, and "Left" with a capital falls back to
    // centred. Multiline clears the SingleLine flag, while word_break only adds its own flag
    // beside it.
    const SCase cases[] = {
        {nullptr, nullptr, CTextFormat(CTextFormat::SingleLine, 1, 1)},
        {"multiline", "true", CTextFormat(0, 1, 1)},
        {"multiline", "yes", CTextFormat(CTextFormat::SingleLine, 1, 1)},
        {"word_break", "true", CTextFormat(CTextFormat::SingleLine | CTextFormat::WordBreak, 1, 1)},
        {"text_h_align", "left", CTextFormat(CTextFormat::SingleLine, 1, 0)},
        {"text_h_align", "right", CTextFormat(CTextFormat::SingleLine, 1, 2)},
        {"text_h_align", "center", CTextFormat(CTextFormat::SingleLine, 1, 1)},
        {"text_h_align", "Left", CTextFormat(CTextFormat::SingleLine, 1, 1)},
        {"text_v_align", "top", CTextFormat(CTextFormat::SingleLine, 0, 1)},
        {"text_v_align", "bottom", CTextFormat(CTextFormat::SingleLine, 2, 1)},
    };
    for (const SCase& c : cases)
    {
        // A fresh set for each case, so that no attribute carries over into the next.
        Containers::CNamedAttributes attributes;
        if (c.name != nullptr)
            attributes.SetValue(c.name, c.value);
        const CTextFormat format = TextFormatFromAttributes(attributes);
        EXPECT_EQ(c.expected, format) << (c.name ? c.name : "") << " " << (c.value ? c.value : "") << ": "
                                      << format.flags << " " << format.verticalAlignment << " "
                                      << format.horizontalAlignment;
    }
    // A default-constructed format equals the one read from no attributes at all, the first case
    // above.
    EXPECT_EQ(CTextFormat(), CTextFormat(CTextFormat::SingleLine, 1, 1));
}

} // namespace
} // namespace Orvex::Graphics
