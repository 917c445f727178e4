#pragma once

#include "Orvex/Core/Runtime/DynamicObjectsDictionary.h"
#include "Orvex/DataModel/DisconnectAndPause.h"
#include "Orvex/DataModel/PropagationGraph.h"
#include "Orvex/DataModel/PropagationOrder.h"

#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

namespace Orvex::SkinEngine {

/// The ways a change can travel between a model's objects, as the links,
/// connections and formulas of all its MODEL sections declare them by
/// identifier: joined once every object exists, they tell how far one change
/// can run through them (`DataModel::CPropagationGraph`), so that the author
/// hears of a change longer than the guards let run whatever values happen to
/// flow; and they place the objects that can wait for a change, each after
/// what feeds it, and where waiting keeps every value, whichever section
/// holds what reads them.
/// Thread: the model's. Real-time safe: no.
/// Ownership: `link` pointers only name the links; they are never touched.
/// The objects that can wait for a change are borrowed until `Clear`.
class CDeclaredPropagation
{
public:
    /// One declaration, by the order it was made in.
    using Declaration = std::size_t;

    /// `link` passes a change of each object of `from` on to each of `to` in
    /// one step; with `bothWays` (a connection) also from `to` to `from`.
    /// `waiting`: the link, when it can wait for a change (a multiple link);
    /// else null.
    Declaration AddLink(const std::vector<std::string>& from, const DataModel::IDisconnectAndPause* link,
                        const std::vector<std::string>& to, bool bothWays,
                        DataModel::IPropagationOrder* waiting = nullptr);
    /// The formula `id` follows each object of `names`.
    Declaration AddFormula(const std::vector<std::string>& names, const std::string& id,
                           DataModel::IPropagationOrder& formula);

    /// What the link of `declaration` writes depends on the order of what it
    /// hears (a trigger bound, a difference, a state `settings` name, the
    /// link's own parameters, which a change can set).
    void AddOrderSensitive(Declaration declaration, const std::vector<std::string>& settings);

    /// Joins every declaration made so far through the objects `objects`
    /// holds under the identifiers (identifiers it does not hold join
    /// nothing), and places each object that can wait for a change, those of
    /// earlier sections again. Returns how far one change can run, its steps
    /// counted up to `mostSteps` + 1.
    DataModel::SPropagationReach Order(const Runtime::IDynamicObjectsDictionary& objects, int mostSteps);

    /// How far one change can run, as the last `Order` measured; nowhere
    /// before the first.
    const DataModel::SPropagationReach& Reach() const { return m_Reach; }

    /// Whether several links write `object`, as the last `Order` found, and
    /// then its rank in `rank`: lower comes before what it feeds.
    bool IsWrittenBySeveral(const void* object, int& rank) const
    {
        const auto found = m_WrittenBySeveral.find(object);
        if (found == m_WrittenBySeveral.end())
            return false;
        rank = found->second;
        return true;
    }

    void Clear()
    {
        m_Declarations.clear();
        m_WrittenBySeveral.clear();
        m_Reach = {};
    }

private:
    struct SDeclaration
    {
        std::vector<std::string> from;
        /// Null for a formula, whose object is `to`'s only identifier.
        const DataModel::IDisconnectAndPause* link;
        std::vector<std::string> to;
        bool bothWays;
        DataModel::IPropagationOrder* waiting;
        bool orderSensitive;
        std::vector<std::string> settings;
    };

    std::vector<SDeclaration> m_Declarations;
    /// By object, its rank.
    std::unordered_map<const void*, int> m_WrittenBySeveral;
    DataModel::SPropagationReach m_Reach;
};

} // namespace Orvex::SkinEngine
