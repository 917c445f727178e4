/*
 * Checks how a standard list is written as a count and numbered elements, and how reading appends
 * to a list. Elements are read in index order up to the first one that fails, and those appended
 * before it stay. Plain pairs show order and content. Pairs that point to counted shapes show that
 * a dropped element leaves no object behind.
 */
#include "Orvex/Core/Serialization/MemDataObject.h"
#include "Orvex/Core/Serialization/SerializableNamedTypedPointer.h"
#include "Orvex/Core/Serialization/SerializableNamedValue.h"
#include "Orvex/Core/Serialization/StdContainerSerializer.h"
#include "Orvex/Core/Serialization/TypeSerializer.h"

#include "Common/Orvex/Core/Serialization/TestShapes.h"

#include <gtest/gtest.h>

#include <climits>
#include <list>

namespace Orvex::Serialization {
namespace {

using Testing::CCountedShape;
using Testing::CTestRefusingShape;
using Testing::CTestSquare;
using Testing::ITestShape;

using IntPair = TSerializableNamedValue<int>;
using ShapePair = TSerializableNamedTypedPointer<ITestShape>;

TEST(StdContainerSerializer, RoundTripsInOrderAndAppendsAfterExistingElements)
{
    // The name "a" occurs twice because elements are kept by position, not by name.
    const std::list<IntPair> written = {IntPair("a", 1), IntPair("b", 2), IntPair("a", 3)};
    CMemDataObject stream;
    ASSERT_TRUE(TStdContainerSerializer<std::list<IntPair>>(written, "collection").Serialize(stream));
    // The count and the elements "collection0" to "collection2" make four items.
    EXPECT_EQ(4, stream.GetCount());
    EXPECT_TRUE(stream.Exists("collectionCount"));
    EXPECT_TRUE(stream.Exists("collection2"));

    std::list<IntPair> read = {IntPair("kept", 0)};
    ASSERT_TRUE((TStdContainerDeSerializer<IntPair, std::list<IntPair>>(read, "collection").DeSerialize(stream)));
    ASSERT_EQ(4u, read.size());
    auto element = read.begin();
    EXPECT_STREQ("kept", element->GetName());
    for (const IntPair& expected : written)
    {
        // Stepping first skips "kept", which was in the list before the read.
        ++element;
        EXPECT_STREQ(expected.GetName(), element->GetName());
        EXPECT_EQ(expected.GetValue(), element->GetValue());
    }
}

/// Writes only the "value" of a typed pair: a list element whose object reads
/// but whose name is missing.
class CValueWithoutName : public virtual ISerialize
{
public:
    explicit CValueWithoutName(const ITestShape* shape) : m_Shape(shape) {}
    bool Serialize(IWriteDataStream& stream) const override
    {
        return stream.Write("value", CTypeSerializer(m_Shape));
    }

private:
    const ITestShape* m_Shape;
};

// The failing element holds an object of its own; dropping it must not leak it.
TEST(StdContainerSerializer, StopsAppendingAtTheFirstFailureAndLeaksNothing)
{
    CTestSquare square(5);
    CMemDataObject stream;
    stream.Write("curveCount", 5);
    for (int i = 0; i < 5; ++i)
        stream.Write(MakeIndexedItemName("curve", i), ShapePair("c", &square));
    // Writing the name again replaces the good element at index 2, so the count of 5 still holds
    // but one element has no name.
    stream.Write("curve2", CValueWithoutName(&square));

    const int aliveBefore = CCountedShape::GetAliveCount();
    std::list<ShapePair> read;
    EXPECT_FALSE((TStdContainerDeSerializer<ShapePair, std::list<ShapePair>>(read, "curve").DeSerialize(stream)));
    // Elements 0 and 1 stay, while 3 and 4 are not read although they are whole. Two more shapes
    // alive, not three, means the object of element 2 was deleted.
    ASSERT_EQ(2u, read.size());
    EXPECT_EQ(aliveBefore + 2, CCountedShape::GetAliveCount());
    for (ShapePair& pair : read)
    {
        EXPECT_EQ(5, pair.GetValue()->GetSide());
        // Neither the list nor its pairs delete the shapes, so the test does.
        delete pair.GetValue();
    }
}

TEST(StdContainerSerializer, ElementWhoseTypeFailsIsNotAppended)
{
    CTestSquare square(1);
    // This shape is registered, so an object can be created for it. The failure comes only when
    // its content is read.
    CTestRefusingShape refusing;
    const std::list<ShapePair> written = {ShapePair("ok", &square), ShapePair("bad", &refusing)};
    CMemDataObject stream;
    TStdContainerSerializer<std::list<ShapePair>>(written, "surface").Serialize(stream);

    std::list<ShapePair> read;
    EXPECT_FALSE((TStdContainerDeSerializer<ShapePair, std::list<ShapePair>>(read, "surface").DeSerialize(stream)));
    ASSERT_EQ(1u, read.size());
    delete read.front().GetValue();
}

TEST(StdContainerSerializer, MissingOrCorruptCountAppendsNothingMore)
{
    CMemDataObject stream;
    std::list<IntPair> read;
    EXPECT_FALSE((TStdContainerDeSerializer<IntPair, std::list<IntPair>>(read, "param").DeSerialize(stream)));
    EXPECT_TRUE(read.empty());

    stream.Write("paramCount", INT_MAX);
    stream.Write("param0", IntPair("only", 1));
    // Reading ends at the missing "param1" rather than running to INT_MAX, and keeps the element
    // it already has.
    EXPECT_FALSE((TStdContainerDeSerializer<IntPair, std::list<IntPair>>(read, "param").DeSerialize(stream)));
    ASSERT_EQ(1u, read.size());
    EXPECT_STREQ("only", read.front().GetName());
}

} // namespace
} // namespace Orvex::Serialization
