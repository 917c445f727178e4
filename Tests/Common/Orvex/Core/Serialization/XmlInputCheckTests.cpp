#include "Orvex/Core/Serialization/XmlInputCheck.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace Orvex::Serialization {
namespace {

TEST(XmlInputCheck, TellsWellFormedUtf8)
{
    struct Case
    {
        const char* text;
        bool valid;
    };
    const Case cases[] = {
        {"", true},
        {"plain <a/>", true},
        {"caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x8E\xB5", true},
        {"\xEF\xBB\xBF<a/>", true},
        {"caf\xE9", false},          // Latin-1
        {"\xF0<a>", false},          // a lead byte followed by markup
        {"\xC3", false},             // cut short at the end
        {"\xC0\xBC", false},         // an overlong "<"
        {"\xED\xA0\x80", false},     // a surrogate
        {"\xF4\x90\x80\x80", false}, // above U+10FFFF
        {"\x80", false},             // a lone continuation byte
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(c.valid, IsValidUtf8(c.text, std::strlen(c.text)));
    }
}

constexpr int AnyCount = 1 << 30;

bool IsNestingWithin(const char* text, bool utf8, int maximumDepth)
{
    return IsXmlWithinBounds(text, utf8, {maximumDepth, AnyCount});
}

/// The smallest depth limit the text stays within.
int Depth(const char* text, bool utf8 = true)
{
    int limit = 0;
    while (!IsNestingWithin(text, utf8, limit))
        ++limit;
    return limit;
}

/// The smallest attribute limit the text stays within.
int Attributes(const char* text)
{
    int limit = 0;
    while (!IsXmlWithinBounds(text, true, {AnyCount, limit}))
        ++limit;
    return limit;
}

TEST(XmlInputCheck, CountsNestingAsTinyXmlParsesIt)
{
    struct Case
    {
        const char* text;
        int depth;
    };
    const Case cases[] = {
        {"<a><b><c/></b><b></b></a>", 2},
        {"<?xml version=\"1.0\" ?><a x='1' y=\"2\"><b/></a>", 1},
        // Markup that holds no elements.
        {"<a><!-- <b><b> --><![CDATA[<b><b>]]><!DOCTYPE <b>></a>", 1},
        {"<a b=\"<c><c>\" d='/>'><e/></a>", 1},
        {"<a>1 &lt; 2 &#65;</a>", 1},
        // Markup that looks like end tags but is not.
        {"<a><!-- </a> --><b><![CDATA[</b>]]><c></c></b></a>", 3},
        {"<a b=\"</a>\"><c b='</c>'>", 2},
        {"<a>&#x</a>x41;<b>&#</b>#65;<c>", 3},
        {"<a b=\"&#x\"></a>x41;\"><c>", 2},
        {"<?xml version=\"></a>\" ?><a><b>", 2},
        // Tags that open nothing: not names, self-closing, broken attributes.
        {"<1><:x><-y></></a>", 0},
        {"<a/><b /><c d='e'/>", 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(c.depth, Depth(c.text));
    }
    EXPECT_TRUE(IsXmlWithinBounds(nullptr, true, {0, 0}));
}

TEST(XmlInputCheck, CountsTheAttributesOfEachElementAsTinyXmlReadsThem)
{
    struct Case
    {
        const char* text;
        int attributes;
    };
    const Case cases[] = {
        {"<a><b/></a>", 0},
        {"<a x='1' y=\"2\" z=3><b u='1'/></a>", 3},
        {"<a x='1'/><b x='1' y='2' z='3'/><c x='1'></c>", 3},
        // The declaration's values and markup that is no start tag hold none.
        {"<?xml version=\"1.0\" encoding=\"utf-8\" standalone=\"no\"?><a x='1'/>", 1},
        {"<!-- <a x='1' y='2'> --><![CDATA[<a x='1' y='2'>]]><b c='<d e=1 f=2>'/>", 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(c.attributes, Attributes(c.text));
    }
}

TEST(XmlInputCheck, SkipsByteOrderMarksAsWhiteSpaceOnlyInUtf8)
{
    // TinyXML's UTF-8 mode reads the mark as white space, so the quoted value
    // holds the ">"; otherwise the mark is part of an attribute name.
    const char* text = "<a b=\xEF\xBB\xBF\"/>\">";
    EXPECT_EQ(1, Depth(text, true));
    EXPECT_EQ(0, Depth(text, false));
}

std::string Repeated(const char* piece, size_t bytes)
{
    std::string text;
    while (text.size() < bytes)
        text += piece;
    return text;
}

TEST(XmlInputCheck, ChecksAMegabyteOfSmallMarkupInOnePass)
{
    // Shapes that made the scan go over the rest of the text once per tag or
    // per reference: end tags, and references before one far ";" with a long
    // run of digits in front of it.
    constexpr size_t Megabyte = 1 << 20;
    struct Case
    {
        std::string text;
        int depth;
    };
    const Case cases[] = {
        {Repeated("<a></a>", Megabyte), 1},
        {"<a>" + Repeated("&#q", Megabyte / 2) + Repeated("1", Megabyte / 2) + ";<b>", 2},
    };
    for (const Case& c : cases)
    {
        EXPECT_TRUE(IsNestingWithin(c.text.c_str(), true, c.depth));
        EXPECT_FALSE(IsNestingWithin(c.text.c_str(), true, c.depth - 1));
    }
}

} // namespace
} // namespace Orvex::Serialization
