#pragma once

#include "Orvex/Core/Runtime/DynamicObjectsDictionary.h"
#include "Orvex/DataModel/PropagationGraph.h"
#include "Orvex/DataModel/PropagationOrder.h"

#include <string>
#include <vector>

namespace Orvex::SkinEngine {

/// The ways a change can travel between a MODEL section's objects, as its
/// links, connections and formulas declare them by identifier: joined once
/// every object exists, they tell how far one change can run through them
/// (`DataModel::CPropagationGraph`), so that the author hears of a change
/// longer than the guards let run whatever values happen to flow, and they
/// rank the objects that wait for a change, each after what feeds it.
/// Thread: the model's. Real-time safe: no.
/// Ownership: `link` pointers only name the links; they are never touched.
/// The objects waiting for a change are borrowed until `Clear`.
class CDeclaredPropagation
{
public:
    /// `link` passes a change of each object of `from` on to each of `to` in
    /// one step; with `bothWays` (a connection) also from `to` to `from`.
    /// `waiting`: the link, when it writes once the change that reached it is
    /// done (a multiple link); else null.
    void AddLink(const std::vector<std::string>& from, const void* link, const std::vector<std::string>& to,
                 bool bothWays, DataModel::IPropagationOrder* waiting = nullptr);
    /// The formula `id` follows each object of `names`, once the change that
    /// reached it is done.
    void AddFormula(const std::vector<std::string>& names, const std::string& id,
                    DataModel::IPropagationOrder& formula);

    /// How far one change can run through the objects `objects` holds under
    /// the identifiers, its steps counted up to `mostSteps` + 1; identifiers
    /// it does not hold join nothing. Ranks the objects that wait for a
    /// change.
    DataModel::SPropagationReach MeasureAndRank(const Runtime::IDynamicObjectsDictionary& objects,
                                                int mostSteps) const;

    void Clear() { m_Declarations.clear(); }

private:
    struct SDeclaration
    {
        std::vector<std::string> from;
        /// Null for a formula, whose object is `to`'s only identifier.
        const void* link;
        std::vector<std::string> to;
        bool bothWays;
        DataModel::IPropagationOrder* waiting;
    };

    std::vector<SDeclaration> m_Declarations;
};

} // namespace Orvex::SkinEngine
