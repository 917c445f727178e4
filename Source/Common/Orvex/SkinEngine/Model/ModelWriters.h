#pragma once

#include "Orvex/Core/Runtime/DynamicObjectsDictionary.h"
#include "Orvex/SkinEngine/Model/DeclaredPropagation.h"

#include <unordered_map>
#include <vector>

namespace Orvex::SkinEngine {

/// Who writes each object of a model and of its collection items, the
/// declarations of all of them taken together and looked up as the objects
/// stand now. Each model's own join (`CDeclaredPropagation`) sees only its
/// own declarations: not an item's link and the model's link writing one
/// item together, nor the items a count built since it was joined. A
/// restore asks this of them.
/// Thread: the model's. Real-time safe: no.
/// Ownership: objects and links are only named, never touched.
class CModelWriters
{
public:
    /// Adds the ways `declared` passes changes on, through `objects`.
    void Add(const CDeclaredPropagation& declared, const Runtime::IDynamicObjectsDictionary& objects);

    /// Whether several links write `object`.
    bool IsWrittenBySeveral(const void* object) const;

    /// Whether one link writes `object`, and writes what it hears as it
    /// hears it: resuming it brings the object in line with what it reads,
    /// whichever values came before.
    bool FollowsOneLink(const void* object) const;

    /// By each of `objects`, whether an object that several links write
    /// reaches it.
    std::vector<bool> ReachedFromSeveral(const std::vector<const void*>& objects) const;

private:
    struct SWriters
    {
        int count = 0;
        /// Whether one of them judges the order of what it hears.
        bool judging = false;
    };

    std::unordered_map<const void*, SWriters> m_Writers;
    /// By object or node, what it passes a change on to.
    std::unordered_map<const void*, std::vector<const void*>> m_Next;
};

} // namespace Orvex::SkinEngine
