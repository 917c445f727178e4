#pragma once

#include "Orvex/Core/Runtime/DynamicObjectsDictionary.h"
#include "Orvex/DataModel/DisconnectAndPause.h"
#include "Orvex/DataModel/PropagationGraph.h"
#include "Orvex/DataModel/PropagationOrder.h"

#include <cstddef>
#include <limits>
#include <string>
#include <vector>

namespace Orvex::SkinEngine {

/// The ways a change can travel between a MODEL section's objects, as its
/// links, connections and formulas declare them by identifier: joined once
/// every object exists, they tell how far one change can run through them
/// (`DataModel::CPropagationGraph`), so that the author hears of a change
/// longer than the guards let run whatever values happen to flow; they
/// order the declarations, so that each is joined after what feeds it; and
/// they place the objects that can wait for a change.
/// Thread: the model's. Real-time safe: no.
/// Ownership: `link` pointers only name the links; they are never touched.
/// The objects that can wait for a change are borrowed until `Clear`.
class CDeclaredPropagation
{
public:
    /// One declaration, by the order it was made in.
    using Declaration = std::size_t;
    /// The place of a declaration whose object is missing, and of what no
    /// declaration joins (a control bound to an object, which may publish
    /// objects the declarations read): before all others.
    static constexpr int Unordered = std::numeric_limits<int>::min();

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

    /// Joins the declarations through the objects `objects` holds under the
    /// identifiers (identifiers it does not hold join nothing), places each
    /// object that can wait for a change, and gives the place of each
    /// declaration in `ranks`, by declaration: lower first, ties in the
    /// order declared. Returns how far one change can run, its steps
    /// counted up to `mostSteps` + 1.
    DataModel::SPropagationReach Order(const Runtime::IDynamicObjectsDictionary& objects, int mostSteps,
                                       std::vector<int>& ranks) const;

    /// The links declared, in the order of `ranks` (as `Order` gives them).
    std::vector<const DataModel::IDisconnectAndPause*> LinksInOrder(const std::vector<int>& ranks) const;

    void Clear() { m_Declarations.clear(); }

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
};

} // namespace Orvex::SkinEngine
