#include "Orvex/Core/Serialization/XmlDataObject.h"
#include "Support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>

namespace Orvex::Serialization {
namespace {

using Orvex::Tests::CTemporaryFolder;

/// The text of item `name`, or "<missing>".
std::string TextOf(const CXmlDataObject& data, const char* name)
{
    char* text = nullptr;
    if (!data.Read(name, text))
        return "<missing>";
    const std::unique_ptr<char[]> owner(text);
    return text;
}

// A file written on another system may end its lines with CR LF or CR: read
// from a file, every such end is one LF, in texts and between the elements.
TEST(XmlFileLineEnds, EveryLineEndOfAFileReadsAsLF)
{
    struct Case
    {
        const char* name;
        const char* bytes;
        const char* text;
    };
    const Case cases[] = {
        {"CR LF", "<Root>\r\n<t>a\r\nb</t>\r\n<n>5</n>\r\n</Root>\r\n", "a\nb"},
        {"CR", "<Root>\r<t>a\rb</t>\r<n>5</n>\r</Root>\r", "a\nb"},
        {"mixed", "<Root><t>a\r\n\rb\n\r\nc\r</t><n>5</n></Root>", "a\n\nb\n\nc\n"},
        {"LF", "<Root>\n<t>a\nb</t>\n<n>5</n>\n</Root>\n", "a\nb"},
    };
    const CTemporaryFolder folder;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::string path = folder.Join("lines.xml");
        std::ofstream(path, std::ios::binary) << c.bytes;
        CXmlDataObject data("Root", CXmlBaseDataObject::ElementPerKey);
        ASSERT_TRUE(data.LoadFile(path.c_str()));
        EXPECT_EQ(c.text, TextOf(data, "t"));
        int number = 0;
        EXPECT_TRUE(data.Read("n", number));
        EXPECT_EQ(5, number);
    }
}

} // namespace
} // namespace Orvex::Serialization
