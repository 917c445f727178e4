/*
 * Checks that a set of named attributes is written as a count and numbered name and value pairs,
 * and that reading replaces the target set. The exact XML is compared in two storage modes, and a
 * round trip through text is made in three. Two edge cases differ in what they do to the target: a
 * count of zero empties it, while a missing count leaves it untouched.
 */
#include "Orvex/Core/Containers/NamedAttributes.h"
#include "Orvex/Core/Serialization/NamedAttributesSerializer.h"
#include "Orvex/Core/Serialization/SerializableNamedAttributes.h"
#include "Orvex/Core/Serialization/SerializableNamedPointer.h"
#include "Orvex/Core/Serialization/XmlDataObject.h"

#include "Support/Core/AttributePairs.h"

#include <gtest/gtest.h>

#include <string>

namespace Orvex::Serialization {
namespace {

using Containers::CNamedAttributes;
using Containers::Testing::Pairs;

// SaveString hands over an array the caller must free. A null result is turned into an empty
// string.
std::string XmlText(const CXmlDataObject& data)
{
    char* text = nullptr;
    data.SaveString(text);
    const std::string result = text != nullptr ? text : "";
    delete[] text;
    return result;
}

TEST(NamedAttributesSerializer, WritesTheCountAndOneNumberedPairPerAttribute)
{
    struct Case
    {
        int mode;
        const char* body;
    };
    // Element names cannot be numbers: the element-per-key shape stores the
    // pairs under encoded names.
    const Case cases[] = {
        {CXmlBaseDataObject::TypedElements,
         "<Attributes><INTEGER name=\"count\">1</INTEGER><OBJECT name=\"0\"><STRING name=\"name\">skin</STRING>"
         "<STRING name=\"value\">dark</STRING></OBJECT></Attributes>"},
        {CXmlBaseDataObject::ElementPerKey,
         "<Attributes><count>1</count><xml.0><name>skin</name><value>dark</value></xml.0></Attributes>"},
    };
    CNamedAttributes attributes;
    attributes.SetValue("skin", "dark");
    for (const Case& c : cases)
    {
        CXmlDataObject data("Attributes", c.mode);
        EXPECT_TRUE(CNamedAttributesSerializer(attributes).Serialize(data));
        // The whole document is compared, declaration included, so a change of item order or
        // spacing fails here as well.
        EXPECT_EQ(std::string("<?xml version=\"1.0\" encoding=\"utf-8\" ?>") + c.body, XmlText(data));
    }
}

TEST(NamedAttributesSerializer, ASetTravelsThroughAFileOfEveryModeAndReplacesTheTarget)
{
    CNamedAttributes attributes;
    attributes.SetValue("skin", "dark");
    // The empty value and the ampersand, which XML must escape, both have to come back unchanged.
    attributes.SetValue("size", "");
    attributes.SetValue("title", "A & B");
    for (const int mode :
         {CXmlBaseDataObject::ElementPerKey, CXmlBaseDataObject::TypedElements, CXmlBaseDataObject::Attributes})
    {
        SCOPED_TRACE(mode);
        CXmlDataObject written("Attributes", mode);
        // The view the skin engine stores its definitions through.
        CSerializableNamedAttributes view(attributes);
        EXPECT_TRUE(
            written.Write("definition", TSerializableNamedPointer<CSerializableNamedAttributes>("def", &view)));

        // The mode decides how items are stored, so the loading document gets the same one as the
        // writing document. Only the text passes between them.
        CXmlDataObject loaded("Attributes", mode);
        const std::string text = XmlText(written);
        ASSERT_TRUE(loaded.LoadStream(text.data(), static_cast<int>(text.size())));
        CNamedAttributes target;
        target.SetValue("old", "gone");
        CSerializableNamedAttributes targetView(target);
        // The name starts empty, so "def" can only come from the stream. The value is read through
        // the view into the target, where "old" must not remain.
        TSerializableNamedPointer<CSerializableNamedAttributes> pair("", &targetView);
        EXPECT_TRUE(loaded.Read("definition", pair));
        EXPECT_STREQ("def", pair.GetName());
        EXPECT_EQ(Pairs(attributes), Pairs(target));
    }
}

TEST(NamedAttributesSerializer, AnEmptySetIsOnlyItsCount)
{
    CNamedAttributes empty;
    CXmlDataObject data("Attributes", CXmlBaseDataObject::ElementPerKey);
    EXPECT_TRUE(CNamedAttributesSerializer(empty).Serialize(data));
    EXPECT_EQ("<?xml version=\"1.0\" encoding=\"utf-8\" ?><Attributes><count>0</count></Attributes>", XmlText(data));

    CNamedAttributes target;
    target.SetValue("old", "gone");
    EXPECT_TRUE(CNamedAttributesDeSerializer(target).DeSerialize(data));
    EXPECT_TRUE(Pairs(target).empty());
}

TEST(NamedAttributesSerializer, AnObjectWithoutCountIsNoSet)
{
    CXmlDataObject data("Attributes", CXmlBaseDataObject::TypedElements);
    CNamedAttributes target;
    target.SetValue("old", "kept");
    // The target is left alone when no count is found, so the failure has to be noticed before the
    // set is cleared.
    EXPECT_FALSE(CNamedAttributesDeSerializer(target).DeSerialize(data));
    EXPECT_EQ((std::map<std::string, std::string>{{"old", "kept"}}), Pairs(target));
}

} // namespace
} // namespace Orvex::Serialization
