#include "Orvex/Core/Serialization/FiniteNumbersReadStream.h"
#include "Orvex/Core/Serialization/MemDataObject.h"
#include "Orvex/Core/Serialization/XmlDataObject.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace Orvex::Serialization {
namespace {

// A number item gives a value only when its whole text is a finite number;
// else the read is false and the value stays as it was (77), as for a
// missing item. What lies beyond a float or an int is taken to its end, a
// fraction to the nearest int.
TEST(FiniteNumbersReadStream, TakesOnlyAWholeFiniteNumber)
{
    constexpr float kept = 77.0f;
    const float most = std::numeric_limits<float>::max();
    const int mostInt = std::numeric_limits<int>::max();
    struct SCase
    {
        const char* text;
        bool gives;
        float number;
        int integer;
    };
    const SCase cases[] = {
        {"38", true, 38.0f, 38},
        {" -0.5\n", true, -0.5f, -1},
        {"+2.5", true, 2.5f, 3},
        {"1e3", true, 1000.0f, 1000},
        {".5", true, 0.5f, 1},
        {"1e39", true, most, mostInt},
        {"-1e39", true, -most, std::numeric_limits<int>::lowest()},
        {"1e-50", true, 0.0f, 0},
        {"nan", false, kept, 0},
        {"-nan", false, kept, 0},
        {"NaN", false, kept, 0},
        {"inf", false, kept, 0},
        {"-inf", false, kept, 0},
        {"Infinity", false, kept, 0},
        {"5abc", false, kept, 0},
        {"0x10", false, kept, 0},
        {"1e", false, kept, 0},
        {"1.5.3", false, kept, 0},
        {"+-1", false, kept, 0},
        {"- 5", false, kept, 0},
        {"", false, kept, 0},
        {"1e400", false, kept, 0},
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
        EXPECT_EQ(view.Read("x", integer), each.gives);
        EXPECT_EQ(integer, each.gives ? each.integer : 77);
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
