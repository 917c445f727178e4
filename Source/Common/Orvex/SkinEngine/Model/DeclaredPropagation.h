#pragma once

#include "Orvex/Core/Runtime/DynamicObjectsDictionary.h"
#include "Orvex/DataModel/DisconnectAndPause.h"
#include "Orvex/DataModel/PropagationGraph.h"
#include "Orvex/DataModel/PropagationOrder.h"
#include "Orvex/DataModel/PropagationStep.h"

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
/// holds what reads them. A section is measured and placed on its own where
/// that moves no place an earlier one gave, also when it reads, writes or
/// runs a cycle through what the earlier ones declared, or names what an
/// earlier one named before it existed, also once one change passes the
/// step bound where no link judging order could bring it back under: a skin
/// costs about the same in one MODEL section or in many.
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

    /// `id` came into the dictionary that `Order` is given: an identifier
    /// that joined nothing may join now. The dictionary's owner tells each.
    void NoteAdded(const char* id);

    /// Joins every declaration made so far through the objects `objects`
    /// holds under the identifiers (identifiers it does not hold join
    /// nothing), and places each object that can wait for a change, those of
    /// earlier sections again where the new declarations move them. Returns
    /// how far one change can run, its steps counted up to `mostSteps` + 1,
    /// or, where none passes `mostSteps`, maybe counted high within it.
    /// Where a change would pass more than `mostSteps` steps on because a
    /// link that judges moves or a trigger bound keeps what feeds it from
    /// waiting when reached again, one change a path, the objects wait when
    /// reached again all the same where such a change reaches the link: the
    /// link hears the values each change ends with, and may miss those in
    /// between; those whose feeding waits because of it are named by
    /// `TakeLinksHearingEnds`.
    DataModel::SPropagationReach Order(const Runtime::IDynamicObjectsDictionary& objects, int mostSteps);

    /// A link that judges what it hears and hears only the values each
    /// change ends with.
    struct SLinkHearingEnds
    {
        /// "from SOURCE to TARGET" (its first ones).
        std::string link;
        /// `Moves` or `Bound`.
        EOrderJudgement judgement;
    };

    /// The links that the last `Order`s let hear only the values each change
    /// ends with, not named before; forgets them.
    std::vector<SLinkHearingEnds> TakeLinksHearingEnds();

    /// How far one change can run, as the last `Order` measured; nowhere
    /// before the first.
    const DataModel::SPropagationReach& Reach() const { return m_Reach; }

    /// Whether several links write `object`, as the last `Order` found, and
    /// then its rank in `rank`: lower comes before what it feeds.
    bool IsWrittenBySeveral(const void* object, long long& rank) const
    {
        const auto found = m_WrittenBySeveral.find(object);
        if (found == m_WrittenBySeveral.end())
            return false;
        rank = found->second;
        return true;
    }

    /// By each of `objects`, whether a target that several links write
    /// reaches it, as the last `Order` joined them: what its writers hear
    /// while those resume in the order declared is not what the person's
    /// order made.
    std::vector<bool> ReachedFromSeveral(const std::vector<const void*>& objects) const;

    /// Calls `read(source, node)` for each object a declaration's node
    /// follows, and `write(node, target, judgesOrder)` for each it writes,
    /// their identifiers looked up in `objects` as they stand now (those it
    /// does not hold pass nothing): a link's node is the link, which judges
    /// the order of what it hears where `AddOrderSensitive` said so; a
    /// formula's is its object, which writes nothing else.
    template <class Read, class Write>
    void ForEachPath(const Runtime::IDynamicObjectsDictionary& objects, Read&& read, Write&& write) const
    {
        for (const SDeclaration& declared : m_Declarations)
        {
            const void* node = declared.link;
            if (node == nullptr && (node = objects.Get(declared.to.front().c_str())) == nullptr)
                continue;
            const auto each = [&objects](const std::vector<std::string>& ids, auto&& visit) {
                for (const std::string& id : ids)
                {
                    if (const Runtime::IDynamicObject* object = objects.Get(id.c_str()))
                        visit(object);
                }
            };
            each(declared.from, [&](const void* source) { read(source, node); });
            if (declared.link == nullptr)
                continue;
            each(declared.settings, [&](const void* setting) { read(setting, node); });
            each(declared.to, [&](const void* target) { write(node, target, declared.orderSensitive); });
            if (!declared.bothWays)
                continue;
            each(declared.to, [&](const void* target) { read(target, node); });
            each(declared.from, [&](const void* source) { write(node, source, declared.orderSensitive); });
        }
    }

    /// The steps past which the model's factory tells `Order` that one
    /// change runs long: `DataModel::CPropagationStep::MaxSteps`, where
    /// changes stop, unless lowered (a test's wiring passes a low bound at a
    /// test's cost). Kept by `Clear`.
    int StepBound() const { return m_StepBound; }
    void SetStepBound(int steps) { m_StepBound = steps; }

    /// The identifiers joined and the objects and paths measured and placed
    /// by every `Order` so far: what the declarations cost, counted rather
    /// than timed.
    long long Work() const { return m_Work; }

    void Clear()
    {
        m_Declarations.clear();
        m_WrittenBySeveral.clear();
        m_Reach = {};
        m_HearingEnds.clear();
        m_Named.clear();
        m_Joined = {};
        m_Unresolved.clear();
        m_Arrived.clear();
        m_Work = 0;
        m_LongChangeStands = false;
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

    /// The wiring of the declarations joined so far, through `objects`.
    struct SJoined
    {
        DataModel::CPropagationGraph graph;
        /// By declaration, the object it places, null for those that place none.
        std::vector<const void*> placed;
        /// By declaration, its link's node, null for a formula or an unjoined link.
        std::vector<const void*> links;
        /// By target, how many links write it.
        std::unordered_map<const void*, int> writers;
        /// By object, the node that reads it joined last.
        std::unordered_map<const void*, const void*> lastReaders;
        /// The identifiers joined.
        long long parts = 0;
    };

    /// Which identifiers of a declaration one names.
    enum class EPart
    {
        From,
        To,
        Setting,
        /// A formula's own.
        Formula,
        /// A connection's ways back, which name `From` and `To` again.
        None
    };

    /// An identifier that joined nothing when its declaration was joined.
    struct SUnresolved
    {
        Declaration declaration;
        EPart part;
        std::string id;
        /// Its place among all found unresolved: the order they join in.
        std::size_t sequence = 0;
    };

    /// `reader` follows `source` in one step, after its earlier readers.
    static void Read(SJoined& joined, const void* source, const void* reader);
    /// `link` writes `target`; a target that comes to have two writers goes
    /// to `several`.
    static void Write(SJoined& joined, const void* link, const void* target, std::vector<const void*>& several);

    /// Joins the declarations from `joined.placed.size()` on into `joined`;
    /// the links `hearsEnds` marks (by declaration; none past its end) do
    /// not keep what feeds them from waiting. Identifiers `objects` does not
    /// hold go to `unresolved` when given. Returns the targets that came to
    /// have several writers.
    std::vector<const void*> Join(SJoined& joined, const Runtime::IDynamicObjectsDictionary& objects,
                                  const std::vector<bool>& hearsEnds, std::vector<SUnresolved>* unresolved) const;

    /// Files `unresolved`, emptied, among those kept, after them.
    void KeepUnresolved(std::vector<SUnresolved>& unresolved);

    /// Joins into the kept join what the identifiers unresolved so far that
    /// came into `objects` since (`NoteAdded`) and are there name, as their
    /// declarations would have; targets that came to have several writers go
    /// to `several`. False where one names a formula's own object, which
    /// must be joined anew.
    bool JoinResolved(const Runtime::IDynamicObjectsDictionary& objects, std::vector<const void*>& several);

    /// Joins only the declarations made since the last `Order`, and the
    /// identifiers that resolve since, where that moves no place an earlier
    /// `Order` gave: places their objects and returns true; false where all
    /// must be joined again. Past the bound only where the long change
    /// stands (`m_LongChangeStands`).
    bool Grow(const Runtime::IDynamicObjectsDictionary& objects);

    /// Whether the declarations, settled past `mostSteps`, would pass it
    /// still with every link that judges order by moves or a trigger bound
    /// hearing only ends, the least any later `Order` can make of them;
    /// `judging` lists those links, `hearsEnds` those the relaxed join let
    /// hear ends, when one was joined (`relaxedJoined`, measured at
    /// `relaxedSteps`).
    bool PassesBoundHearingEnds(const Runtime::IDynamicObjectsDictionary& objects, int mostSteps,
                                const std::vector<Declaration>& judging, const std::vector<bool>& hearsEnds,
                                bool relaxedJoined, int relaxedSteps);

    /// Of the links `relaxed` lets hear the ends of changes, those that the
    /// objects whose waiting it changes from `strict` reach.
    std::vector<Declaration> LinksReachedByChanges(
        const SJoined& relaxed, const std::vector<bool>& hearsEnds,
        const std::unordered_map<const void*, DataModel::SPropagationOrder>& strict,
        const std::unordered_map<const void*, DataModel::SPropagationOrder>& relaxedOrder) const;

    /// Gives every declaration that places an object from `first` on its
    /// place in `order`, and notes the ranks of the targets several links
    /// write among `targets`.
    void Place(Declaration first, const std::vector<const void*>& targets,
               const std::unordered_map<const void*, DataModel::SPropagationOrder>& order);

    std::vector<SDeclaration> m_Declarations;
    /// By object, its rank.
    std::unordered_map<const void*, long long> m_WrittenBySeveral;
    DataModel::SPropagationReach m_Reach;
    /// Declarations of links hearing only ends, not yet taken.
    std::vector<Declaration> m_HearingEnds;
    /// Those ever taken, so that each is named once.
    std::vector<bool> m_Named;
    /// The declarations as the last `Order` joined them.
    SJoined m_Joined;
    /// The identifiers that joined nothing, by identifier.
    std::unordered_map<std::string, std::vector<SUnresolved>> m_Unresolved;
    std::size_t m_UnresolvedFound = 0;
    /// Those of them that came into the dictionary since the last `Order`.
    std::vector<std::string> m_Arrived;
    long long m_Work = 0;
    /// The last `Order` that joined everything kept a change past its bound
    /// that hearing only ends shortens nowhere: later declarations can only
    /// lengthen it, so that joins grown from it stay past the bound without
    /// counting its steps again, and let no link more hear only ends.
    bool m_LongChangeStands = false;
    int m_StepBound = DataModel::CPropagationStep::MaxSteps;
};

} // namespace Orvex::SkinEngine
