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

std::vector<const void*> CDeclaredPropagation::Join(SJoined& joined,
                                                    const Runtime::IDynamicObjectsDictionary& objects,
                                                    const std::vector<bool>& hearsEnds,
                                                    std::vector<std::string>* unresolved) const
{
    DataModel::CPropagationGraph& graph = joined.graph;
    const auto find = [&](const std::string& id) {
        const Runtime::IDynamicObject* object = objects.Get(id.c_str());
        if (object == nullptr && unresolved != nullptr)
            unresolved->push_back(id);
        return object;
    };
    const auto join = [&](const std::vector<std::string>& ids, auto&& add) {
        for (const std::string& id : ids)
        {
            if (const Runtime::IDynamicObject* object = find(id))
                add(object);
        }
    };
    // An object tells its readers in the order they were joined, which
    // waiting objects keep.
    const auto read = [&](const void* source, const void* reader) {
        const void*& last = joined.lastReaders[source];
        if (last != nullptr && last != reader)
            graph.AddOrdering(last, reader);
        last = reader;
    };
    std::vector<const void*> several;
    const auto write = [&](const void* link, const void* target) {
        graph.AddPath(link, target, false);
        if (++joined.writers[target] == 2)
        {
            graph.AddWrittenBySeveral(target);
            several.push_back(target);
        }
    };
    for (Declaration index = joined.placed.size(); index < m_Declarations.size(); ++index)
    {
        const SDeclaration& declared = m_Declarations[index];
        if (declared.link == nullptr)
        {
            const Runtime::IDynamicObject* formula = find(declared.to.front());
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
        if (declared.orderSensitive && !(index < hearsEnds.size() && hearsEnds[index]))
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
    return several;
}

std::vector<CDeclaredPropagation::Declaration> CDeclaredPropagation::LinksReachedByChanges(
    const SJoined& relaxed, const std::vector<bool>& hearsEnds,
    const std::unordered_map<const void*, DataModel::SPropagationOrder>& strict,
    const std::unordered_map<const void*, DataModel::SPropagationOrder>& relaxedOrder) const
{
    std::vector<const void*> changed;
    for (const auto& [object, order] : relaxedOrder)
    {
        if (order.waitsWhenReachedAgain != strict.at(object).waitsWhenReachedAgain)
            changed.push_back(object);
    }
    std::vector<Declaration> relaxedLinks;
    std::vector<const void*> links;
    for (Declaration declaration = 0; declaration < hearsEnds.size(); ++declaration)
    {
        if (hearsEnds[declaration])
        {
            relaxedLinks.push_back(declaration);
            links.push_back(relaxed.links[declaration]);
        }
    }
    const std::vector<bool> reached = relaxed.graph.Reaches(changed, links);
    std::vector<Declaration> reachedLinks;
    for (std::size_t index = 0; index < relaxedLinks.size(); ++index)
    {
        if (reached[index])
            reachedLinks.push_back(relaxedLinks[index]);
    }
    return reachedLinks;
}

void CDeclaredPropagation::Place(Declaration first, const std::vector<const void*>& several,
                                 const std::unordered_map<const void*, DataModel::SPropagationOrder>& order)
{
    for (const void* target : several)
        m_WrittenBySeveral[target] = order.at(target).rank;
    for (Declaration index = first; index < m_Declarations.size(); ++index)
    {
        if (m_Joined.placed[index] != nullptr)
            m_Declarations[index].waiting->SetPropagationOrder(order.at(m_Joined.placed[index]));
    }
}

bool CDeclaredPropagation::Grow(const Runtime::IDynamicObjectsDictionary& objects)
{
    const Declaration first = m_Joined.placed.size();
    if (first == 0)
        return false;
    for (const std::string& id : m_Unresolved)
    {
        if (objects.Get(id.c_str()) != nullptr)
            return false;
    }
    const std::vector<const void*> several = Join(m_Joined, objects, {}, &m_Unresolved);
    std::unordered_map<const void*, DataModel::SPropagationOrder> order;
    DataModel::SPropagationReach reach;
    if (!m_Joined.graph.Grow(reach, order))
        return false;
    m_Reach = reach;
    Place(first, several, order);
    return true;
}

DataModel::SPropagationReach CDeclaredPropagation::Order(const Runtime::IDynamicObjectsDictionary& objects,
                                                         int mostSteps)
{
    if (Grow(objects))
        return m_Reach;
    m_Unresolved.clear();
    SJoined joined;
    const std::vector<const void*> several = Join(joined, objects, {}, &m_Unresolved);
    std::unordered_map<const void*, DataModel::SPropagationOrder> order;
    m_Reach = joined.graph.Settle(mostSteps, order);
    // A change that would run once a path through what feeds a link that
    // judges moves or has a trigger bound would stop at the bound with every
    // value after it lost; waiting instead keeps every value but those the
    // link would have seen in between. Only the links such a change reaches
    // give up what they would see.
    std::vector<bool> hearsEnds(m_Declarations.size(), false);
    if (m_Reach.steps > mostSteps)
    {
        std::vector<Declaration> judging;
        std::vector<const void*> links;
        for (Declaration declaration = 0; declaration < m_Declarations.size(); ++declaration)
        {
            const SDeclaration& declared = m_Declarations[declaration];
            if (declared.orderSensitive && declared.judgement != EOrderJudgement::Setting &&
                joined.links[declaration] != nullptr)
            {
                judging.push_back(declaration);
                links.push_back(joined.links[declaration]);
            }
        }
        const std::vector<bool> reached = joined.graph.ReachedByLongChanges(links);
        for (std::size_t index = 0; index < judging.size(); ++index)
            hearsEnds[judging[index]] = reached[index];
    }
    if (std::find(hearsEnds.begin(), hearsEnds.end(), true) != hearsEnds.end())
    {
        SJoined relaxed;
        Join(relaxed, objects, hearsEnds, nullptr);
        const DataModel::SPropagationReach relaxedReach = relaxed.graph.Measure(mostSteps);
        if (relaxedReach.steps < m_Reach.steps)
        {
            std::unordered_map<const void*, DataModel::SPropagationOrder> relaxedOrder = relaxed.graph.Order();
            for (const Declaration link : LinksReachedByChanges(relaxed, hearsEnds, order, relaxedOrder))
                m_HearingEnds.push_back(link);
            joined = std::move(relaxed);
            order = std::move(relaxedOrder);
            m_Reach = relaxedReach;
        }
    }
    m_Joined = std::move(joined);
    m_WrittenBySeveral.clear();
    Place(0, several, order);
    return m_Reach;
}

std::vector<bool> CDeclaredPropagation::ReachedFromSeveral(const std::vector<const void*>& objects) const
{
    std::vector<const void*> several;
    several.reserve(m_WrittenBySeveral.size());
    for (const auto& [target, rank] : m_WrittenBySeveral)
        several.push_back(target);
    if (several.empty())
        return std::vector<bool>(objects.size(), false);
    return m_Joined.graph.Reaches(several, objects);
}

std::vector<CDeclaredPropagation::SLinkHearingEnds> CDeclaredPropagation::TakeLinksHearingEnds()
{
    m_Named.resize(m_Declarations.size(), false);
    std::vector<SLinkHearingEnds> links;
    for (const Declaration link : m_HearingEnds)
    {
        if (m_Named[link])
            continue;
        m_Named[link] = true;
        const SDeclaration& declared = m_Declarations[link];
        links.push_back({"from " + (declared.from.empty() ? std::string() : declared.from.front()) + " to " +
                             (declared.to.empty() ? std::string() : declared.to.front()),
                         declared.judgement});
    }
    m_HearingEnds.clear();
    return links;
}

} // namespace Orvex::SkinEngine
