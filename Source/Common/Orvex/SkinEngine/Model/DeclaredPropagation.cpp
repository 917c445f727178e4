#include "Orvex/SkinEngine/Model/DeclaredPropagation.h"

namespace Orvex::SkinEngine {

void CDeclaredPropagation::AddLink(const std::vector<std::string>& from, const void* link,
                                   const std::vector<std::string>& to, bool bothWays)
{
    m_Declarations.push_back(SDeclaration{from, link, to, bothWays});
}

void CDeclaredPropagation::AddFormula(const std::vector<std::string>& names, const std::string& id)
{
    m_Declarations.push_back(SDeclaration{names, nullptr, {id}, false});
}

DataModel::SPropagationReach CDeclaredPropagation::Measure(const Runtime::IDynamicObjectsDictionary& objects) const
{
    DataModel::CPropagationGraph graph;
    const auto join = [&](const std::vector<std::string>& ids, auto&& add) {
        for (const std::string& id : ids)
        {
            if (const Runtime::IDynamicObject* object = objects.Get(id.c_str()))
                add(object);
        }
    };
    for (const SDeclaration& declared : m_Declarations)
    {
        if (declared.link == nullptr)
        {
            const Runtime::IDynamicObject* formula = objects.Get(declared.to.front().c_str());
            if (formula == nullptr)
                continue;
            graph.AddRestart(formula);
            join(declared.from, [&](const void* source) { graph.AddPath(source, formula, true); });
            continue;
        }
        join(declared.from, [&](const void* source) { graph.AddPath(source, declared.link, true); });
        join(declared.to, [&](const void* target) { graph.AddPath(declared.link, target, false); });
        if (!declared.bothWays)
            continue;
        join(declared.to, [&](const void* target) { graph.AddPath(target, declared.link, true); });
        join(declared.from, [&](const void* source) { graph.AddPath(declared.link, source, false); });
    }
    return graph.Measure();
}

} // namespace Orvex::SkinEngine
