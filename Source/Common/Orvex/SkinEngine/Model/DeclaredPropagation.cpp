#include "Orvex/SkinEngine/Model/DeclaredPropagation.h"

#include <algorithm>
#include <unordered_map>

namespace Orvex::SkinEngine {

CDeclaredPropagation::Declaration CDeclaredPropagation::AddLink(const std::vector<std::string>& from,
                                                                const DataModel::IDisconnectAndPause* link,
                                                                const std::vector<std::string>& to, bool bothWays,
                                                                DataModel::IPropagationOrder* waiting)
{
    m_Declarations.push_back(SDeclaration{from, link, to, bothWays, waiting, false, EOrderJudgement::Moves, {}});
    return m_Declarations.size() - 1;
}

CDeclaredPropagation::Declaration CDeclaredPropagation::AddFormula(const std::vector<std::string>& names,
                                                                   const std::string& id,
                                                                   DataModel::IPropagationOrder& formula)
{
    m_Declarations.push_back(SDeclaration{names, nullptr, {id}, false, &formula, false, EOrderJudgement::Moves, {}});
    return m_Declarations.size() - 1;
}

void CDeclaredPropagation::AddOrderSensitive(Declaration declaration, EOrderJudgement judgement,
                                             const std::vector<std::string>& settings)
{
    SDeclaration& declared = m_Declarations[declaration];
    declared.judgement = declared.orderSensitive ? std::max(declared.judgement, judgement) : judgement;
    declared.orderSensitive = true;
    declared.settings.insert(declared.settings.end(), settings.begin(), settings.end());
}

CDeclaredPropagation::SJoined CDeclaredPropagation::Join(const Runtime::IDynamicObjectsDictionary& objects,
                                                         bool heardAtEnds) const
{
    SJoined joined;
    DataModel::CPropagationGraph& graph = joined.graph;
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
    const auto write = [&](const void* link, const void* target) {
        graph.AddPath(link, target, false);
        ++joined.writers[target];
    };
    joined.placed.reserve(m_Declarations.size());
    joined.links.reserve(m_Declarations.size());
    for (const SDeclaration& declared : m_Declarations)
    {
        if (declared.link == nullptr)
        {
            const Runtime::IDynamicObject* formula = objects.Get(declared.to.front().c_str());
            joined.placed.push_back(formula);
            joined.links.push_back(nullptr);
            if (formula == nullptr)
                continue;
            join(declared.from, [&](const void* source) {
                graph.AddPath(source, formula, true);
                read(source, formula);
            });
            graph.AddWaiting(formula, true);
            continue;
        }
        joined.placed.push_back(declared.waiting != nullptr ? declared.link : nullptr);
        joined.links.push_back(declared.link);
        join(declared.from, [&](const void* source) {
            graph.AddPath(source, declared.link, true);
            read(source, declared.link);
        });
        graph.AddObject(declared.link);
        // A multiple link can wait for a change, but forwards a capture at
        // once: a gesture nests through it.
        if (declared.waiting != nullptr)
            graph.AddWaiting(declared.link, false);
        if (declared.orderSensitive && (!heardAtEnds || declared.judgement == EOrderJudgement::Setting))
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
    for (const auto& [target, count] : joined.writers)
    {
        if (count > 1)
            graph.AddWrittenBySeveral(target);
    }
    return joined;
}

std::vector<CDeclaredPropagation::Declaration> CDeclaredPropagation::BoundsReachedByChanges(
    const SJoined& relaxed, const std::unordered_map<const void*, DataModel::SPropagationOrder>& strict,
    const std::unordered_map<const void*, DataModel::SPropagationOrder>& relaxedOrder) const
{
    std::vector<const void*> changed;
    for (const auto& [object, order] : relaxedOrder)
    {
        if (order.waitsWhenReachedAgain != strict.at(object).waitsWhenReachedAgain)
            changed.push_back(object);
    }
    std::vector<Declaration> bounds;
    std::vector<const void*> links;
    for (Declaration declaration = 0; declaration < m_Declarations.size(); ++declaration)
    {
        const SDeclaration& declared = m_Declarations[declaration];
        if (declared.orderSensitive && declared.judgement == EOrderJudgement::Bound &&
            relaxed.links[declaration] != nullptr)
        {
            bounds.push_back(declaration);
            links.push_back(relaxed.links[declaration]);
        }
    }
    const std::vector<bool> reached = relaxed.graph.Reaches(changed, links);
    std::vector<Declaration> reachedBounds;
    for (std::size_t index = 0; index < bounds.size(); ++index)
    {
        if (reached[index])
            reachedBounds.push_back(bounds[index]);
    }
    return reachedBounds;
}

DataModel::SPropagationReach CDeclaredPropagation::Order(const Runtime::IDynamicObjectsDictionary& objects,
                                                         int mostSteps)
{
    SJoined joined = Join(objects, false);
    std::unordered_map<const void*, DataModel::SPropagationOrder> order = joined.graph.Order();
    m_Reach = joined.graph.Measure(mostSteps);
    const bool heardAtEndsHelps =
        m_Reach.steps > mostSteps && std::any_of(m_Declarations.begin(), m_Declarations.end(), [](const auto& each) {
            return each.orderSensitive && each.judgement != EOrderJudgement::Setting;
        });
    if (heardAtEndsHelps)
    {
        // A change that would run once a path through what feeds such a link
        // would stop at the bound with every value after it lost; waiting
        // instead keeps every value but what a trigger bound would have seen
        // in between.
        SJoined relaxed = Join(objects, true);
        const DataModel::SPropagationReach relaxedReach = relaxed.graph.Measure(mostSteps);
        if (relaxedReach.steps < m_Reach.steps)
        {
            std::unordered_map<const void*, DataModel::SPropagationOrder> relaxedOrder = relaxed.graph.Order();
            for (const Declaration bound : BoundsReachedByChanges(relaxed, order, relaxedOrder))
                m_BoundsHearingEnds.push_back(bound);
            joined = std::move(relaxed);
            order = std::move(relaxedOrder);
            m_Reach = relaxedReach;
        }
    }
    m_WrittenBySeveral.clear();
    m_BehindSeveral.clear();
    std::vector<const void*> several;
    std::vector<const void*> others;
    for (const auto& [target, count] : joined.writers)
    {
        if (count > 1)
        {
            m_WrittenBySeveral.emplace(target, order.at(target).rank);
            several.push_back(target);
        }
        else
            others.push_back(target);
    }
    if (!several.empty() && !others.empty())
    {
        const std::vector<bool> reached = joined.graph.Reaches(several, others);
        for (std::size_t index = 0; index < others.size(); ++index)
        {
            if (reached[index])
                m_BehindSeveral.insert(others[index]);
        }
    }
    for (std::size_t index = 0; index < m_Declarations.size(); ++index)
    {
        if (joined.placed[index] != nullptr)
            m_Declarations[index].waiting->SetPropagationOrder(order.at(joined.placed[index]));
    }
    return m_Reach;
}

std::vector<std::string> CDeclaredPropagation::TakeBoundsHearingEnds()
{
    m_NamedBounds.resize(m_Declarations.size(), false);
    std::vector<std::string> names;
    for (const Declaration bound : m_BoundsHearingEnds)
    {
        if (m_NamedBounds[bound])
            continue;
        m_NamedBounds[bound] = true;
        const SDeclaration& declared = m_Declarations[bound];
        names.push_back("from " + (declared.from.empty() ? std::string() : declared.from.front()) + " to " +
                        (declared.to.empty() ? std::string() : declared.to.front()));
    }
    m_BoundsHearingEnds.clear();
    return names;
}

} // namespace Orvex::SkinEngine
