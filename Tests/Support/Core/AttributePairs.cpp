/*
 * Copies named attributes into a sorted map that tests can compare whole, failing the running test
 * when names and values differ in number.
 */
#include "Support/Core/AttributePairs.h"

#include <gtest/gtest.h>

#include <memory>

namespace Orvex::Containers::Testing {

std::map<std::string, std::string> Pairs(const IConstNamedAttributes& attributes)
{
    const std::unique_ptr<IConstValueIterator<const char*>> names(attributes.CreateNamesIterator());
    const std::unique_ptr<IConstValueIterator<const char*>> values(attributes.CreateValuesIterator());
    std::map<std::string, std::string> pairs;
    for (names->Begin(), values->Begin(); !names->IsEnd(); names->Next(), values->Next())
    {
        EXPECT_FALSE(values->IsEnd());
        // A repeated name keeps its last value.
        pairs[names->GetValue()] = values->GetValue();
    }
    // Values left over here have no name.
    EXPECT_TRUE(values->IsEnd());
    return pairs;
}

} // namespace Orvex::Containers::Testing
