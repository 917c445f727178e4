#include "Orvex/SkinEngine/Model/DeclaredPropagation.h"

#include <algorithm>
#include <unordered_map>
#include <utility>

namespace Orvex::SkinEngine {

CDeclaredPropagation::Declaration CDeclaredPropagation::AddLink(const std::vector<std::string>& from,
                                                                const DataModel::IDisconnectAndPause* link,
                                                                const std::vector<std::string>& to, bool bothWays,
                                                                DataModel::IPropagationOrder* waiting)
{
    m_Declarations.push_back(SDeclaration{from, link, to, bothWays, waiting, false, {}});
    return m_Declarations.size() - 1;
}

CDeclaredPropagation::Declaration CDeclaredPropagation::AddFormula(const std::vector<std::string>& names,
                                                                   const std::string& id,
                                                                   DataModel::IPropagationOrder& formula)
{
    m_Declarations.push_back(SDeclaration{names, nullptr, {id}, false, &formula, false, {}});
    return m_Declarations.size() - 1;
}

void CDeclaredPropagation::AddOrderSensitive(Declaration declaration, const std::vector<std::string>& settings)
{
    SDeclaration& declared = m_Declarations[declaration];
    declared.orderSensitive = true;
    declared.settings.insert(declared.settings.end(), settings.begin(), settings.end());
}

DataModel::SPropagationReach CDeclaredPropagation::Order(const Runtime::IDynamicObjectsDictionary& objects,
                                                         int mostSteps, std::vector<int>& ranks) const
{
    DataModel::CPropagationGraph graph;
    const auto join = [&](const std::vector<std::string>& ids, auto&& add) {
        for (const std::string& id : ids)
        {
            if (const Runtime::IDynamicObject* object = objects.Get(id.c_str()))
                add(object);
        }
    };
    // The node each declaration stands for, null when its object is missing.
    std::vector<const void*> nodes;
    nodes.reserve(m_Declarations.size());
    // By object, the node that reads it declared last: an object tells its
    // readers in the order they were joined, which must stay the order
    // declared.
    std::unordered_map<const void*, const void*> lastReaders;
    const auto read = [&](const void* source, const void* reader) {
        const void*& last = lastReaders[source];
        if (last != nullptr && last != reader)
            graph.AddOrdering(last, reader);
        last = reader;
    };
    for (const SDeclaration& declared : m_Declarations)
    {
        if (declared.link == nullptr)
        {
            const Runtime::IDynamicObject* formula = objects.Get(declared.to.front().c_str());
            nodes.push_back(formula);
            if (formula == nullptr)
                continue;
            join(declared.from, [&](const void* source) {
                graph.AddPath(source, formula, true);
                read(source, formula);
            });
            graph.AddWaiting(formula, true);
            continue;
        }
        nodes.push_back(declared.link);
        join(declared.from, [&](const void* source) {
            graph.AddPath(source, declared.link, true);
            read(source, declared.link);
        });
        graph.AddObject(declared.link);
        // A multiple link can wait for a change, but forwards a capture at
        // once: a gesture nests through it.
        if (declared.waiting != nullptr)
            graph.AddWaiting(declared.link, false);
        if (declared.orderSensitive)
            graph.AddOrderSensitive(declared.link);
        // A change of a link's own parameter makes it write at once.
        join(declared.settings, [&](const void* setting) { graph.AddPath(setting, declared.link, false); });
        join(declared.to, [&](const void* target) { graph.AddPath(declared.link, target, false); });
        if (!declared.bothWays)
            continue;
        join(declared.to, [&](const void* target) {
            graph.AddPath(target, declared.link, true);
            read(target, declared.link);
        });
        join(declared.from, [&](const void* source) { graph.AddPath(declared.link, source, false); });
    }
    const std::unordered_map<const void*, DataModel::SPropagationOrder> order = graph.Order();
    ranks.assign(m_Declarations.size(), Unordered);
    for (std::size_t index = 0; index < m_Declarations.size(); ++index)
    {
        if (nodes[index] == nullptr)
            continue;
        const DataModel::SPropagationOrder& placed = order.at(nodes[index]);
        ranks[index] = placed.rank;
        if (m_Declarations[index].waiting != nullptr)
            m_Declarations[index].waiting->SetPropagationOrder(placed);
    }
    return graph.Measure(mostSteps);
}

std::vector<const DataModel::IDisconnectAndPause*> CDeclaredPropagation::LinksInOrder(
    const std::vector<int>& ranks) const
{
    std::vector<std::pair<int, const DataModel::IDisconnectAndPause*>> ranked;
    for (std::size_t index = 0; index < m_Declarations.size(); ++index)
    {
        if (m_Declarations[index].link != nullptr)
            ranked.emplace_back(ranks[index], m_Declarations[index].link);
    }
    std::stable_sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<const DataModel::IDisconnectAndPause*> links;
    links.reserve(ranked.size());
    for (const auto& [rank, link] : ranked)
        links.push_back(link);
    return links;
}

} // namespace Orvex::SkinEngine
