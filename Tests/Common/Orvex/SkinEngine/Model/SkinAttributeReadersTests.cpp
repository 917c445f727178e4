/*
 * Pins down how text attributes of skin elements turn into fonts, sizes, keyword codes and text
 * formats. The tests fill a set of named attributes, pass it to a reader and compare the result,
 * mostly from tables of input and expected output. They concentrate on the edges: relative and
 * oversized numbers, unknown words, missing attributes and limits.
 */
#include "Orvex/SkinEngine/Model/SkinAttributeReaders.h"

#include "Orvex/Core/Containers/NamedAttributes.h"
#include "Orvex/Graphics/Core/FontDescription.h"

#include "Common/Orvex/SkinEngine/UI/ElementAttributes.h"

#include <gtest/gtest.h>

#include <climits>
#include <initializer_list>
#include <utility>

using namespace Orvex;
using Containers::CNamedAttributes;
using SkinEngine::ApplyFontAttributes;

namespace {

using SkinEngine::Testing::CAttributePairs;

void Fill(CNamedAttributes& attributes, CAttributePairs pairs)
{
    for (const auto& pair : pairs)
        attributes.SetValue(pair.first, pair.second);
}

/// A 12-high, 6-wide font with the attributes applied.
Graphics::CFontDescription Font(CAttributePairs pairs)
{
    // Every size case starts from 12 by 6, so relative results can be worked out from these two
    // numbers.
    Graphics::CFontDescription font;
    font.SetHeight(12);
    font.SetWidth(6);
    CNamedAttributes attributes;
    Fill(attributes, pairs);
    ApplyFontAttributes(font, attributes);
    return font;
}

} // namespace

TEST(SkinAttributeReaders, FontSizesCountFromTheCurrentFont)
{
    // With font_size, a plain percentage scales both sides (150% of 12 and 6 is 18 and 9), while a
    // signed or plain number sets the height and resets the width to 0. After a sign the percent
    // is not applied: "+50%" gives 12 + 50 = 62. With font_height it is: 12 + 6 = 18, and the
    // width stays. Text without a number changes nothing.
    const struct
    {
        CAttributePairs attributes;
        // Results stay within the range of int: 12 - 20 ends at 0 and 12 + 2147483647 at INT_MAX.
        // For 2000000000% the product 12 * 2000000000 exceeds a 32-bit int before the division by
        // 100 brings it to 240000000, so the calculation needs a wider type.
        int height;
        int width;
    } cases[] = {
        {{{"font_size", "150%"}}, 18, 9},
        {{{"font_size", "+2"}}, 14, 0},
        {{{"font_size", "-20"}}, 0, 0},
        {{{"font_size", "+50%"}}, 62, 0},
        {{{"font_size", "10"}}, 10, 0},
        {{{"font_size", "big"}}, 12, 6},
        {{{"font_size", "+"}}, 12, 6},
        {{{"font_height", "+50%"}}, 18, 6},
        {{{"font_height", "50%"}}, 6, 6},
        {{{"font_height", "-3"}}, 9, 6},
        {{{"font_height", "30"}, {"font_width", "200%"}}, 30, 12},
        {{{"font_size", "2000000000%"}}, 240000000, 120000000},
        {{{"font_height", "+2147483647"}}, INT_MAX, 6},
    };
    for (const auto& c : cases)
    {
        const auto font = Font(c.attributes);
        // A failure is labelled with the first attribute's value only, so the row with two
        // attributes appears as "30".
        EXPECT_EQ(font.GetHeight(), c.height) << c.attributes.begin()->second;
        EXPECT_EQ(font.GetWidth(), c.width) << c.attributes.begin()->second;
    }
}

TEST(SkinAttributeReaders, FontKeywordsChangeOnlyWhatTheyName)
{
    const auto styled = Font({{"font_face", "Serif"},
                              {"font_weight", "bold"},
                              {"text_decoration", "underline"},
                              {"font_style", "italic"},
                              {"font_quality", "no_anti_alias"},
                              {"font_escapement", "90"}});
    EXPECT_STREQ(styled.GetFaceName(), "Serif");
    EXPECT_EQ(styled.GetWeight(), Graphics::BoldFontWeight);
    EXPECT_TRUE(styled.IsUnderline());
    EXPECT_TRUE(styled.IsItalic());
    EXPECT_EQ(styled.GetQuality(), Graphics::NotAntialiasedFontQuality);
    EXPECT_EQ(styled.GetEscapement(), 90.0f);

    // Starts from values other than the usual ones, so that a keyword that is ignored can be told
    // from one that resets the property.
    Graphics::CFontDescription font;
    font.SetWeight(Graphics::BoldFontWeight);
    font.SetUnderline(true);
    font.SetItalic(true);
    font.SetEscapement(45.0f);
    CNamedAttributes attributes;
    // Unknown words do not all act alike: "heavy" and "oblique" leave the font as it was, but
    // "steep" replaces the 45 degrees with 0. "none" is a known word and clears the underline.
    Fill(attributes, {{"font_weight", "heavy"},
                      {"text_decoration", "none"},
                      {"font_style", "oblique"},
                      {"font_quality", "cleartype"},
                      {"font_escapement", "steep"}});
    ApplyFontAttributes(font, attributes);
    EXPECT_EQ(font.GetWeight(), Graphics::BoldFontWeight) << "an unknown weight changes nothing";
    EXPECT_FALSE(font.IsUnderline());
    EXPECT_TRUE(font.IsItalic()) << "an unknown style changes nothing";
    EXPECT_EQ(font.GetQuality(), Graphics::SubpixelFontQuality);
    EXPECT_EQ(font.GetEscapement(), 0.0f) << "an escapement that is no number is 0";
}

