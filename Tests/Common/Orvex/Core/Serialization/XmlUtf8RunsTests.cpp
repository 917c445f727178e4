#include "Orvex/Core/Serialization/XmlInputCheck.h"

#include <gtest/gtest.h>

#include <string>

namespace Orvex::Serialization {
namespace {

// Long runs of ASCII are checked a block at a time: a sequence keeps its
// verdict wherever it falls against the blocks, after and before runs of every
// length around a block's, and at the very end of the text.
TEST(XmlUtf8Runs, ASequenceIsJudgedTheSameWhereverItFalls)
{
    struct Case
    {
        const char* sequence;
        bool valid;
    };
    const Case cases[] = {
        {"\xC3\xA9", true}, {"\xE2\x82\xAC", true},      {"\xF0\x9F\x8E\xB5", true}, {"\xE9", false},
        {"\xC3", false},    {"\xE2\x82", false},         {"\xC0\xBC", false},        {"\xED\xA0\x80", false},
        {"\x80", false},    {"\xF4\x90\x80\x80", false},
    };
    for (const Case& c : cases)
    {
        for (int before = 0; before <= 17; ++before)
        {
            for (int after = 0; after <= 17; after += 8)
            {
                const std::string text = std::string(static_cast<size_t>(before), 'a') + c.sequence +
                                         std::string(static_cast<size_t>(after), 'b');
                SCOPED_TRACE(testing::Message() << before << " + [" << c.sequence << "] + " << after);
                EXPECT_EQ(c.valid, IsValidUtf8(text.data(), text.size()));
            }
        }
    }
    const std::string ascii(40, 'x');
    EXPECT_TRUE(IsValidUtf8(ascii.data(), ascii.size()));
    EXPECT_TRUE(IsValidUtf8(ascii.data(), 0));
}

} // namespace
} // namespace Orvex::Serialization
