/*
 * Gathers how changes travel between objects into a directed graph, and counts the links that
 * write each object. Add accumulates over calls, so every set of declarations has to be added
 * before the queries give a full answer.
 */
#include "Orvex/SkinEngine/Model/ModelWriters.h"

#include <unordered_set>

namespace Orvex::SkinEngine {

void CModelWriters::Add(const CDeclaredPropagation& declared, const Runtime::IDynamicObjectsDictionary& objects)
{
    // A path becomes two edges, source to node and node to target; only the target counts as
    // written.
    declared.ForEachPath(
        objects, [this](const void* source, const void* node) { m_Next[source].push_back(node); },
        [this](const void* node, const void* target, bool judgesOrder) {
            m_Next[node].push_back(target);
            SWriters& writers = m_Writers[target];
            ++writers.count;
            writers.judging = writers.judging || judgesOrder;
        });
}

bool CModelWriters::IsWrittenBySeveral(const void* object) const
{
    const auto found = m_Writers.find(object);
    return found != m_Writers.end() && found->second.count > 1;
}

bool CModelWriters::FollowsOneLink(const void* object) const
{
    const auto found = m_Writers.find(object);
    return found != m_Writers.end() && found->second.count == 1 && !found->second.judging;
}

std::vector<bool> CModelWriters::ReachedFromSeveral(const std::vector<const void*>& objects) const
{
    std::vector<const void*> next;
    for (const auto& [object, writers] : m_Writers)
    {
        if (writers.count > 1)
            next.push_back(object);
    }
    // Filled through edges only, so an object with several writers is not marked itself unless
    // some path, perhaps a cycle, leads to it.
    std::unordered_set<const void*> reached;
    while (!next.empty())
    {
        const void* from = next.back();
        next.pop_back();
        const auto found = m_Next.find(from);
        if (found == m_Next.end())
            continue;
        for (const void* to : found->second)
        {
            // Queuing only on first insertion makes the walk end on cycles.
            if (reached.insert(to).second)
                next.push_back(to);
        }
    }
    std::vector<bool> byObject(objects.size(), false);
    for (std::size_t index = 0; index < objects.size(); ++index)
        byObject[index] = reached.count(objects[index]) != 0;
    return byObject;
}

} // namespace Orvex::SkinEngine
