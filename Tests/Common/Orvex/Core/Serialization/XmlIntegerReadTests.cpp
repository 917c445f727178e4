#include "Orvex/Core/Serialization/XmlDataObject.h"

#include <gtest/gtest.h>

namespace Orvex::Serialization {
namespace {

// Integers are read as a stream in the classic locale reads them: white space
// first, one sign, decimal digits up to the first other character, and a value
// out of range is no value. 77 where the text holds no integer: the read
// succeeds and the value stays as it was.
TEST(XmlIntegerRead, TakesWhatAStreamTakesAndNothingElse)
{
    struct Case
    {
        const char* text;
        int value;
    };
    const Case cases[] = {
        {"+7", 7},   {" \t\n5", 5}, {"007", 7},  {"-0", 0}, {"0x10", 0},         {"2147483647", 2147483647},
        {"+-5", 77}, {"++1", 77},   {"- 5", 77}, {"+", 77}, {"-2147483649", 77},
    };
    for (const int mode :
         {CXmlBaseDataObject::ElementPerKey, CXmlBaseDataObject::TypedElements, CXmlBaseDataObject::Attributes})
    {
        CXmlDataObject data("Values", mode);
        for (const Case& c : cases)
        {
            SCOPED_TRACE(testing::Message() << mode << " [" << c.text << "]");
            data.Write("x", c.text);
            int integer = 77;
            EXPECT_TRUE(data.Read("x", integer));
            EXPECT_EQ(c.value, integer);
        }
    }
}

} // namespace
} // namespace Orvex::Serialization
