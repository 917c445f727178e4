/*
 * Exercises the in-memory data object: how it stores, replaces, removes and types its items, and
 * how it writes itself into another stream and reads itself back. Single items are tried directly,
 * the nested layout through callbacks that look inside each level, and a whole composite state by
 * a round trip. Serialized forms built by hand then give the reader missing, duplicate and
 * miscounted entries. Throughout, reading replaces the target's former content, even when the
 * result is false.
 */
#include "Orvex/Core/DynamicVector.h"
#include "Orvex/Core/Serialization/MemDataObject.h"
#include "Orvex/Core/Serialization/RuntimeDeSerializer.h"
#include "Orvex/Core/Serialization/TypeSerializer.h"
#include "Orvex/Core/Serialization/VectorSerializer.h"

#include "Common/Orvex/Core/Serialization/TestShapes.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>

namespace Orvex::Serialization {
namespace {

using Testing::CTestSquare;
using Testing::ITestShape;

// A missing item and a null text give different marker strings, so a test can tell them apart. The
// stream hands over an array the caller must free, so it is copied before the delete.
std::string ReadNullableText(const IReadDataStream& stream, const char* name)
{
    char* text = nullptr;
    if (!stream.Read(name, text))
        return "<missing>";
    const std::string result = text != nullptr ? text : "<null>";
    delete[] text;
    return result;
}

TEST(MemDataObject, ReadsEachItemOnlyAsItsOwnKind)
{
    CMemDataObject stream;
    stream.Write("ratio", 0.5f);
    float real = 0.f;
    double precise = 7.0;
    EXPECT_TRUE(stream.Read("ratio", real));
    EXPECT_EQ(0.5f, real);
    // A float item is not widened to a double: the read fails and leaves the target at its 7.0.
    EXPECT_FALSE(stream.Read("ratio", precise));
    EXPECT_EQ(7.0, precise);
    EXPECT_TRUE(stream.Exists("ratio"));
    EXPECT_FALSE(stream.Exists("Ratio"));
    EXPECT_FALSE(stream.Read("missing", real));
}

TEST(MemDataObject, WritingANameAgainReplacesTheItem)
{
    CMemDataObject stream;
    stream.Write("x", 1);
    stream.Write("x", 2);
    int number = 0;
    EXPECT_EQ(1, stream.GetCount());
    EXPECT_TRUE(stream.Read("x", number));
    EXPECT_EQ(2, number);

    // Replacing may change the kind as well. The count stays 1, and the int that was there no
    // longer reads.
    stream.Write("x", "text");
    EXPECT_EQ(1, stream.GetCount());
    EXPECT_FALSE(stream.Read("x", number));
    EXPECT_EQ("text", ReadNullableText(stream, "x"));
}

TEST(MemDataObject, NullTextIsWrittenAsEmptyText)
{
    CMemDataObject stream;
    EXPECT_TRUE(stream.Write("name", static_cast<const char*>(nullptr)));
    EXPECT_EQ("", ReadNullableText(stream, "name"));
}

TEST(MemDataObject, RemoveAndClear)
{
    CMemDataObject stream;
    stream.Write("a", true);
    stream.Write("b", 1.0);
    // Removing an absent name counts as success and leaves both items in place.
    EXPECT_TRUE(stream.Remove("absent"));
    EXPECT_EQ(2, stream.GetCount());
    EXPECT_TRUE(stream.Remove("a"));
    EXPECT_FALSE(stream.Exists("a"));
    stream.Clear();
    EXPECT_EQ(0, stream.GetCount());
}

TEST(MemDataObject, EmptyObjectWritesOnlyItsCount)
{
    CMemDataObject empty;
    CMemDataObject stream;
    ASSERT_TRUE(empty.Serialize(stream));
    EXPECT_EQ(1, stream.GetCount());
    int count = -1;
    EXPECT_TRUE(stream.Read("ItemsCount", count));
    EXPECT_EQ(0, count);

    CMemDataObject read;
    // The stale item shows that a count of 0 is a valid content that empties the target, not a
    // reason to leave it as it was.
    read.Write("stale", 1);
    EXPECT_TRUE(read.DeSerialize(stream));
    EXPECT_EQ(0, read.GetCount());
}

/// Hands the stream of a nested object to a function of the test.
class CInspector : public virtual IDeSerialize
{
public:
    explicit CInspector(std::function<void(const IReadDataStream&)> inspect) : m_Inspect(std::move(inspect)) {}
    bool DeSerialize(const IReadDataStream& stream) override
    {
        // The result is true whatever the function found, so a failed read inside it shows only in
        // the variables it was to set.
        m_Inspect(stream);
        return true;
    }

private:
    std::function<void(const IReadDataStream&)> m_Inspect;
};

/// A nested object with one int item "depth".
class CDepth : public virtual ISerialize
{
public:
    explicit CDepth(int depth) : m_Depth(depth) {}
    bool Serialize(IWriteDataStream& stream) const override { return stream.Write("depth", m_Depth); }

private:
    int m_Depth;
};

// The layout of a serialized memory object: a count, then per item its name and
// its data buffer; a nested object is again such a layout inside "value".
TEST(MemDataObject, SerializedLayoutNestsBothLevels)
{
    CMemDataObject outer;
    outer.Write("child", CDepth(2));

    CMemDataObject stream;
    ASSERT_TRUE(outer.Serialize(stream));
    // One child makes three items: "ItemsCount", "ItemName0" and "Item0".
    EXPECT_EQ(3, stream.GetCount());
    EXPECT_EQ("child", ReadNullableText(stream, "ItemName0"));

    // These start values differ from the expected 0, 1 and 2, so a callback that never ran, or a
    // read that failed in it, is caught by the checks below.
    int type = -2;
    int nestedCount = -1;
    std::string nestedName;
    int nestedType = -2;
    // Each inspector opens one level: "Item0" gives the data buffer of "child", its "value" gives
    // the nested layout, and the "Item0" in there gives the buffer of "depth".
    CInspector item([&](const IReadDataStream& buffer) {
        buffer.Read("type", type);
        CInspector nested([&](const IReadDataStream& items) {
            items.Read("ItemsCount", nestedCount);
            nestedName = ReadNullableText(items, "ItemName0");
            CInspector depth([&](const IReadDataStream& depthBuffer) { depthBuffer.Read("type", nestedType); });
            items.Read("Item0", depth);
        });
        buffer.Read("value", nested);
    });
    ASSERT_TRUE(stream.Read("Item0", item));
    // The buffer's "type" tells the kind of its value: 0 here for the nested object, 2 below for
    // the int.
    EXPECT_EQ(0, type);
    EXPECT_EQ(1, nestedCount);
    EXPECT_EQ("depth", nestedName);
    EXPECT_EQ(2, nestedType);

    // The same stream read back as an object hides the layout again: "depth" is found directly
    // under "child".
    CMemDataObject copy;
    ASSERT_TRUE(copy.DeSerialize(stream));
    int depth = 0;
    CInspector child([&](const IReadDataStream& items) { items.Read("depth", depth); });
    ASSERT_TRUE(copy.Read("child", child));
    EXPECT_EQ(2, depth);
}

using FloatVector = Core::TDynamicVector<float, Core::CStepGrowthStrategy, Core::TEqualOperatorCopier<float>>;

/// A state with a plain value, a nested object, a vector and a polymorphic
/// member, the way the system's classes write theirs.
class CTestState : public virtual ISerializable
{
public:
    // The state owns its shape, which is why DeSerialize also deletes the old one before it takes
    // another.
    ~CTestState() override { delete shape; }

