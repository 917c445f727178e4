/*
 * Exercises the string class through its text and through the vector that holds its characters,
 * whose count includes the terminator. Many cases look at the block itself: when it is absent,
 * kept, shrunk or handed over. Others pass out-of-range positions, null texts, sources lying
 * inside the string's own block and lengths beyond the limit. The last test covers the hash and
 * equality functors, which must agree on what an empty text is.
 */
#include "Orvex/Core/CharString.h"
#include "Orvex/Core/Utilities/CharStringHash.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <string>

namespace Orvex::Core {
namespace {

TEST(CharString, EmptyFormsReadAsTheSharedEmptyText)
{
    CCharString fromNull(nullptr);
    CCharString fromEmpty("");
    CCharString cleared("xyz");
    cleared.Clear(false);

    for (const CCharString* s : {&fromNull, &fromEmpty, &cleared})
    {
        EXPECT_STREQ("", s->GetString());
        EXPECT_EQ(0, s->GetLength());
        EXPECT_TRUE(*s == "");
        EXPECT_TRUE(*s == static_cast<const char*>(nullptr));
        // This compares addresses, not characters: strings without text of their own point to the
        // same terminator.
        EXPECT_EQ(s->GetString(), fromNull.GetString()) << "one shared static text";
    }
    // A string built from null owns no block, although GetString still returns a readable text.
    EXPECT_EQ(nullptr, fromNull.GetVector().GetData());
    EXPECT_EQ(4, cleared.GetVector().GetCapacity()) << "a clear without shrink keeps the block";

    // Even an empty string duplicates into a new[] block, which the caller must free with
    // delete[].
    char* duplicate = cleared.Duplicate();
    EXPECT_STREQ("", duplicate);
    delete[] duplicate;
}

TEST(CharString, AppendingOneCharacterAtATimeGrowsGeometrically)
{
    CCharString text;
    std::vector<int> capacities;
    int last = 0;
    for (int i = 0; i < 70; ++i)
    {
        text.Append("a");
        if (text.GetVector().GetCapacity() != last)
            capacities.push_back(last = text.GetVector().GetCapacity());
    }
    // The steps fit growth by half, rounded up to a multiple of four: 12 becomes 18, then 20. The
    // final 70 characters and terminator need 71 elements, which fit in 72.
    EXPECT_EQ((std::vector<int>{4, 8, 12, 20, 32, 48, 72}), capacities);
    EXPECT_EQ(70, text.GetLength());
}

TEST(CharString, TruncateShrinksOnlyBelowTwoThirds)
{
    const std::string thirty(30, 'q');
    CCharString text(thirty.c_str());
    EXPECT_EQ(31, text.GetVector().GetCount());
    EXPECT_EQ(32, text.GetVector().GetCapacity());

    CCharString keep(text), shrink(text), noShrink(text);
    // Keeping 20 characters needs 21 elements, and two thirds of 32 is 21 in whole numbers, so the
    // block stays. Keeping 19 needs 20, which is below that, and the block shrinks.
    keep.Truncate(20, true);
    EXPECT_EQ(32, keep.GetVector().GetCapacity());
    shrink.Truncate(19, true);
    EXPECT_EQ(20, shrink.GetVector().GetCapacity());
    EXPECT_EQ(19, shrink.GetLength());
    noShrink.Truncate(19, false);
    EXPECT_EQ(32, noShrink.GetVector().GetCapacity());

    CCharString negative("abc");
    // A negative length counts as zero.
    negative.Truncate(-5);
    EXPECT_STREQ("", negative.GetString());
}

TEST(CharString, AccessDuplicateDetachAttach)
{
    CCharString text("xyz");
    EXPECT_EQ('z', *text.GetPointerAt(2));
    // The position equal to the length is valid and addresses the terminator; one further gives
    // null.
    EXPECT_EQ('\0', *text.GetPointerAt(3));
    EXPECT_EQ(nullptr, text.GetPointerAt(4));
    EXPECT_EQ(nullptr, text.GetPointerAt(-1));
    EXPECT_STREQ("", CCharString().GetPointerAt(0));

    // Detach hands the block to the caller and leaves the string without one. Attach takes it
    // back, so the test must not delete it.
    char* block = text.Detach();
    EXPECT_STREQ("xyz", block);
    EXPECT_EQ(0, text.GetVector().GetCapacity());
    text.Attach(block);
    EXPECT_EQ(4, text.GetVector().GetCount());
    EXPECT_EQ(4, text.GetVector().GetCapacity());

    // The flag makes the string take over the duplicate, which nothing else here frees.
    CCharString adopted(text.Duplicate(), true);
    EXPECT_TRUE(adopted == text);
    text.Attach(nullptr);
    EXPECT_EQ(nullptr, text.GetVector().GetData());
}

TEST(CharString, AssignmentsAndSubStrings)
{
    const CCharString source("xyz");
    CCharString out;

    out.AssignLeft(source, 100);
    EXPECT_STREQ("xyz", out.GetString());
    // Taking no characters drops the block instead of storing a lone terminator.
    out.AssignLeft(source, 0);
    EXPECT_EQ(nullptr, out.GetVector().GetData());

    struct Case
    {
        int first;
        int last;
        const char* expected;
    };
    // Both ends are inclusive, so 0..0 is one character. A first index of -2 is raised to 0 and a
    // last index of 100 is cut to the end, while a reversed range gives an empty text.
    const Case cases[] = {
        {1, 100, "yz"}, {3, 5, ""}, {0, 0, "x"}, {2, 1, ""}, {-2, 1, "xy"},
    };
    for (const Case& c : cases)
    {
        source.GetSubString(c.first, c.last, out);
        EXPECT_STREQ(c.expected, out.GetString()) << c.first << ".." << c.last;
    }

    out = "abc";
    out = out; // self-assignment keeps the text
    EXPECT_STREQ("abc", out.GetString());
    out = static_cast<const char*>(nullptr);
    EXPECT_EQ(nullptr, out.GetVector().GetData());
}

TEST(CharString, OperationsFromItsOwnBlockCopyTheSourceFirst)
{
    CCharString text("abcd");
    // The source lies in the block that the append may have to replace, so it must be copied
    // before that block is changed or freed.
    text.Append(text.GetString());
    EXPECT_STREQ("abcdabcd", text.GetString());
    // Offset 4 is the second "abcd"; inserting it at the front also shifts the characters being
    // read.
    text.Insert(text.GetString() + 4, 0);
    EXPECT_STREQ("abcdabcdabcd", text.GetString());
    text.Assign(text.GetString() + 8);
    EXPECT_STREQ("abcd", text.GetString());
    text.AssignSubString(text, 1, 2);
    EXPECT_STREQ("bc", text.GetString());
    // The five arguments point into the block that receives the output, so formatting in place
    // would overwrite them while they are still being read.
    text.Format("%s-%s-%s-%s-%s", text.GetString(), text.GetString(), text.GetString(), text.GetString(),
                text.GetString());
    EXPECT_STREQ("bc-bc-bc-bc-bc", text.GetString());
}

TEST(CharString, AppendInsertAndAppendChars)
{
    CCharString text("xyz");
    text.Insert("QR", 3);
    EXPECT_STREQ("xyzQR", text.GetString());
    // The length is now 5, so position 6 lies past the end and the insert is ignored, as are a
    // null text and position -1.
    text.Insert("QR", 6);
    text.Insert(nullptr, 0);
    text.Insert("-", -1);
    EXPECT_STREQ("xyzQR", text.GetString());
    text.Insert(">", 0);
    EXPECT_STREQ(">xyzQR", text.GetString());

    CCharString bytes;
    // The count is explicit, so the zero byte is stored as content. The length therefore comes
    // from the element count and not from a search for the terminator.
    bytes.AppendChars("a\0b", 3);
    EXPECT_EQ(3, bytes.GetLength());
    EXPECT_EQ('b', *bytes.GetPointerAt(2));
    bytes.Append(nullptr);
    bytes.AppendString(CCharString("!"));
    EXPECT_EQ(4, bytes.GetLength());
}

TEST(CharString, FormatGrowsTheBlockInsteadOfOverrunningIt)
{
    CCharString reserved;
    reserved.Reserve(50);
    EXPECT_STREQ("", reserved.GetString());
    reserved.Format("dsp.input%d", 12);
    EXPECT_STREQ("dsp.input12", reserved.GetString());

    CCharString unreserved;
    const std::string long_text(1000, 'w');
    unreserved.Format("<%s>", long_text.c_str());
    // The 1000 letters and two brackets make 1002 characters, so the closing bracket sits at index
    // 1001.
    EXPECT_EQ(1002, unreserved.GetLength());
    EXPECT_EQ('>', *unreserved.GetPointerAt(1001));

    CCharString kept("keep me");
    kept.Reserve(0, true);
    EXPECT_STREQ("keep me", kept.GetString()) << "a small reservation never loses the text";
}

TEST(CharString, Searching)
{
    const CCharString xyz("xyz");
    // The terminator can be searched for and is found at the index equal to the length.
    EXPECT_EQ(3, xyz.FindChar('\0', 0));
    EXPECT_EQ(-1, xyz.FindChar('x', 4));
    EXPECT_EQ(0, xyz.FindChar('x', -3));
    EXPECT_EQ(1, xyz.Find("", 1));
    EXPECT_EQ(-1, xyz.Find("x", 3));
    EXPECT_EQ(1, xyz.Find("yz"));
    EXPECT_EQ(0, xyz.Find("x", -1));

    const CCharString xyzx("xyzx");
    // A negative start means the end of the text here, unlike in FindChar, where it means the
    // beginning. Starting at 2 hides the last 'x', and 99 is cut back to the terminator at 4.
    EXPECT_EQ(3, xyzx.ReverseFindChar('x', -1));
    EXPECT_EQ(0, xyzx.ReverseFindChar('x', 2));
    EXPECT_EQ(4, xyzx.ReverseFindChar('\0', 99));
    EXPECT_EQ(-1, xyzx.ReverseFindChar('q'));

    // Matches do not overlap: they lie at 0 and 2, and the fifth letter is left over.
    EXPECT_EQ(2, CCharString("aaaaa").CountOccurrences("aa"));
    EXPECT_EQ(0, xyz.CountOccurrences(""));
    EXPECT_EQ(0, xyz.CountOccurrences(nullptr));
}

TEST(CharString, Replace)
{
    struct Case
    {
        const char* text;
        const char* pattern;
        const char* replacement;
        int count;
        const char* result;
    };
    // An empty pattern matches nothing, and a null replacement deletes the match.
    const Case cases[] = {
        {"aaaa", "aa", "b", 2, "bb"}, {"xyz", "q", "r", 0, "xyz"},    {"a.b.c", ".", "::", 2, "a::b::c"},
        {"xyz", "", "r", 0, "xyz"},   {"xyz", "y", nullptr, 1, "xz"}, {"", "a", "b", 0, ""},
    };
    for (const Case& c : cases)
    {
        CCharString text(c.text);
        EXPECT_EQ(c.count, text.Replace(c.pattern, c.replacement)) << c.text;
        EXPECT_STREQ(c.result, text.GetString()) << c.text;
    }

    CCharString whole("xyz");
    EXPECT_EQ(1, whole.Replace("xyz", ""));
    // Replacing the whole text with nothing also gives up the block.
    EXPECT_EQ(nullptr, whole.GetVector().GetData());
}

TEST(CharString, GrowingPastMaxLengthIsRefusedBeforeAnythingIsReadOrAllocated)
{
    // "abc" grown one character past MaxLength, and by INT_MAX: an append that
    // went ahead would allocate hundreds of megabytes and read far past the
    // three bytes given, and lengths added as ints would overflow.
    struct Case
    {
        int appended;
        int reserved;
    };
    // The three characters present plus MaxLength - 2 make MaxLength + 1, the smallest length that
    // must be refused.
    const Case cases[] = {{CCharString::MaxLength - 2, CCharString::MaxLength + 1}, {INT_MAX, INT_MAX}};
    const char chars[] = "xyz";
    for (const Case& c : cases)
    {
        CCharString text("abc");
        const int capacity = text.GetVector().GetCapacity();
        EXPECT_FALSE(text.AppendChars(chars, c.appended)) << c.appended;
        text.Reserve(c.reserved);
        EXPECT_STREQ("abc", text.GetString()) << c.appended;
        EXPECT_EQ(capacity, text.GetVector().GetCapacity()) << c.reserved;
    }
}

TEST(CharString, ReplacingPastMaxLengthChangesNothing)
{
    // Each match replaced by a mebibyte: 1024 matches give a GiB, 4096 give
    // more than the int product of the lengths holds.
    const std::string replacement(std::size_t{1} << 20, 'b');
    // 4096 times 2^20 is 2^32, which becomes 0 when cut to 32 bits and would then seem to fit.
    for (const std::size_t matchCount : {std::size_t{1024}, std::size_t{4096}})
    {
        const std::string matches(matchCount, 'a');
        CCharString text(matches.c_str());
        // A refused replacement reports 0, the same as when there is no match.
        EXPECT_EQ(0, text.Replace("a", replacement.c_str())) << matchCount;
        EXPECT_STREQ(matches.c_str(), text.GetString()) << matchCount;
    }
}

TEST(CharString, ConversionAndComparison)
{
    double value = 0;
    // Only the leading number is read and the unit after it is ignored; a text with no leading
    // number fails.
    EXPECT_TRUE(CCharString("2.5px").ToDouble(&value));
    EXPECT_DOUBLE_EQ(2.5, value);
    EXPECT_FALSE(CCharString("px").ToDouble(&value));

    CCharString mixed("MiXeD");
    mixed.MakeLower();
    EXPECT_STREQ("mixed", mixed.GetString());

    EXPECT_TRUE(CCharString("a") < CCharString("b"));
    EXPECT_TRUE(CCharString("a") != CCharString("b"));
    EXPECT_TRUE(CCharString("a") == CCharString("a"));
}

// The hash starts at 0 and takes each byte as hash * 5 + byte, so order matters: "ba" would give 5
// * 98 + 97 = 587.
TEST(CharStringHash, MultipliesByFiveOverSignedBytes)
{
    using CoreUtilities::CCharStringHash;
    // 'a' = 97, 'b' = 98: 5 * 97 + 98 = 583.
    EXPECT_EQ(583u, CCharStringHash()(CCharString("ab")));
    EXPECT_EQ(0u, CCharStringHash()(CCharString()));
    // 0xFF is -1 as a signed byte: 5 * 97 - 1 = 484.
    EXPECT_EQ(484u, CCharStringHash()("a\xFF"));
    EXPECT_TRUE(CoreUtilities::CCharStringEquals()(CCharString("k"), CCharString("k")));
    // Null and the empty text count as the same key.
    EXPECT_TRUE(CoreUtilities::CCharEquals()(nullptr, ""));
}

} // namespace
} // namespace Orvex::Core
