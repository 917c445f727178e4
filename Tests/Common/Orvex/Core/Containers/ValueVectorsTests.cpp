/*
 * Checks two value vectors: one turns C strings into stored string objects, the other stores only
 * pointers to objects that live elsewhere. Both are sized through their inner container before any
 * slot is filled.
 */
#include "Orvex/Core/CharString.h"
#include "Orvex/Core/Containers/PointersValueVector.h"
#include "Orvex/Core/Containers/ValueVector.h"

#include <gtest/gtest.h>

#include <string>

using namespace Orvex::Containers;
using Orvex::Core::CCharString;

TEST(ValueVectorTests, TextsAreKeptAsStrings)
{
    TValueVector<const char*, CCharString> texts;
    EXPECT_EQ(texts.GetCount(), 0);
    texts.GetValues().SetSize(2, false);
    std::string source = "Gain";
    texts.SetValue(0, source.c_str());
    texts.SetValue(1, nullptr);
    // Overwriting the source shows that slot 0 holds its own characters and not the pointer from
    // c_str.
    source = "changed";

    IConstValueVector<const char*>& view = texts;
    ASSERT_EQ(view.GetCount(), 2);
    EXPECT_STREQ(view.GetValue(0), "Gain");
    // A null text reads back as an empty string, not as null.
    EXPECT_STREQ(view.GetValue(1), "");
}

TEST(PointersValueVectorTests, EntriesDesignateObjectsTheOwnerKeeps)
{
    const CCharString first("first");
    const CCharString second("second");
    {
        TPointersValueVector<CCharString> values;
        values.GetPointers().SetSize(2, false);
        values.SetValue(0, second);
        values.GetPointers()[1] = &first;
        ASSERT_EQ(values.GetCount(), 2);
        EXPECT_EQ(&values.GetValue(0), &second);
        EXPECT_EQ(&values.GetValue(1), &first);
    }
    // The objects outlive the vector untouched.
    EXPECT_STREQ(first.GetString(), "first");
}
