/*
 * Checks that CXMLNamedAttributes turns the XML parser's UTF-16 texts into UTF-8, and how it
 * treats null names and values.
 */
#include "Orvex/SkinEngine/Parser/XMLNamedAttributes.h"

#include "Support/Core/AttributePairs.h"

#include <gtest/gtest.h>

namespace Orvex::SkinEngine {
namespace {

TEST(XMLNamedAttributes, StoresTheXmlTextsAsUtf8)
{
    const XMLCh name[] = {'t', 'i', 't', 'l', 'e', 0};
    // The pair 0xD83C, 0xDFB5 is one character, U+1F3B5, and becomes four bytes.
    const XMLCh value[] = {'c', 'a', 'f', 0xE9, ' ', 0x20AC, ' ', 0xD83C, 0xDFB5, 0};
    const XMLCh other[] = {'x', 0};
    // Each lone surrogate becomes U+FFFD, the bytes EF BF BD.
    const XMLCh unpaired[] = {'a', 0xD800, 'b', 0xDC00, 0};
    CXMLNamedAttributes attributes;
    attributes.SetXMLValue(name, other);
    attributes.SetXMLValue(name, value);
    EXPECT_STREQ("caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x8E\xB5", attributes.GetValue("title"));
    attributes.SetXMLValue(other, nullptr);
    EXPECT_STREQ("", attributes.GetValue("x"));
    attributes.SetXMLValue(nullptr, other);
    // A null name adds nothing: "title" and "x" remain.
    EXPECT_EQ(2u, Containers::Testing::Pairs(attributes).size());
    attributes.SetXMLValue(other, unpaired);
    EXPECT_STREQ("a\xEF\xBF\xBD"
                 "b\xEF\xBF\xBD",
                 attributes.GetValue("x"));
}

} // namespace
} // namespace Orvex::SkinEngine
