/*
 * Pins how the two value holders compare, copy and store: a float holder takes a NaN on either
 * side as equal, and a string holder owns its text and turns null into an empty string.
 */
#include "Orvex/DataModel/Objects/ParamFloatValueHolder.h"
#include "Orvex/DataModel/Objects/StringValueHolder.h"

#include <gtest/gtest.h>

#include <limits>

using namespace Orvex::DataModel::Objects;

TEST(ValueHolderTests, AFloatHolderNeverCountsANaNAsAChange)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Plain == would call both NaN pairs different, so the holder needs a rule of its own for
    // them; 0.0f and -0.0f are equal under == already.
    const struct
    {
        float held, compared;
        bool equal;
    } cases[] = {
        {1.0f, 1.0f, true}, {1.0f, 2.0f, false}, {0.0f, -0.0f, true}, {1.0f, nan, true}, {nan, 1.0f, true},
    };
    for (const auto& c : cases)
    {
        CParamFloatValueHolder holder;
        holder.Set(c.held);
        EXPECT_EQ(holder.Equals(c.compared), c.equal) << c.held << " and " << c.compared;
        const CParamFloatValueHolder copy(holder);
        EXPECT_EQ(copy.Equals(c.compared), c.equal) << "a copy holds the same";
    }
    EXPECT_EQ(CParamFloatValueHolder().Get(), 0.0f);
}

TEST(ValueHolderTests, AStringHolderKeepsACopyAndHoldsNullAsEmpty)
{
    CStringValueHolder holder;
    EXPECT_STREQ(holder.Get(), "");
    EXPECT_TRUE(holder.Equals(nullptr));

    char text[] = "gain";
    holder.Set(text);
    // Turns the caller's buffer into "rain", which would show through if Set had kept the pointer
    // instead of the characters.
    text[0] = 'r';
    EXPECT_STREQ(holder.Get(), "gain");
    EXPECT_TRUE(holder.Equals("gain"));
    EXPECT_FALSE(holder.Equals("rain"));

    const CStringValueHolder copy(holder);
    EXPECT_STREQ(copy.Get(), "gain");
    EXPECT_NE(copy.Get(), holder.Get());

    holder.Set(nullptr);
    ASSERT_NE(holder.Get(), nullptr);
    EXPECT_STREQ(holder.Get(), "");
    EXPECT_TRUE(holder.Equals(""));
}
