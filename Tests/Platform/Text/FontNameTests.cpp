// Family names are taken only as well-formed UTF-8, checked by the fonts'
// own rule (RFC 3629) before anything of fontconfig is loaded.
#include "Platform/Text/Font.h"

#include <gtest/gtest.h>

namespace Platform::Text {
namespace {

TEST(TextFontName, OnlyWellFormedUTF8NamesMakeAFont)
{
    const struct
    {
        const char* name;
        bool taken;
    } cases[] = {
        {"DejaVu Sans", true},
        {"D\xC3\xA9j\xC3\xA0 Vu", true}, // two-byte letters
        {"\xE2\x82\xAC Sans", true},     // three bytes: the euro sign
        {"\xF0\x9F\x8E\xB5", true},      // four bytes: U+1F3B5
        {"\xF4\x8F\xBF\xBF", true},      // U+10FFFF, the last code point
        {"Dej\xC3", false},              // cut short at the end
        {"D\xC3 Sans", false},           // a lead byte without its follower
        {"\x80 Sans", false},            // a follower without its lead byte
        {"\xC0\xAF", false},             // "/" in an overlong form
        {"\xE0\x80\xAF", false},         // the same, three bytes long
        {"\xED\xA0\x80", false},         // a surrogate, U+D800
        {"\xF4\x90\x80\x80", false},     // past U+10FFFF
        {"\xF8\x88\x80\x80\x80", false}, // a five-byte form
        {"\xFF", false},
    };
    for (const auto& test : cases)
    {
        CFont* font = CFont::CreateWithName(test.name, 10.0);
        EXPECT_EQ(test.taken, font != nullptr) << test.name;
        if (font != nullptr)
            font->Release();
    }
}

} // namespace
} // namespace Platform::Text
