/*
 * Checks that two vectors joined by a mux read as one index range: indices below the first one's
 * count go to it, the rest go to the other with that count subtracted. The mux refers to its
 * sources and copies nothing, so changes made to them show through it without an update call.
 */
#include "Orvex/Core/CharString.h"
#include "Orvex/Core/Containers/ValueVectorMux.h"
#include "Orvex/Core/Containers/VectorMux.h"
#include "Orvex/Core/Dirty.h"
#include "Orvex/Core/Utilities/DynamicCollection.h"

#include <gtest/gtest.h>

using namespace Orvex::Containers;
using Orvex::Core::CCharString;
using Orvex::Core::CDirty;
using Orvex::Core::IDirty;

namespace {

using CFlags = Orvex::CoreUtilities::TDynamicCollection<CDirty, IDirty>;

} // namespace

TEST(VectorMuxTests, ElementsOfTheFirstComeFirstAndAreReachedInTheirOwnVector)
{
    CFlags first(3);
    CFlags second(2);
    TVectorMux<IDirty> mux(&first, &second);
    ASSERT_EQ(mux.GetCount(), 5);
    EXPECT_EQ(&mux.Get(2), &first.Get(2));
    // The first vector holds 3 flags, so index 3 maps to 3 - 3 = 0 in the second.
    EXPECT_EQ(&mux.Get(3), &second.Get(0));
    EXPECT_EQ(&static_cast<const TVectorMux<IDirty>&>(mux).Get(4), &second.Get(1));

    second.GetVector()[1].SetDirty();
    EXPECT_TRUE(mux.Get(4).IsDirty());
    mux.Get(4).ClearDirty();
    EXPECT_FALSE(second.Get(1).IsDirty()) << "the mux holds no flag of its own";

    // The count is asked anew: a source that grows shows at once.
    first.GetVector().SetSize(4, false);
    EXPECT_EQ(mux.GetCount(), 6);
    // With 4 flags in the first vector, index 4 is now element 0 of the second; before the growth
    // it was element 1.
    EXPECT_EQ(&mux.Get(4), &second.Get(0));
}

TEST(VectorMuxTests, SwapPutsTheSecondFirstForReadingAndWriting)
{
    CFlags first(1);
    CFlags second(2);
    TVectorMux<IDirty> mux(&first, &second);
    mux.Swap();
    EXPECT_EQ(mux.GetCount(), 3);
    EXPECT_EQ(&mux.Get(0), &second.Get(0));
    // The second vector's 2 flags now come first, so index 2 maps to 2 - 2 = 0 in the first.
    EXPECT_EQ(&static_cast<const TVectorMux<IDirty>&>(mux).Get(2), &first.Get(0));
}

TEST(ValueVectorMuxTests, ValuesOfTheFirstComeFirst)
{
    TValueVector<const char*, CCharString> left;
    TValueVector<const char*, CCharString> right;
    left.GetValues().SetSize(1, false);
    left.SetValue(0, "left");
    right.GetValues().SetSize(2, false);
    right.SetValue(0, "right 0");
    right.SetValue(1, "right 1");

    const TConstValueVectorMux<const char*> mux(&left, &right);
    ASSERT_EQ(mux.GetCount(), 3);
    EXPECT_STREQ(mux.GetValue(0), "left");
    EXPECT_STREQ(mux.GetValue(1), "right 0");
    EXPECT_STREQ(mux.GetValue(2), "right 1");

    const TConstValueVectorMux<const char*> empty(&left, &left);
    left.GetValues().SetSize(0, false);
    EXPECT_EQ(empty.GetCount(), 0);
}