TEST(SkinAttributeReaders, FixedSizesAreBoundedAndIgnoreRelativeValues)
{
    // The fallback is 7, so a 7 means the value was not used, as for "50%" and "wide". -1 passes
    // through unchanged while -5 is raised to 0, large numbers stop at MaxSkinSize, and "30px" is
    // read up to its last digit.
    const struct
    {
        const char* value;
        int size;
    } cases[] = {{"50", 50},       {"50%", 7},  {"-1", -1}, {"-5", 0},   {"99999", SkinEngine::MaxSkinSize},
                 {"16384", 16384}, {"wide", 7}, {"", 7},    {"30px", 30}};
    for (const auto& c : cases)
    {
        CNamedAttributes attributes;
        attributes.SetValue("width", c.value);
        EXPECT_EQ(SkinEngine::ReadFixedSize(attributes, "width", 7), c.size) << c.value;
    }
    // A missing attribute returns the fallback as given, here a negative one.
    EXPECT_EQ(SkinEngine::ReadFixedSize(CNamedAttributes(), "width", -1), -1);
}

TEST(SkinAttributeReaders, KeywordCodes)
{
    // An unknown name yields -1, which keeps it apart from "normal", whose code is 0.
    EXPECT_EQ(SkinEngine::GetSystemCursorKind("Ibeam"), 12);
    EXPECT_EQ(SkinEngine::GetSystemCursorKind("open_hand"), 13);
    EXPECT_EQ(SkinEngine::GetSystemCursorKind("normal"), 0);
    EXPECT_EQ(SkinEngine::GetSystemCursorKind("ibeam"), -1) << "names are case-sensitive";

    // Line styles have no separate code for an unknown word: "dash-dot" with a hyphen gives 0,
    // just like "solid".
    const struct
    {
        const char* value;
        int style;
    } lines[] = {{"dash", 1}, {"dot", 2}, {"dash_dot", 3}, {"dash_dot_dot", 4}, {"dash-dot", 0}, {"solid", 0}};
    for (const auto& c : lines)
    {
        CNamedAttributes attributes;
        attributes.SetValue("line_style", c.value);
        EXPECT_EQ(SkinEngine::ReadLineStyleCode(attributes, "line_style"), c.style) << c.value;
    }
    EXPECT_EQ(SkinEngine::ReadLineStyleCode(CNamedAttributes(), "line_style"), 0);

    CNamedAttributes surface;
    // The prefix is put before "draw_style" to form the attribute's name. For "y_" nothing is set,
    // and the result is the default 2 rather than the 1 of the unprefixed attribute, so there is
    // no fallback between them.
    Fill(surface, {{"x_draw_style", "points"}, {"draw_style", "wireframe"}});
    EXPECT_EQ(SkinEngine::Read3DDrawStyleCode(surface, "x_"), 0);
    EXPECT_EQ(SkinEngine::Read3DDrawStyleCode(surface, ""), 1);
    EXPECT_EQ(SkinEngine::Read3DDrawStyleCode(surface, "y_"), 2);
}

TEST(SkinAttributeReaders, TextFormats)
{
    // Without attributes the text is a single line with 1 for both alignments. The second argument
    // is the vertical alignment and the third the horizontal one, as the cases below show: "top"
    // gives 0 and "right" gives 2.
    const Graphics::CTextFormat plain = SkinEngine::ReadTextFormatAttributes(CNamedAttributes());
    EXPECT_EQ(plain, Graphics::CTextFormat(Graphics::CTextFormat::SingleLine, 1, 1));

    CNamedAttributes attributes;
    Fill(attributes,
         {{"multiline", "true"}, {"word_break", "true"}, {"text_h_align", "right"}, {"text_v_align", "top"}});
    EXPECT_EQ(SkinEngine::ReadTextFormatAttributes(attributes),
              Graphics::CTextFormat(Graphics::CTextFormat::WordBreak, 0, 2));

    CNamedAttributes odd;
    // Only the horizontal alignment differs from the default here: "yes" does not switch multiline
    // on, and "middle" gives the same 1 as no attribute at all.
    Fill(odd, {{"multiline", "yes"}, {"text_h_align", "left"}, {"text_v_align", "middle"}});
    EXPECT_EQ(SkinEngine::ReadTextFormatAttributes(odd),
              Graphics::CTextFormat(Graphics::CTextFormat::SingleLine, 1, 0));
}
