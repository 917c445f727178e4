#include "Orvex/Core/Serialization/XmlDataObject.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace Orvex::Serialization {
namespace {

// Floating-point numbers are read as a stream in the classic locale reads
// them: white space first, one sign, a decimal mantissa and exponent up to the
// first other character, rounded correctly; an exponent without digits, a
// value beyond the largest and a text with no number are no value, while one
// below the smallest reads as 0; "nan" and "inf" read as themselves. 77 where
// the text holds no number: the read succeeds and the value stays as it was.
TEST(XmlFloatRead, TakesWhatAStreamTakesAndNothingElse)
{
    constexpr float kept = 77.0f;
    struct Case
    {
        const char* text;
        float value;
    };
    const Case cases[] = {
        {"+1.5", 1.5f},
        {" \t\n2.5", 2.5f},
        {".5", 0.5f},
        {"+.5", 0.5f},
        {"-.5", -0.5f},
        {"5.", 5.0f},
        {"1E-2", 0.01f},
        {"1e5x", 1.0e5f},
        {"1.5.3", 1.5f},
        {"00012", 12.0f},
        {"0x10", 0.0f},
        {"0.1000000000000000055511151231257827021181583404541015625", 0.1f},
        {"3.4028235e38", std::numeric_limits<float>::max()},
        {"1e-45", std::numeric_limits<float>::denorm_min()},
        {"1e-50", 0.0f},
        {"-inf", -std::numeric_limits<float>::infinity()},
        {"1e", kept},
        {"1e+", kept},
        {"1ex", kept},
        {"-", kept},
        {".", kept},
        {".e1", kept},
        {"+-1", kept},
        {"- 5", kept},
        {"1e39", kept},
        {"-3.4028236e38", kept},
    };
    for (const int mode :
         {CXmlBaseDataObject::ElementPerKey, CXmlBaseDataObject::TypedElements, CXmlBaseDataObject::Attributes})
    {
        CXmlDataObject data("Values", mode);
        for (const Case& c : cases)
        {
            SCOPED_TRACE(testing::Message() << mode << " [" << c.text << "]");
            data.Write("x", c.text);
            float number = kept;
            EXPECT_TRUE(data.Read("x", number));
            EXPECT_EQ(c.value, number);
        }
        data.Write("x", "-0");
        float zero = kept;
        EXPECT_TRUE(data.Read("x", zero));
        EXPECT_TRUE(zero == 0.0f && std::signbit(zero));
        data.Write("x", "-nan");
        double notANumber = kept;
        EXPECT_TRUE(data.Read("x", notANumber));
        EXPECT_TRUE(std::isnan(notANumber));
    }
}

// Every finite float written by the system reads back as itself, and a
// double keeps every bit through its longer text.
TEST(XmlFloatRead, ReadsBackWhatWasWritten)
{
    CXmlDataObject data("Values", CXmlBaseDataObject::ElementPerKey);
    for (const float value : {0.1f, -1234.5678f, 3.0e-39f, std::numeric_limits<float>::max(),
                              std::numeric_limits<float>::denorm_min(), 20000.0f, 1.0f / 3.0f})
    {
        data.Write("f", value);
        float read = 0.0f;
        ASSERT_TRUE(data.Read("f", read));
        EXPECT_EQ(value, read);
    }
    for (const double value : {0.1, -1.0e-300, 1.0 / 3.0, std::numeric_limits<double>::max()})
    {
        data.Write("d", value);
        double read = 0.0;
        ASSERT_TRUE(data.Read("d", read));
        EXPECT_EQ(value, read);
    }
}

} // namespace
} // namespace Orvex::Serialization