    int version = 0;
    CMemDataObject options;
    FloatVector levels;
    ITestShape* shape = nullptr;

    bool Serialize(IWriteDataStream& stream) const override
    {
        bool written = stream.Write("version", version);
        // The call stands before "&& written", so an earlier failure does not short-circuit it:
        // every member is tried, and the result is false if one of them failed.
        written = stream.Write("options", options) && written;
        written = stream.Write("levels", TVectorSerializer<FloatVector>(levels, "level")) && written;
        written = stream.Write("shape", CTypeSerializer(shape)) && written;
        return written;
    }

    bool DeSerialize(const IReadDataStream& stream) override
    {
        bool read = stream.Read("version", version);
        read = stream.Read("options", options) && read;
        TDynamicVectorDeSerializer<FloatVector> levelsReader(levels, "level");
        read = stream.Read("levels", levelsReader) && read;
        TRuntimeDeSerializer<ITestShape> shapeReader;
        read = stream.Read("shape", shapeReader) && read;
        // The object the reader made passes to this state, which deletes it later. The former
        // shape goes even if reading the new one failed.
        delete shape;
        shape = shapeReader.GetObject();
        return read;
    }
};

TEST(MemDataObject, StateRoundTripsThroughMemoryAndItsSerializedForm)
{
    CTestState written;
    written.version = 3;
    written.options.Write("q", 0.7f);
    written.levels.Append(-6.f);
    written.levels.Append(2.f);
    written.shape = new CTestSquare(11);

    // The state is written to one object, that object is serialized into a second, and a third is
    // read from it. The new state reads from the third, so item kinds and nesting must survive
    // both steps.
    CMemDataObject memory;
    ASSERT_TRUE(written.Serialize(memory));
    CMemDataObject serialized;
    ASSERT_TRUE(memory.Serialize(serialized));
    CMemDataObject copy;
    ASSERT_TRUE(copy.DeSerialize(serialized));

    CTestState read;
    ASSERT_TRUE(read.DeSerialize(copy));
    EXPECT_EQ(3, read.version);
    float q = 0.f;
    EXPECT_TRUE(read.options.Read("q", q));
    EXPECT_EQ(0.7f, q);
    ASSERT_EQ(2, read.levels.GetCount());
    EXPECT_EQ(-6.f, read.levels[0]);
    EXPECT_EQ(2.f, read.levels[1]);
    // The shape is a new object, created through the factory registered for its type identifier,
    // not the pointer that was written.
    ASSERT_NE(nullptr, read.shape);
    EXPECT_EQ(11, read.shape->GetSide());
}

/// A serialized memory object with the entries `names` (one int item each,
/// valued by its index), claiming `count` items.
std::unique_ptr<CMemDataObject> SerializedEntries(int count, std::initializer_list<const char*> names)
{
    auto stream = std::make_unique<CMemDataObject>();
    stream->Write("ItemsCount", count);
    int index = 0;
    for (const char* name : names)
    {
        CDataBuffer buffer;
        // The index as value tells entries of the same name apart.
        buffer.SetValue(index);
        stream->Write(MakeIndexedItemName("ItemName", index), name);
        stream->Write(MakeIndexedItemName("Item", index), buffer);
        ++index;
    }
    return stream;
}

TEST(MemDataObject, UnreadableEntriesAreLeftOutAndDuplicatesKeepTheFirst)
{
    // Without "Item1" the name "b" has no data. The result is false, yet reading goes on and still
    // takes "c".
    auto stream = SerializedEntries(3, {"a", "b", "c"});
    stream->Remove("Item1");
    CMemDataObject read;
    EXPECT_FALSE(read.DeSerialize(*stream));
    EXPECT_EQ(2, read.GetCount());
    EXPECT_TRUE(read.Exists("a"));
    EXPECT_FALSE(read.Exists("b"));
    EXPECT_TRUE(read.Exists("c"));

    int value = -1;
    // The two entries hold 0 and 1, so reading 0 proves that the first one stayed. A duplicate is
    // not a failure.
    EXPECT_TRUE(read.DeSerialize(*SerializedEntries(2, {"same", "same"})));
    EXPECT_EQ(1, read.GetCount());
    EXPECT_TRUE(read.Read("same", value));
    EXPECT_EQ(0, value);

    // A negative count is read as no items and succeeds: entry "a" is ignored, and "same" from the
    // read before is gone.
    EXPECT_TRUE(read.DeSerialize(*SerializedEntries(-3, {"a"})));
    EXPECT_EQ(0, read.GetCount());
}

// A count no entries back is corrupt: reading stops where the entries end, the
// entries read stay, and the result is false.
TEST(MemDataObject, CountBeyondTheEntriesPresentFailsWithoutWalkingIt)
{
    CMemDataObject read;
    // Entries exist for indices 0 and 1 only, so reading has to give up at index 2 instead of
    // trying some two billion names.
    EXPECT_FALSE(read.DeSerialize(*SerializedEntries(INT_MAX, {"a", "b"})));
    EXPECT_EQ(2, read.GetCount());

    CMemDataObject withoutCount;
    // A stream without "ItemsCount" fails too, but the stale item is dropped all the same.
    read.Write("stale", 1);
    EXPECT_FALSE(read.DeSerialize(withoutCount));
    EXPECT_EQ(0, read.GetCount());
}

} // namespace
} // namespace Orvex::Serialization
