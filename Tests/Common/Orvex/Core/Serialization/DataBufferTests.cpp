/*
 * Puts values into a data buffer, passes them through memory streams as a "type" code and a
 * "value" block, and checks what the getters and comparisons then answer. Written captures what a
 * buffer writes and BufferItems builds the items by hand, so writing and reading can be tested
 * apart. The code held decides which getter answers: -1 is no value, 0 an object, 1 a bool, 2 an
 * int, 3 a float and 5 a text. Texts and filled byte blocks come back as arrays that the caller
 * must delete.
 */
#include "Orvex/Core/Runtime/ObjectsFactory.h"
#include "Orvex/Core/Serialization/DataBuffer.h"
#include "Orvex/Core/Serialization/MemDataObject.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace Orvex::Serialization {
namespace {

/// The "type" and the "value" block a buffer wrote into a memory stream.
struct SWrittenBuffer
{
    // Differs from -1, the code of an empty buffer, so a "type" that was never written shows up in
    // a test.
    int type = -2;
    std::vector<unsigned char> value;
};

SWrittenBuffer Written(const CDataBuffer& buffer)
{
    CMemDataObject stream;
    buffer.Serialize(stream);
    SWrittenBuffer written;
    stream.Read("type", written.type);
    void* bytes = nullptr;
    int length = 0;
    // A missing block and an empty one both leave the vector empty. A test that must tell them
    // apart has to ask the stream with Exists.
    if (stream.Read("value", bytes, length) && bytes != nullptr)
    {
        const auto* block = static_cast<unsigned char*>(bytes);
        written.value.assign(block, block + length);
        // The block is an array handed over to the caller. It is deleted as unsigned char, since
        // delete[] on a void* is not valid, and only after its bytes were copied.
        delete[] block;
    }
    return written;
}

/// A stream holding a buffer's items: "type" and a "value" block.
std::unique_ptr<CMemDataObject> BufferItems(int type, const std::vector<unsigned char>& value)
{
    auto stream = std::make_unique<CMemDataObject>();
    stream->Write("type", type);
    stream->Write("value", value.data(), static_cast<int>(value.size()));
    return stream;
}

TEST(DataBuffer, IsCreatedFromItsTypeIdentifier)
{
    EXPECT_STREQ("{E39EF26D-BED5-40a7-8E3F-F563B4FC5CCE}", CDataBuffer::TypeId);
    std::unique_ptr<CDataBuffer> buffer(
        static_cast<CDataBuffer*>(Runtime::CreateObject(CDataBuffer::TypeId, CDataBuffer::TypeId)));
    ASSERT_NE(nullptr, buffer);
    EXPECT_STREQ(CDataBuffer::TypeId, buffer->GetTypeId());
    EXPECT_EQ(-1, buffer->GetTypeCode());
    // Only the letter case of 40A7 differs from the registered identifier, and that is enough to
    // find nothing.
    EXPECT_EQ(nullptr, Runtime::CreateObject(CDataBuffer::TypeId, "{E39EF26D-BED5-40A7-8E3F-F563B4FC5CCE}"));
}

TEST(DataBuffer, NewBufferHoldsNothing)
{
    const CDataBuffer buffer;
    bool flag = false;
    int number = 0;
    float real = 0.f;
    double precise = 0.0;
    char* text = nullptr;
    void* bytes = nullptr;
    int length = 0;
    CMemDataObject object;
    EXPECT_FALSE(buffer.GetValue(flag));
    EXPECT_FALSE(buffer.GetValue(number));
    EXPECT_FALSE(buffer.GetValue(real));
    EXPECT_FALSE(buffer.GetValue(precise));
    EXPECT_FALSE(buffer.GetValue(text));
    EXPECT_FALSE(buffer.GetValue(bytes, length));
    EXPECT_FALSE(buffer.GetValue(object));

    // A buffer without a value still writes its code, so a reader can tell it from a missing item.
    const SWrittenBuffer written = Written(buffer);
    EXPECT_EQ(-1, written.type);
    EXPECT_TRUE(written.value.empty());
}

TEST(DataBuffer, NumbersTravelAsTheirLittleEndianBytes)
{
    CDataBuffer buffer;
    buffer.SetValue(1.5f);
    const SWrittenBuffer written = Written(buffer);
    EXPECT_EQ(3, written.type);
    // 1.5f is 0x3FC00000, so its lowest byte comes first and 0x3F last. The extra parentheses keep
    // the commas of the list from splitting the macro's arguments.
    EXPECT_EQ((std::vector<unsigned char>{0x00, 0x00, 0xC0, 0x3F}), written.value);

    CDataBuffer read;
    // The stream is a temporary that is gone after this statement, so the value read below has to
    // be the buffer's own copy.
    ASSERT_TRUE(read.DeSerialize(*BufferItems(written.type, written.value)));
    float value = 0.f;
    EXPECT_EQ(3, read.GetTypeCode());
    EXPECT_TRUE(read.GetValue(value));
    EXPECT_EQ(1.5f, value);

    buffer.SetValue(-2);
    EXPECT_EQ(2, Written(buffer).type);
    // -2 is 0xFFFFFFFE in two's complement, so 0xFE is written first.
    EXPECT_EQ((std::vector<unsigned char>{0xFE, 0xFF, 0xFF, 0xFF}), Written(buffer).value);
}

TEST(DataBuffer, GettersAnswerOnlyForTheKindHeld)
{
    CDataBuffer buffer;
    buffer.SetValue(7);
    float real = 0.f;
    int number = 0;
    EXPECT_FALSE(buffer.GetValue(real));
    // A refused read leaves the caller's variable as it was.
    EXPECT_EQ(0.f, real);
    EXPECT_TRUE(buffer.GetValue(number));
    EXPECT_EQ(7, number);
    EXPECT_TRUE(buffer.IsEqual(7));
    // The argument's type takes part in the comparison: a float 7 is not equal to a held int 7,
    // and no conversion is tried.
    EXPECT_FALSE(buffer.IsEqual(7.f));

    buffer.SetValue(2.5);
    double precise = 0.0;
    EXPECT_TRUE(buffer.GetValue(precise));
    EXPECT_EQ(2.5, precise);
    EXPECT_TRUE(buffer.IsEqual(2.5));

    buffer.SetValue(true);
    bool flag = false;
    EXPECT_TRUE(buffer.GetValue(flag));
    EXPECT_TRUE(flag);
    EXPECT_TRUE(buffer.IsEqual(true));
    EXPECT_FALSE(buffer.IsEqual(false));
}

// The empty text and the null text are two different values.
TEST(DataBuffer, EmptyAndNullTexts)
{
    CDataBuffer buffer;
    buffer.SetValue("");
    // The terminating zero counts towards the length, which is what sets the empty text (1) apart
    // from the null text (0).
    EXPECT_EQ(1, buffer.GetLength());
    char* text = nullptr;
    ASSERT_TRUE(buffer.GetValue(text));
    ASSERT_NE(nullptr, text);
    EXPECT_EQ('\0', text[0]);
    delete[] text;
    EXPECT_TRUE(buffer.IsEqual(""));
    EXPECT_FALSE(buffer.IsEqual(static_cast<const char*>(nullptr)));

    buffer.SetValue(static_cast<const char*>(nullptr));
    EXPECT_EQ(0, buffer.GetLength());
    char sentinel = 'x';
    // Starts at a non-null address to prove that the getter really stores null. It returns true,
    // because a null text is a value and not a missing one.
    text = &sentinel;
    ASSERT_TRUE(buffer.GetValue(text));
    EXPECT_EQ(nullptr, text);
    EXPECT_TRUE(buffer.IsEqual(static_cast<const char*>(nullptr)));
    EXPECT_FALSE(buffer.IsEqual(""));

    buffer.SetValue("bell");
    EXPECT_TRUE(buffer.IsEqual("bell"));
    EXPECT_FALSE(buffer.IsEqual("belly"));
}

TEST(DataBuffer, EmptyAndFilledByteBlocks)
{
    CDataBuffer buffer;
    const unsigned char some[] = {1, 2, 3};
    // With length 0 the pointer is not kept: the buffer then holds a null block of length 0.
    buffer.SetValue(some, 0);
    void* bytes = &buffer;
    int length = -1;
    ASSERT_TRUE(buffer.GetValue(bytes, length));
    EXPECT_EQ(nullptr, bytes);
    EXPECT_EQ(0, length);
    EXPECT_TRUE(buffer.IsEqual(static_cast<const void*>(nullptr), 0));
    // The comparison looks at the pointer too, so a non-null pointer with length 0 differs from
    // the held null block, although SetValue took these same arguments.
    EXPECT_FALSE(buffer.IsEqual(some, 0));

    buffer.SetValue(some, 3);
    EXPECT_TRUE(buffer.IsEqual(some, 3));
    EXPECT_FALSE(buffer.IsEqual(some, 2));
    ASSERT_TRUE(buffer.GetValue(bytes, length));
    ASSERT_EQ(3, length);
    EXPECT_EQ(3, static_cast<unsigned char*>(bytes)[2]);
    delete[] static_cast<unsigned char*>(bytes);
}

TEST(DataBuffer, ValueWithoutTypeIsReadForTheCurrentCode)
{
    CDataBuffer buffer;
    // Gives the buffer code 2, which DeSerialize falls back on when the stream has no "type".
    buffer.SetValue(1);
    CMemDataObject stream;
    const int four = 4;
    stream.Write("value", &four, 4);
    // False reports the missing "type", but the four bytes are still taken and read as an int
    // below.
    EXPECT_FALSE(buffer.DeSerialize(stream));
    int number = 0;
    EXPECT_EQ(2, buffer.GetTypeCode());
    EXPECT_TRUE(buffer.GetValue(number));
    EXPECT_EQ(4, number);
}

/// Writes one int item "gain".
class CGainState : public virtual ISerializable
{
public:
    int gain = 0;
    bool Serialize(IWriteDataStream& stream) const override { return stream.Write("gain", gain); }
    bool DeSerialize(const IReadDataStream& stream) override { return stream.Read("gain", gain); }
};

TEST(DataBuffer, ObjectValueSurvivesAWriteAndARead)
{
    CGainState written;
    written.gain = 12;
    CDataBuffer buffer;
    ASSERT_TRUE(buffer.SetValue(written));
    written.gain = 13; // the buffer copied the items at the time of the write

    CMemDataObject stream;
    ASSERT_TRUE(buffer.Serialize(stream));
    CDataBuffer copy;
    ASSERT_TRUE(copy.DeSerialize(stream));
    CGainState read;
    // The copy knows only that it holds an object. GetValue fills one that the caller supplies
    // from the stored items.
    EXPECT_EQ(0, copy.GetTypeCode());
    ASSERT_TRUE(copy.GetValue(read));
    EXPECT_EQ(12, read.gain);
}

// Values read from outside are checked before anything trusts them.
TEST(DataBuffer, RejectsHostileValues)
{
    CDataBuffer buffer;
    // A text block must end in a zero byte. This one does not, so it is refused and the buffer is
    // left with a null text: still code 5, with length 0.
    EXPECT_FALSE(buffer.DeSerialize(*BufferItems(5, {'a', 'b', 'c'})));
    char* text = nullptr;
    EXPECT_TRUE(buffer.GetValue(text));
    EXPECT_EQ(nullptr, text);
    EXPECT_EQ(0, buffer.GetLength());

    ASSERT_TRUE(buffer.DeSerialize(*BufferItems(5, {'a', 'b', 0})));
    ASSERT_TRUE(buffer.GetValue(text));
    EXPECT_STREQ("ab", text);
    delete[] text;

    // A byte other than 0 and 1 still gives a proper true.
    ASSERT_TRUE(buffer.DeSerialize(*BufferItems(1, {0x07})));
    bool flag = false;
    EXPECT_TRUE(buffer.GetValue(flag));
    EXPECT_TRUE(flag);

    // The block is stored without a check of its size against the code. The float getter makes
    // that check and refuses two bytes where it needs four.
    ASSERT_TRUE(buffer.DeSerialize(*BufferItems(3, {0x00, 0x00})));
    float real = 9.f;
    EXPECT_FALSE(buffer.GetValue(real));
    EXPECT_EQ(9.f, real);
}

// An object code whose object cannot be read leaves an empty value, which is
// written as "type" alone and reported.
TEST(DataBuffer, ObjectCodeWithoutObjectWritesTypeOnly)
{
    CDataBuffer buffer;
    EXPECT_FALSE(buffer.DeSerialize(*BufferItems(0, {1, 2})));
    EXPECT_EQ(0, buffer.GetTypeCode());
    CMemDataObject stream;
    // Exists is asked directly here because Written would show the same empty vector for an absent
    // block and an empty one.
    EXPECT_FALSE(buffer.Serialize(stream));
    EXPECT_TRUE(stream.Exists("type"));
    EXPECT_FALSE(stream.Exists("value"));
}

} // namespace
} // namespace Orvex::Serialization
