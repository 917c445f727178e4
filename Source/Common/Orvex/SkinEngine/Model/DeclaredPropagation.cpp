#include "Orvex/SkinEngine/Model/DeclaredPropagation.h"

namespace Orvex::SkinEngine {

void CDeclaredPropagation::AddLink(const std::vector<std::string>& from, const void* link,
                                   const std::vector<std::string>& to, bool bothWays,
                                   DataModel::IPropagationOrder* waiting)
{
    m_Declarations.push_back(SDeclaration{from, link, to, bothWays, waiting});
}

void CDeclaredPropagation::AddFormula(const std::vector<std::string>& names, const std::string& id,
                                      DataModel::IPropagationOrder& formula)
{
    m_Declarations.push_back(SDeclaration{names, nullptr, {id}, false, &formula});
}

DataModel::SPropagationReach CDeclaredPropagation::MeasureAndRank(const Runtime::IDynamicObjectsDictionary& objects,
                                                                  int mostSteps) const
{
    DataModel::CPropagationGraph graph;
    const auto join = [&](const std::vector<std::string>& ids, auto&& add) {
        for (const std::string& id : ids)
        {
            if (const Runtime::IDynamicObject* object = objects.Get(id.c_str()))
                add(object);
        }
    };
    // The node each waiting object stands for.
    std::vector<std::pair<const void*, DataModel::IPropagationOrder*>> waiting;
    for (const SDeclaration& declared : m_Declarations)
    {
        if (declared.link == nullptr)
        {
            const Runtime::IDynamicObject* formula = objects.Get(declared.to.front().c_str());
            if (formula == nullptr)
                continue;
            graph.AddRestart(formula);
            waiting.emplace_back(formula, declared.waiting);
            join(declared.from, [&](const void* source) { graph.AddPath(source, formula, true); });
            continue;
        }
        // A multiple link writes once the change that reached it is done,
        // but forwards a capture at once: a gesture nests through it.
        if (declared.waiting != nullptr)
            waiting.emplace_back(declared.link, declared.waiting);
        join(declared.from, [&](const void* source) { graph.AddPath(source, declared.link, true); });
        join(declared.to, [&](const void* target) { graph.AddPath(declared.link, target, false); });
        if (!declared.bothWays)
            continue;
        join(declared.to, [&](const void* target) { graph.AddPath(target, declared.link, true); });
        join(declared.from, [&](const void* source) { graph.AddPath(declared.link, source, false); });
    }
    const std::unordered_map<const void*, int> ranks = graph.Ranks();
    for (const auto& [node, object] : waiting)
    {
        const auto rank = ranks.find(node);
        if (rank != ranks.end())
            object->SetPropagationRank(rank->second);
    }
    return graph.Measure(mostSteps);
}

} // namespace Orvex::SkinEngine
