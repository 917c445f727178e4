#include "Orvex/SkinEngine/Model/DeclaredPropagation.h"

#include <unordered_map>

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
                                                         int mostSteps)
{
    DataModel::CPropagationGraph graph;
    const auto join = [&](const std::vector<std::string>& ids, auto&& add) {
        for (const std::string& id : ids)
        {
            if (const Runtime::IDynamicObject* object = objects.Get(id.c_str()))
                add(object);
        }
    };
    // By object, the node that reads it declared last: an object tells its
    // readers in the order they were joined, which waiting objects keep.
    std::unordered_map<const void*, const void*> lastReaders;
    const auto read = [&](const void* source, const void* reader) {
        const void*& last = lastReaders[source];
        if (last != nullptr && last != reader)
            graph.AddOrdering(last, reader);
        last = reader;
    };
    std::unordered_map<const void*, int> writers;
    const auto write = [&](const void* link, const void* target) {
        graph.AddPath(link, target, false);
        ++writers[target];
    };
    // The object each declaration places, null for those that place none.
    std::vector<const void*> placed;
    placed.reserve(m_Declarations.size());
    for (const SDeclaration& declared : m_Declarations)
    {
        if (declared.link == nullptr)
        {
            const Runtime::IDynamicObject* formula = objects.Get(declared.to.front().c_str());
            placed.push_back(formula);
            if (formula == nullptr)
                continue;
            join(declared.from, [&](const void* source) {
                graph.AddPath(source, formula, true);
                read(source, formula);
            });
            graph.AddWaiting(formula, true);
            continue;
        }
        placed.push_back(declared.waiting != nullptr ? declared.link : nullptr);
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
        join(declared.to, [&](const void* target) { write(declared.link, target); });
        if (!declared.bothWays)
            continue;
        join(declared.to, [&](const void* target) {
            graph.AddPath(target, declared.link, true);
            read(target, declared.link);
        });
        join(declared.from, [&](const void* source) { write(declared.link, source); });
    }
    for (const auto& [target, count] : writers)
    {
        if (count > 1)
            graph.AddWrittenBySeveral(target);
    }
    const std::unordered_map<const void*, DataModel::SPropagationOrder> order = graph.Order();
    m_WrittenBySeveral.clear();
    for (const auto& [target, count] : writers)
    {
        if (count > 1)
            m_WrittenBySeveral.emplace(target, order.at(target).rank);
    }
    for (std::size_t index = 0; index < m_Declarations.size(); ++index)
    {
        if (placed[index] != nullptr)
            m_Declarations[index].waiting->SetPropagationOrder(order.at(placed[index]));
    }
    m_Reach = graph.Measure(mostSteps);
    return m_Reach;
}

} // namespace Orvex::SkinEngine
