/*
 * Checks the decimal text of an int, including a trailing zero and INT_MIN, whose magnitude does
 * not fit in an int.
 */
#include "Orvex/Core/Utilities/ToString.h"

#include <gtest/gtest.h>

#include <climits>

using Orvex::CoreUtilities::ToString;

TEST(ToStringTests, IntGivesPlainDecimal)
{
    struct Case
    {
        int value;
        const char* text;
    };
    const Case cases[] = {{0, "0"}, {10, "10"}, {-7, "-7"}, {INT_MIN, "-2147483648"}, {1234567, "1234567"}};
    // Shared by all cases, so each conversion must replace the text left there.
    Orvex::Core::CCharString out("previous text");
    for (const Case& c : cases)
    {
        ToString<int>(c.value, out, true);
        EXPECT_STREQ(out.GetString(), c.text);
    }
}
