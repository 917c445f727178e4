#include "Orvex/Core/Serialization/FiniteNumbersReadStream.h"
#include "Orvex/Core/Serialization/MemDataObject.h"
#include "Orvex/Core/Serialization/XmlDataObject.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>

namespace Orvex::Serialization {
namespace {

// A number item gives a value only when its whole text is a finite number;
// else the read is false and the value stays as it was (77), as for a
// missing item, and an int only from a whole number. What lies beyond a
// float or an int is taken to its end.
TEST(FiniteNumbersReadStream, TakesOnlyAWholeFiniteNumber)
{
    constexpr float kept = 77.0f;
    const float most = std::numeric_limits<float>::max();
    const int mostInt = std::numeric_limits<int>::max();
    // An int is a count: a fraction gives none.
    const std::optional<int> none;
    struct SCase
    {
        const char* text;
        bool gives;
        float number;
        std::optional<int> integer;
    };
    const SCase cases[] = {
        {"38", true, 38.0f, 38},
        {"3.0", true, 3.0f, 3},
        {" -0.5\n", true, -0.5f, none},
        {"+2.5", true, 2.5f, none},
        {"2.6", true, 2.6f, none},
        {"1e3", true, 1000.0f, 1000},
        {".5", true, 0.5f, none},
        {"1e39", true, most, mostInt},
        {"-1e39", true, -most, std::numeric_limits<int>::lowest()},
        {"1e-50", true, 0.0f, none},
        {"nan", false, kept, none},
        {"-nan", false, kept, none},
        {"NaN", false, kept, none},
        {"inf", false, kept, none},
        {"-inf", false, kept, none},
        {"Infinity", false, kept, none},
        {"5abc", false, kept, none},
        {"0x10", false, kept, none},
        {"1e", false, kept, none},
        {"1.5.3", false, kept, none},
        {"+-1", false, kept, none},
        {"- 5", false, kept, none},
        {"", false, kept, none},
        {"1e400", false, kept, none},
    };
    CXmlDataObject data("Values", CXmlBaseDataObject::ElementPerKey);
    const CFiniteNumbersReadStream view(data);
    for (const SCase& each : cases)
    {
        SCOPED_TRACE(std::string("[") + each.text + "]");
        data.Write("x", each.text);
        float number = kept;
        EXPECT_EQ(view.Read("x", number), each.gives);
        EXPECT_EQ(number, each.number);
        int integer = 77;
        EXPECT_EQ(view.Read("x", integer), each.integer.has_value());
        EXPECT_EQ(integer, each.integer.value_or(77));
    }
    float missing = kept;
    EXPECT_FALSE(view.Read("absent", missing));
    EXPECT_EQ(missing, kept);
}

// The objects read through the view see their own items through it, and a
// stream that keeps numbers as numbers gives the finite ones.
TEST(FiniteNumbersReadStream, ReachesNestedObjectsAndNumbersKeptAsNumbers)
{
    struct SInner : public virtual IDeSerialize
    {
        bool DeSerialize(const IReadDataStream& stream) override { return stream.Read("value", value); }
        float value = 1.0f;
    };
    CXmlDataObject xml("Values", CXmlBaseDataObject::ElementPerKey);
    ASSERT_TRUE(xml.LoadStream("<Values><inner><value>nan</value></inner></Values>", 50));
    SInner inner;
    EXPECT_FALSE(CFiniteNumbersReadStream(xml).Read("inner", inner));
    EXPECT_EQ(inner.value, 1.0f);

    CMemDataObject memory;
    memory.Write("finite", 2.5f);
    memory.Write("infinite", std::numeric_limits<float>::infinity());
    memory.Write("count", 4);
    const CFiniteNumbersReadStream view(memory);
    float number = 0.0f;
    EXPECT_TRUE(view.Read("finite", number));
    EXPECT_EQ(number, 2.5f);
    EXPECT_FALSE(view.Read("infinite", number));
    EXPECT_EQ(number, 2.5f);
    int count = 0;
    EXPECT_TRUE(view.Read("count", count));
    EXPECT_EQ(count, 4);
}

} // namespace
} // namespace Orvex::Serialization
