/*
 * Tests Base64 encoding and decoding through two helpers that take over the returned arrays and
 * turn them into strings. Known pairs fix the alphabet and the padding, and a sweep over lengths
 * adds the round trip. The last tests separate an empty result, a non-null array with count 0,
 * from a refused text, which gives null and leaves the count alone.
 */
#include "Orvex/Core/Utilities/Base64.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace Orvex::CoreUtilities;

namespace {

std::string Encode(const std::string& bytes)
{
    const std::unique_ptr<char[]> text(Base64Encode(bytes.data(), static_cast<unsigned>(bytes.size())));
    return text.get();
}

/// The decoded bytes, or nothing when decoding gave null.
std::unique_ptr<std::string> Decode(const char* text)
{
    // Preset to an impossible size, so a success that does not set the count cannot pass as an
    // empty result.
    int count = -1;
    const std::unique_ptr<unsigned char[]> bytes(Base64Decode(text, count));
    if (!bytes)
        return nullptr;
    // The explicit count keeps zero bytes in the data; building from the pointer alone would stop
    // at the first one.
    return std::make_unique<std::string>(reinterpret_cast<const char*>(bytes.get()), static_cast<size_t>(count));
}

} // namespace

TEST(Base64Tests, EncodesAndDecodesTheStandardGroups)
{
    struct Case
    {
        std::string bytes;
        const char* text;
    };
    const Case cases[] = {
        {"", ""},
        {"M", "TQ=="},
        {"Ma", "TWE="},
        {"Man", "TWFu"},
        {"Many", "TWFueQ=="},
        {std::string("\x00\xff\xfe\x80", 4), "AP/+gA=="},
        {"any carnal pleasure.", "YW55IGNhcm5hbCBwbGVhc3VyZS4="},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(Encode(c.bytes), c.text);
        const std::unique_ptr<std::string> decoded = Decode(c.text);
        ASSERT_NE(decoded, nullptr) << c.text;
        EXPECT_EQ(*decoded, c.bytes) << c.text;
    }
}

TEST(Base64Tests, EveryByteValueSurvivesARoundTrip)
{
    // From length 256 on, i * 37 runs through all 256 byte values, because 37 is odd.
    for (size_t length = 0; length <= 258; ++length)
    {
        std::string bytes(length, '\0');
        for (size_t i = 0; i < length; ++i)
            bytes[i] = static_cast<char>((i * 37 + length) & 0xFF);
        const std::string text = Encode(bytes);
        // Each started group of three bytes gives four characters: 4 bytes give (4 + 2) / 3 * 4 =
        // 8.
        EXPECT_EQ(text.size(), (length + 2) / 3 * 4);
        const std::unique_ptr<std::string> decoded = Decode(text.c_str());
        ASSERT_NE(decoded, nullptr) << length;
        EXPECT_EQ(*decoded, bytes) << length;
    }
}

TEST(Base64Tests, EmptyTextDecodesToAnEmptyArray)
{
    int count = -1;
    const std::unique_ptr<unsigned char[]> bytes(Base64Decode("", count));
    EXPECT_NE(bytes, nullptr);
    EXPECT_EQ(count, 0);
}

TEST(Base64Tests, MalformedTextGivesNullAndLeavesTheCount)
{
    const char* malformed[] = {
        "TWF", // length not a multiple of 4
        "TWFuT",
        "TW u",    // outside the alphabet
        "TWF\xc3", // bytes from 0x80 up
        "\xff\xff\xff\xff",
        "TW-u",
        "TQ==TWFu", // fill in a group before the last
        "=WFu",
        "T===",
        "TW=u", // a third "=" needs a fourth
        "====",
    };
    for (const char* text : malformed)
    {
        int count = 7;
        const std::unique_ptr<unsigned char[]> bytes(Base64Decode(text, count));
        EXPECT_EQ(bytes, nullptr) << text;
        EXPECT_EQ(count, 7) << text;
    }
    int count = 7;
    EXPECT_EQ(Base64Decode(nullptr, count), nullptr);
    EXPECT_EQ(count, 7);
}
