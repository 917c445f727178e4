/*
 * Checks how a polymorphic object travels through a data stream. A type serializer writes the
 * items "isNull", "type" and "content" into an in-memory stream, and a runtime deserializer turns
 * them back into an object behind the ITestShape interface. Good streams are judged by the type id
 * and side of the new object, bad ones by a false result and a null object. The live count of
 * CCountedShape, taken just before a read, shows whether the read left an object behind.
 */
#include "Orvex/Core/Serialization/MemDataObject.h"
#include "Orvex/Core/Serialization/RuntimeDeSerializer.h"
#include "Orvex/Core/Serialization/TypeSerializer.h"

#include "Common/Orvex/Core/Serialization/TestShapes.h"

#include <gtest/gtest.h>

#include <memory>

namespace Orvex::Serialization {
namespace {

using Testing::CAnonymousShape;
using Testing::CCountedShape;
using Testing::CTestRefusingShape;
using Testing::CTestSquare;
using Testing::CUnregisteredShape;
using Testing::ITestShape;

TEST(TypeSerializer, WritesTypeAndContentAndTheRegistryCreatesTheObjectAgain)
{
    const CTestSquare square(7);
    CMemDataObject stream;
    ASSERT_TRUE(CTypeSerializer(&square).Serialize(stream));

    // Starts as true, so the false expected below can only come from the stream.
    bool isNull = true;
    char* type = nullptr;
    EXPECT_TRUE(stream.Read("isNull", isNull));
    EXPECT_FALSE(isNull);
    ASSERT_TRUE(stream.Read("type", type));
    EXPECT_STREQ(CTestSquare::TypeId, type);
    // Reading a text hands over an array that the caller must release with delete[].
    delete[] type;
    EXPECT_TRUE(stream.Exists("content"));

    // Taken while square already exists, so the difference later on counts only what the reader
    // makes.
    const int aliveBefore = CCountedShape::GetAliveCount();
    TRuntimeDeSerializer<ITestShape> reader;
    ASSERT_TRUE(reader.DeSerialize(stream));
    std::unique_ptr<ITestShape> created(reader.GetObject());
    ASSERT_NE(nullptr, created);
    EXPECT_STREQ(CTestSquare::TypeId, created->GetTypeId());
    EXPECT_EQ(7, created->GetSide());
    EXPECT_EQ(aliveBefore + 1, CCountedShape::GetAliveCount());
}

TEST(TypeSerializer, NullMemberWritesOnlyIsNullAndReadsBackAsNoObject)
{
    CMemDataObject stream;
    ASSERT_TRUE(CTypeSerializer(nullptr).Serialize(stream));
    EXPECT_EQ(1, stream.GetCount());
    bool isNull = false;
    EXPECT_TRUE(stream.Read("isNull", isNull));
    EXPECT_TRUE(isNull);

    TRuntimeDeSerializer<ITestShape> reader;
    EXPECT_TRUE(reader.DeSerialize(stream));
    EXPECT_EQ(nullptr, reader.GetObject());
}

TEST(TypeSerializer, MemberWithoutTypeIdWritesOnlyIsNullFalseAndCannotBeRead)
{
    const CAnonymousShape shape;
    CMemDataObject stream;
    // The write is expected to succeed although it stores a single item; the gap shows only in the
    // read below.
    ASSERT_TRUE(CTypeSerializer(&shape).Serialize(stream));
    EXPECT_EQ(1, stream.GetCount());

    TRuntimeDeSerializer<ITestShape> reader;
    EXPECT_FALSE(reader.DeSerialize(stream));
    EXPECT_EQ(nullptr, reader.GetObject());
}

// A member that cannot be created or read yields no object, and the object the
// registry made for it is not leaked.
TEST(RuntimeDeSerializer, FailedMembersLeaveNoObjectAndLeakNothing)
{
    const CUnregisteredShape unregistered;
    const CTestRefusingShape refusing;
    // Both members are written without error, so each failure in the loop belongs to the reading
    // side.
    const ITypeSerializable* members[] = {&unregistered, &refusing};
    for (const ITypeSerializable* member : members)
    {
        CMemDataObject stream;
        ASSERT_TRUE(CTypeSerializer(member).Serialize(stream));
        // An object that the reader created and dropped without deleting would leave the count one
        // higher than this.
        const int aliveBefore = CCountedShape::GetAliveCount();
        TRuntimeDeSerializer<ITestShape> reader;
        EXPECT_FALSE(reader.DeSerialize(stream)) << member->GetTypeId();
        EXPECT_EQ(nullptr, reader.GetObject());
        EXPECT_EQ(aliveBefore, CCountedShape::GetAliveCount());
    }
}

TEST(RuntimeDeSerializer, MissingIsNullOrTypeFails)
{
    CMemDataObject empty;
    TRuntimeDeSerializer<ITestShape> reader;
    EXPECT_FALSE(reader.DeSerialize(empty));

    CMemDataObject withoutType;
    withoutType.Write("isNull", false);
    withoutType.Write("content", CMemDataObject());
    EXPECT_FALSE(reader.DeSerialize(withoutType));
    EXPECT_EQ(nullptr, reader.GetObject());
}

// The caller owns what was read: reading again forgets the former object and
// destroying the reader leaves it alive.
TEST(RuntimeDeSerializer, NeverDeletesTheObjectItCreated)
{
    const CTestSquare square(2);
    CMemDataObject stream;
    CTypeSerializer(&square).Serialize(stream);

    // Declared outside the block, so both objects are used and deleted after the reader is gone.
    std::unique_ptr<ITestShape> first;
    std::unique_ptr<ITestShape> second;
    {
        TRuntimeDeSerializer<ITestShape> reader;
        ASSERT_TRUE(reader.DeSerialize(stream));
        first.reset(reader.GetObject());
        ASSERT_TRUE(reader.DeSerialize(stream));
        second.reset(reader.GetObject());
    }
    // Both objects are alive here, so equal addresses would mean the second read handed out the
    // first object again.
    ASSERT_NE(first.get(), second.get());
    EXPECT_EQ(2, first->GetSide());
    EXPECT_EQ(2, second->GetSide());
}

} // namespace
} // namespace Orvex::Serialization
