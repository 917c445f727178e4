/*
 * Sends three kinds of name and value pair through a memory stream: plain values, a pointer to an
 * object that already exists, and a pointer to a polymorphic object created while reading. Further
 * cases settle what stays in a pair when an item is missing or a value is null. Who deletes a
 * pointed object is the point to watch, since the typed pair deletes it on replacement but not at
 * its own end.
 */
#include "Orvex/Core/Serialization/MemDataObject.h"
#include "Orvex/Core/Serialization/SerializableNamedPointer.h"
#include "Orvex/Core/Serialization/SerializableNamedTypedPointer.h"
#include "Orvex/Core/Serialization/SerializableNamedValue.h"

#include "Common/Orvex/Core/Serialization/TestShapes.h"

#include <gtest/gtest.h>

#include <memory>

namespace Orvex::Serialization {
namespace {

using Testing::CCountedShape;
using Testing::CTestSquare;
using Testing::ITestShape;

TEST(SerializableNamedValue, RoundTripsTextIntAndFloat)
{
    CMemDataObject stream;
    ASSERT_TRUE(TSerializableNamedValue<char*>("label", "Low cut").Serialize(stream));
    TSerializableNamedValue<char*> text;
    ASSERT_TRUE(text.DeSerialize(stream));
    EXPECT_STREQ("label", text.GetName());
    EXPECT_STREQ("Low cut", text.GetValue());

    // Each pair uses the same item names, so without clearing, a read could find items the former
    // pair left behind.
    stream.Clear();
    ASSERT_TRUE(TSerializableNamedValue<int>("bands.count", -5).Serialize(stream));
    TSerializableNamedValue<int> number;
    ASSERT_TRUE(number.DeSerialize(stream));
    EXPECT_STREQ("bands.count", number.GetName());
    EXPECT_EQ(-5, number.GetValue());

    stream.Clear();
    ASSERT_TRUE(TSerializableNamedValue<float>("gain", 0.25f).Serialize(stream));
    TSerializableNamedValue<float> real;
    ASSERT_TRUE(real.DeSerialize(stream));
    EXPECT_STREQ("gain", real.GetName());
    EXPECT_EQ(0.25f, real.GetValue());
}

TEST(SerializableNamedValue, EmptyTextsAreWrittenAsEmptyStrings)
{
    CMemDataObject stream;
    ASSERT_TRUE(TSerializableNamedValue<char*>().Serialize(stream));
    char* name = nullptr;
    ASSERT_TRUE(stream.Read("name", name));
    // The name of a default pair is stored as an empty text, not as a null one.
    ASSERT_NE(nullptr, name);
    EXPECT_STREQ("", name);
    delete[] name;
}

TEST(SerializableNamedValue, MemberWithoutItemKeepsItsValue)
{
    CMemDataObject stream;
    stream.Write("name", "fresh");
    TSerializableNamedValue<char*> text("old", "kept");
    // The two members are read independently: the name is replaced although the missing value
    // makes the result false.
    EXPECT_FALSE(text.DeSerialize(stream));
    EXPECT_STREQ("fresh", text.GetName());
    EXPECT_STREQ("kept", text.GetValue());
}

TEST(SerializableNamedPointer, WritesAndReadsThePointedObject)
{
    CTestSquare written(9);
    CMemDataObject stream;
    ASSERT_TRUE(TSerializableNamedPointer<CTestSquare>("root", &written).Serialize(stream));

    CTestSquare read(0);
    // The object must exist before the read, which fills it in place: its side goes from 0 to 9
    // and no new object is made.
    TSerializableNamedPointer<CTestSquare> pair("", &read);
    ASSERT_TRUE(pair.DeSerialize(stream));
    EXPECT_STREQ("root", pair.GetName());
    EXPECT_EQ(9, read.GetSide());
}

TEST(SerializableNamedTypedPointer, RoundTripsThePolymorphicObject)
{
    CTestSquare square(4);
    CMemDataObject stream;
    ASSERT_TRUE(TSerializableNamedTypedPointer<ITestShape>("curve", &square).Serialize(stream));

    TSerializableNamedTypedPointer<ITestShape> pair;
    ASSERT_TRUE(pair.DeSerialize(stream));
    // The pair does not delete its object when it is destroyed, so the test takes it over here.
    std::unique_ptr<ITestShape> held(pair.GetValue());
    EXPECT_STREQ("curve", pair.GetName());
    ASSERT_NE(nullptr, held);
    EXPECT_EQ(4, held->GetSide());
}

// Reading replaces the object held, deleting the former one; a value written
// as null reads back as false with the name read and no object.
TEST(SerializableNamedTypedPointer, NullValueReadsAsFalseAndTheFormerObjectIsDeleted)
{
    CMemDataObject stream;
    ASSERT_TRUE(TSerializableNamedTypedPointer<ITestShape>("surface", nullptr).Serialize(stream));

    // The count is taken before the square is created. An equal count at the end therefore means
    // the read deleted that square.
    const int aliveBefore = CCountedShape::GetAliveCount();
    TSerializableNamedTypedPointer<ITestShape> pair("old", new CTestSquare(1));
    EXPECT_FALSE(pair.DeSerialize(stream));
    EXPECT_STREQ("surface", pair.GetName());
    EXPECT_EQ(nullptr, pair.GetValue());
    EXPECT_EQ(aliveBefore, CCountedShape::GetAliveCount());
}

} // namespace
} // namespace Orvex::Serialization
