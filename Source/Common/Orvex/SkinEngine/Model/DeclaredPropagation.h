#pragma once

#include "Orvex/Core/Runtime/DynamicObjectsDictionary.h"
#include "Orvex/DataModel/DisconnectAndPause.h"
#include "Orvex/DataModel/PropagationGraph.h"
#include "Orvex/DataModel/PropagationOrder.h"

#include <cstddef>
#include <string>
#include <unordered_map>
#include <unordered_set>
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

    /// Why what a link writes depends on the order of what it hears, the
    /// weakest first.
    enum class EOrderJudgement
    {
        /// It follows moves (a difference, a write on a change only): heard
        /// only with the values each change ends with, it writes the same.
        Moves,
        /// A trigger bound: a value in between may pass it or not.
        Bound,
        /// A state `settings` name, the link's own parameters, which a change
        /// can switch.
        Setting
    };

    /// What the link of `declaration` writes depends on the order of what it
    /// hears, for the strongest reason `judgement`.
    void AddOrderSensitive(Declaration declaration, EOrderJudgement judgement,
                           const std::vector<std::string>& settings);

    /// Joins every declaration made so far through the objects `objects`
    /// holds under the identifiers (identifiers it does not hold join
    /// nothing), and places each object that can wait for a change, those of
    /// earlier sections again. Returns how far one change can run, its steps
    /// counted up to `mostSteps` + 1.
    /// Where a change would pass more than `mostSteps` steps on because a
    /// link that judges moves or a trigger bound keeps what feeds it from
    /// waiting when reached again, one change a path, the objects wait when
    /// reached again all the same: the link hears the values each change ends
    /// with, which is all a link that judges moves needs; a trigger bound may
    /// miss values in between, and is named by `TakeBoundsHearingEnds`.
    DataModel::SPropagationReach Order(const Runtime::IDynamicObjectsDictionary& objects, int mostSteps);

    /// The links with a trigger bound that the last `Order`s let hear only
    /// the values each change ends with, not named before, each as "from
    /// SOURCE to TARGET" (its first ones); forgets them.
    std::vector<std::string> TakeBoundsHearingEnds();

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

    /// Whether one link writes `object`, as the last `Order` found, and a
    /// target that several links write reaches it: what the one writer
    /// hears while those resume in the order declared is not what the
    /// person's order made.
    bool IsBehindSeveral(const void* object) const { return m_BehindSeveral.count(object) != 0; }

    void Clear()
    {
        m_Declarations.clear();
        m_WrittenBySeveral.clear();
        m_BehindSeveral.clear();
        m_Reach = {};
        m_BoundsHearingEnds.clear();
        m_NamedBounds.clear();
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
        EOrderJudgement judgement;
        std::vector<std::string> settings;
    };

    /// The wiring of every declaration, joined through `objects`.
    struct SJoined
    {
        DataModel::CPropagationGraph graph;
        /// By declaration, the object it places, null for those that place none.
        std::vector<const void*> placed;
        /// By declaration, its link's node, null for a formula or an unjoined link.
        std::vector<const void*> links;
        /// By target, how many links write it.
        std::unordered_map<const void*, int> writers;
    };

    /// Joins every declaration; with `heardAtEnds`, links that judge moves or
    /// have a trigger bound do not keep what feeds them from waiting.
    SJoined Join(const Runtime::IDynamicObjectsDictionary& objects, bool heardAtEnds) const;

    /// Of the declarations of trigger bounds, those that the objects whose
    /// waiting `relaxed` changes from `strict` reach.
    std::vector<Declaration> BoundsReachedByChanges(
        const SJoined& relaxed, const std::unordered_map<const void*, DataModel::SPropagationOrder>& strict,
        const std::unordered_map<const void*, DataModel::SPropagationOrder>& relaxedOrder) const;

    std::vector<SDeclaration> m_Declarations;
    /// By object, its rank.
    std::unordered_map<const void*, int> m_WrittenBySeveral;
    std::unordered_set<const void*> m_BehindSeveral;
    DataModel::SPropagationReach m_Reach;
    /// Declarations of trigger bounds hearing only ends, not yet taken.
    std::vector<Declaration> m_BoundsHearingEnds;
    /// Those ever taken, so that each is named once.
    std::vector<bool> m_NamedBounds;
};

} // namespace Orvex::SkinEngine
