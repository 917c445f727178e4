/*
 * Copies a dictionary's identifiers into a sorted vector, so tests can compare its contents
 * without depending on the order of the walk.
 */
#pragma once

#include "Orvex/SkinEngine/Model/DynamicObjectsDictionary.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace Orvex::SkinEngine::Testing {

/// The identifiers of a dictionary, sorted.
inline std::vector<std::string> Ids(const CDynamicObjectsDictionary& dictionary)
{
    std::vector<std::string> ids;
    std::unique_ptr<Containers::IConstValueIterator<const char*>> walk(dictionary.NewIdsIterator());
    // A new iterator stands past the end, so Begin has to come first.
    for (walk->Begin(); !walk->IsEnd(); walk->Next())
        ids.emplace_back(walk->GetValue());
    std::sort(ids.begin(), ids.end());
    return ids;
}

} // namespace Orvex::SkinEngine::Testing
