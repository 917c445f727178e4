#pragma once

#include "Orvex/Core/Runtime/DynamicObjectsDictionary.h"
#include "Orvex/DataModel/PropagationGraph.h"

#include <string>
#include <vector>

namespace Orvex::SkinEngine {

/// The ways a change can travel between a MODEL section's objects, as its
/// links, connections and formulas declare them by identifier: joined once
/// every object exists, they tell how far one change can run through them
/// (`DataModel::CPropagationGraph`), so that the author hears of a chain
/// longer than a change can run whatever values happen to flow.
/// Thread: the model's. Real-time safe: no.
/// Ownership: `link` pointers only name the links; they are never touched.
class CDeclaredPropagation
{
public:
    /// `link` passes a change of each object of `from` on to each of `to` in
    /// one step; with `bothWays` (a connection) also from `to` to `from`.
    void AddLink(const std::vector<std::string>& from, const void* link, const std::vector<std::string>& to,
                 bool bothWays);
    /// The formula `id` follows each object of `names`.
    void AddFormula(const std::vector<std::string>& names, const std::string& id);

    /// How far one change can run through the objects `objects` holds under
    /// the identifiers; identifiers it does not hold join nothing.
    DataModel::SPropagationReach Measure(const Runtime::IDynamicObjectsDictionary& objects) const;

    void Clear() { m_Declarations.clear(); }

private:
    struct SDeclaration
    {
        std::vector<std::string> from;
        /// Null for a formula, whose object is `to`'s only identifier.
        const void* link;
        std::vector<std::string> to;
        bool bothWays;
    };

    std::vector<SDeclaration> m_Declarations;
};

} // namespace Orvex::SkinEngine
