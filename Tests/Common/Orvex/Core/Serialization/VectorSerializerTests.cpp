/*
 * Checks how a vector is stored as a count item plus one numbered item per element, such as
 * "valueCount", "value0" and "value1" for the name "value". Two readers turn the items back into
 * elements of a vector that the caller supplies and keeps. The dynamic reader takes the size from
 * the count and refuses a count that the items do not back, while the fixed reader only fills the
 * elements the vector already has. The last test nests type serializers in such a vector to carry
 * polymorphic objects.
 */
#include "Orvex/Core/DynamicVector.h"
#include "Orvex/Core/Serialization/MemDataObject.h"
#include "Orvex/Core/Serialization/RuntimeDeSerializer.h"
#include "Orvex/Core/Serialization/TypeSerializer.h"
#include "Orvex/Core/Serialization/VectorSerializer.h"
#include "Orvex/Core/Serialization/XmlDataObject.h"

#include "Common/Orvex/Core/Serialization/TestShapes.h"

#include <gtest/gtest.h>

#include <climits>
#include <initializer_list>
#include <memory>
#include <vector>

namespace Orvex::Serialization {
namespace {

using Testing::CTestSquare;
using Testing::ITestShape;

using FloatVector = Core::TDynamicVector<float, Core::CStepGrowthStrategy, Core::TEqualOperatorCopier<float>>;

FloatVector MakeVector(std::initializer_list<float> values)
{
    FloatVector vector;
    for (float value : values)
        vector.Append(value);
    return vector;
}

// Copies just the elements up to the count, so stale ones that the block may keep behind it take
// no part in a comparison.
std::vector<float> Elements(const FloatVector& vector)
{
    return std::vector<float>(vector.GetData(), vector.GetData() + vector.GetCount());
}

TEST(VectorSerializer, WritesTheCountItemAndOneItemPerElement)
{
    CMemDataObject stream;
    ASSERT_TRUE(TVectorSerializer<FloatVector>(MakeVector({0.5f, 1.5f, -2.f}), "value").Serialize(stream));

    // One count item and three elements make four, so nothing else may have been written.
    EXPECT_EQ(4, stream.GetCount());
    int count = 0;
    float second = 0.f;
    EXPECT_TRUE(stream.Read("valueCount", count));
    EXPECT_EQ(3, count);
    EXPECT_TRUE(stream.Read("value1", second));
    EXPECT_EQ(1.5f, second);
    EXPECT_TRUE(stream.Exists("value2"));
}

// The dynamic reader sizes the vector to the count: shrinking keeps the leading
// elements' places, growing adds zeros before the items are read.
TEST(VectorSerializer, DynamicReaderResizesToTheCount)
{
    struct Case
    {
        std::vector<float> before;
        std::initializer_list<float> written;
    };
    // The rows cover growing from 0 to 3 elements, shrinking from 5 to 2 and emptying a vector of
    // 1.
    const Case cases[] = {
        {{}, {1.f, 2.f, 3.f}},
        {{9.f, 9.f, 9.f, 9.f, 9.f}, {1.f, 2.f}},
        {{9.f}, {}},
    };
    for (const Case& c : cases)
    {
        CMemDataObject stream;
        TVectorSerializer<FloatVector>(MakeVector(c.written), "time").Serialize(stream);
        FloatVector vector;
        for (float value : c.before)
            vector.Append(value);
        EXPECT_TRUE(TDynamicVectorDeSerializer<FloatVector>(vector, "time").DeSerialize(stream));
        EXPECT_EQ(std::vector<float>(c.written), Elements(vector));
    }
}

TEST(VectorSerializer, DynamicReaderGrowsOverStaleElementsAndEmptiesOnNegativeCount)
{
    FloatVector vector = MakeVector({4.f, 4.f, 4.f});
    vector.SetSize(1, false); // the block keeps its stale elements behind the count
    CMemDataObject stream;
    stream.Write("valueCount", 3);
    stream.Write("value0", 1.f);
    stream.Write("value1", 2.f);
    stream.Write("value2", 3.f);
    // Growing from 1 to 3 goes over places that still hold 4; one that was not read from its item
    // would show in the comparison.
    EXPECT_TRUE(TDynamicVectorDeSerializer<FloatVector>(vector, "value").DeSerialize(stream));
    EXPECT_EQ((std::vector<float>{1.f, 2.f, 3.f}), Elements(vector));

    CMemDataObject negative;
    negative.Write("valueCount", -4);
    // A negative count reads as an empty list and with success, unlike a count that is too large.
    EXPECT_TRUE(TDynamicVectorDeSerializer<FloatVector>(vector, "value").DeSerialize(negative));
    EXPECT_EQ(0, vector.GetCount());
}

// A file's number whose text does not parse reads with success and leaves the
// value as it was; a count must be a number, or it would size the list.
TEST(VectorSerializer, ACountWhoseTextIsNoNumberIsNoCount)
{
    // The vector reader uses the "value" items, while "ItemsCount" is there for the CMemDataObject
    // read at the end.
    const char text[] = "<List><valueCount>many</valueCount><value0>1</value0><ItemsCount>x</ItemsCount></List>";
    CXmlDataObject stream("List", CXmlBaseDataObject::ElementPerKey);
    ASSERT_TRUE(stream.LoadStream(text, 0));

    FloatVector vector = MakeVector({5.f, 6.f});
    EXPECT_FALSE(TDynamicVectorDeSerializer<FloatVector>(vector, "value").DeSerialize(stream));
    EXPECT_EQ((std::vector<float>{5.f, 6.f}), Elements(vector));

    CMemDataObject items;
    EXPECT_FALSE(items.DeSerialize(stream));
}

TEST(VectorSerializer, FixedReaderKeepsTheSizeAndIgnoresTheCount)
{
    CMemDataObject stream;
    TVectorSerializer<FloatVector>(MakeVector({1.f, 2.f, 3.f, 4.f, 5.f}), "value").Serialize(stream);
    FloatVector vector = MakeVector({0.f, 0.f, 0.f});
    // The stream holds five items and a count of 5, but the vector has three elements, so "value3"
    // and "value4" stay unread.
    EXPECT_TRUE(TVectorDeSerializer<FloatVector>(vector, "value").DeSerialize(stream));
    EXPECT_EQ((std::vector<float>{1.f, 2.f, 3.f}), Elements(vector));

    stream.Remove("value1");
    vector = MakeVector({7.f, 7.f, 7.f});
    EXPECT_FALSE(TVectorDeSerializer<FloatVector>(vector, "value").DeSerialize(stream));
    // The reader goes on past the missing item: elements 0 and 2 are new and element 1 keeps its
    // 7. A false result can therefore come with a partly changed vector, which the dynamic reader
    // avoids.
    EXPECT_EQ((std::vector<float>{1.f, 7.f, 3.f}), Elements(vector));

    FloatVector empty;
    // Without elements no item is looked up, so the read succeeds even though "value1" is gone.
    EXPECT_TRUE(TVectorDeSerializer<FloatVector>(empty, "value").DeSerialize(stream));
}

// A count that the stream does not back with items is corrupt: the read fails
// at once and the vector keeps its elements, whatever the count claims.
TEST(VectorSerializer, DynamicReaderRejectsCountsBeyondTheItemsPresent)
{
    // One broken stream: itemsPresent is the number of indices to write, and missingItem is the
    // one left out, with -1 matching no index. The last row claims 4 but writes only the items 0,
    // 1 and 3.
    struct Case
    {
        const char* what;
        bool writeCount;
        int count;
        int itemsPresent;
        int missingItem;
    };
    const Case cases[] = {
        {"no count item", false, 0, 2, -1},
        {"huge count", true, INT_MAX, 2, -1},
        {"one more than present", true, 3, 2, -1},
        {"gap in the items", true, 4, 4, 2},
    };
    for (const Case& c : cases)
    {
        CMemDataObject stream;
        if (c.writeCount)
            stream.Write("valueCount", c.count);
        for (int i = 0; i < c.itemsPresent; ++i)
            if (i != c.missingItem)
                stream.Write(MakeIndexedItemName("value", i), 1.f);
        FloatVector vector = MakeVector({8.f, 9.f});
        EXPECT_FALSE(TDynamicVectorDeSerializer<FloatVector>(vector, "value").DeSerialize(stream)) << c.what;
        EXPECT_EQ((std::vector<float>{8.f, 9.f}), Elements(vector)) << c.what;
    }
}

// Polymorphic members travel as a vector of type serializers and come back as a
// vector of runtime deserializers, null members included.
TEST(VectorSerializer, PolymorphicMembersRoundTrip)
{
    using Writers = Core::TDynamicVector<CTypeSerializer, Core::CStepGrowthStrategy,
                                         Core::TEqualOperatorCopier<CTypeSerializer>>;
    using Readers = Core::TDynamicVector<TRuntimeDeSerializer<ITestShape>, Core::CStepGrowthStrategy,
                                         Core::TEqualOperatorCopier<TRuntimeDeSerializer<ITestShape>>>;
    const CTestSquare first(1);
    const CTestSquare third(3);
    Writers writers;
    writers.Append(CTypeSerializer(&first));
    writers.Append(CTypeSerializer(nullptr));
    writers.Append(CTypeSerializer(&third));
    CMemDataObject stream;
    // The whole vector goes into a sub-object called "functions", so its count and items do not
    // mix with the other names of the stream.
    ASSERT_TRUE(stream.Write("functions", TVectorSerializer<Writers>(writers, "item")));

    Readers readers;
    TDynamicVectorDeSerializer<Readers> reader(readers, "item");
    ASSERT_TRUE(stream.Read("functions", reader));
    ASSERT_EQ(3, readers.GetCount());
    // Both objects get an owner before the first assertion on them, because a failing ASSERT
    // leaves the test at once and the readers delete nothing.
    std::unique_ptr<ITestShape> readFirst(readers[0].GetObject());
    std::unique_ptr<ITestShape> readThird(readers[2].GetObject());
    ASSERT_NE(nullptr, readFirst);
    EXPECT_EQ(1, readFirst->GetSide());
    EXPECT_EQ(nullptr, readers[1].GetObject());
    ASSERT_NE(nullptr, readThird);
    EXPECT_EQ(3, readThird->GetSide());
}

} // namespace
} // namespace Orvex::Serialization
