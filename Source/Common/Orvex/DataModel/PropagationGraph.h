#pragma once

#include "Orvex/DataModel/PropagationOrder.h"
#include "Orvex/DataModel/PropagationStep.h"

#include <bitset>
#include <cstddef>
#include <unordered_map>
#include <vector>

namespace Orvex::DataModel {

/// How far one change of one object can run.
struct SPropagationReach
{
    /// The most steps nested in one another that pass a value on through a
    /// link or a connection; counted up to `CPropagationStep::MaxDepth` + 1.
    int depth = 0;
    /// The same for the capture and release of a gesture, which pass through
    /// multiple links too.
    int gestureDepth = 0;
    /// The most steps one change takes when every object it reaches changes:
    /// each listener an object tells starts a change of its own. An object
    /// answers once for each time the change reaches it, but a waiting object
    /// that may wait when reached again answers at most twice; a plain object
    /// passes each of its changes on once. Counted up to the bound `Measure`
    /// is given, plus one; after `CPropagationGraph::Grow`, within the bound,
    /// maybe counted high.
    int steps = 0;
};

/// The ways a change can travel between objects, as the links, connections
/// and formulas joining them declare it, and what a change can take through
/// them (`CPropagationStep`), whatever values flow: so that a change longer
/// than the guards let run is known when the wiring is built, before anyone
/// moves anything; and the order in which objects are best joined and
/// answer, each after everything that feeds it.
/// Objects named after the graph was settled (`Settle`) that follow, feed or
/// run cycles through those named before can be measured and placed on their
/// own (`Grow`) where that moves no earlier waiting object, so that wiring
/// declared piece by piece costs each piece, not all of it again.
/// Thread: one at a time. Real-time safe: no.
/// Ownership: the objects are only names here; they are never touched.
class CPropagationGraph
{
public:
    /// A change of `from` reaches `to`, in one step when `step` (a link's or
    /// a connection's listener, a formula's binding), at once otherwise (a
    /// link writing its destination). Objects are numbered in the order
    /// they are first named, which orders those no path orders.
    void AddPath(const void* from, const void* to, bool step);

    /// Names `object`, with no path, so that it has its place in the order.
    void AddObject(const void* object);

    /// `object` can wait for a change (a formula, a multiple link): where it
    /// may wait anywhere, reached deeper than `CPropagationStep::WaitDepth`,
    /// it passes its value on once the steps above it are done, and so does it
    /// a gesture when `gesturesWait` (a formula; a multiple link forwards a
    /// capture at once).
    void AddWaiting(const void* object, bool gesturesWait);

    /// `before` is best joined before `after`, though no change passes from
    /// one to the other (two readers of one object, which it tells in the
    /// order they were joined): an order only `Order` keeps where it can.
    void AddOrdering(const void* before, const void* after);

    /// What `object` answers depends on the order of what it hears (a trigger
    /// bound, a difference, a state a change can switch): nothing that
    /// reaches it may wait when reached again.
    void AddOrderSensitive(const void* object);

    /// Several links write `object`, so the last to write it wins: nothing
    /// that reaches it may wait but when reached again, which would change
    /// which is last.
    void AddWrittenBySeveral(const void* object);

    /// By each of `ends`, whether it is one of `starts` or a path leads to it
    /// from one of them.
    std::vector<bool> Reaches(const std::vector<const void*>& starts, const std::vector<const void*>& ends) const;

    /// How far one change can run along the paths, counting its steps up to
    /// `mostSteps` + 1. Never more than a change can run: where a path leads
    /// back to where it started, the depth leaves out the paths that a
    /// depth-first walk finds closing a cycle. On wiring too large to
    /// measure within a fixed amount of work, the steps found so far.
    SPropagationReach Measure(int mostSteps) const;

    /// The order of every object named: each after everything that leads to
    /// it and after what `AddOrdering` puts before it, but along a cycle,
    /// where they go in the order named, as do those nothing orders.
    std::unordered_map<const void*, SPropagationOrder> Order() const;

    /// `Measure` and `Order` at once, which keeps what they found for `Grow`
    /// and `ReachedByLongChanges`; the reach, the order in `order`.
    SPropagationReach Settle(int mostSteps, std::unordered_map<const void*, SPropagationOrder>& order);

    /// By each of `ends`, whether a change that the last `Settle` measured
    /// passing more than its `mostSteps` steps reaches it. The measure goes
    /// on past the first such change, within its fixed amount of work.
    std::vector<bool> ReachedByLongChanges(const std::vector<const void*>& ends) const;

    /// Measures and places the objects named since the last `Settle` or
    /// `Grow` as `Settle` would, where that leaves every earlier waiting
    /// object's place as it stands: the new objects may follow earlier ones
    /// and lead into earlier ones (write them, read them), and a cycle of new
    /// objects may run through one earlier group that already lies on a
    /// cycle or holds no waiting object; an earlier object may become one
    /// that several links write. Not where an earlier object gets another
    /// flag (`AddWaiting`, `AddOrderSensitive`) or an ordering after a new
    /// one, where a path joins two earlier objects, where new objects close a
    /// cycle among themselves or join two earlier groups, nor where what an
    /// earlier waiting object reaches comes to judge order or be shared.
    /// The last `Settle` measured every change within its `mostSteps`, and
    /// so does this, counting the new steps high where counting them exactly
    /// would take the whole wiring: each step a new object adds, and each
    /// change that leads into an earlier object counted as long as the
    /// longest change before, unless nothing after that object steps on.
    /// The new objects are ranked after all that leads to them and before
    /// all they lead to, the earlier ones keep their ranks. Then `reach` is
    /// how far one change can run through all of them, `order` gets the
    /// places of the new objects and of the earlier ones whose flags changed
    /// (a target several links write, a member of a group that became a
    /// cycle), and the result is true. False otherwise: the graph must be
    /// joined again and settled. Costs what the new objects and the earlier
    /// ones whose flags they change touch, not the whole wiring.
    /// Where the last `Settle` measured a change passing its `mostSteps`,
    /// `pastBound` decides: `Refuse` returns false; `Keep` grows all the
    /// same and leaves the steps where `Settle` counted them, past the
    /// bound: wiring added where no earlier place moves only lengthens a
    /// change. `ReachedByLongChanges` still tells what `Settle` measured.
    enum class EPastBound
    {
        Refuse,
        Keep
    };
    bool Grow(SPropagationReach& reach, std::unordered_map<const void*, SPropagationOrder>& order,
              EPastBound pastBound = EPastBound::Refuse);

    /// The objects and paths `Settle` and `Grow` have visited so far: what
    /// declaring wiring piece by piece costs, counted rather than timed.
    long long Work() const { return m_Work; }

    /// How far apart `Settle` ranks the objects it orders, so that `Grow`
    /// can rank later ones between them.
    static constexpr long long RankSpacing = 1LL << 16;

private:
    /// By bit, the depths of the steps during which a change reaches an
    /// object; the last bit stands for any depth past the bound.
    using CDepths = std::bitset<CPropagationStep::MaxDepth + 2>;

    /// What the last `Settle` and the `Grow`s after it found, by node.
    struct SSettled
    {
        /// The nodes measured and placed; those named after are new.
        std::size_t nodes = 0;
        int mostSteps = 0;
        /// Whether `Grow` may extend what was found.
        bool growable = false;
        /// Whether `Settle` measured a change passing `mostSteps`: the steps
        /// are not counted again while what it found grows.
        bool pastBound = false;
        /// Whether a node named since touched a measured one.
        bool disturbed = false;
        SPropagationReach reach;
        std::vector<SPropagationOrder> placements;
        /// The depths at which a change reaches the node: of a value, of a
        /// gesture.
        std::vector<CDepths> valueArrivals;
        std::vector<CDepths> gestureArrivals;
        /// The most times one change passes the node on.
        std::vector<long long> passes;
        /// Whether its group can start a change (no step leads into it).
        std::vector<bool> starts;
        /// Whether it reaches an order-sensitive node; one several links write.
        std::vector<bool> judges;
        std::vector<bool> shares;
        /// Whether it waits or a path leads to it from one that does: only
        /// then can what it reaches move a place.
        std::vector<bool> followsWaiting;
        /// The paths from measured nodes to new ones, as node and path.
        std::vector<std::pair<std::size_t, std::size_t>> hung;
        /// The paths from new nodes into measured ones, as node and path.
        std::vector<std::pair<std::size_t, std::size_t>> entering;
        /// The orderings of new nodes after measured ones, as both nodes.
        std::vector<std::pair<std::size_t, std::size_t>> hungOrderings;
        /// Measured nodes several links write since.
        std::vector<std::size_t> newlyShared;
        /// The listeners starting the changes that pass more than `mostSteps`.
        std::vector<std::size_t> longStarts;
        /// By node and path, whether the depths leave the path out as one
        /// that closes a cycle.
        std::vector<std::vector<bool>> closing;
        /// By node, its group: the nodes that reach each other.
        std::vector<std::size_t> groups;
        /// By group: its level, lower than that of every group its paths
        /// lead to (groups no path joins may share one); whether it is a
        /// cycle; its highest rank; one of its nodes.
        std::vector<long long> levels;
        std::vector<bool> cycles;
        std::vector<long long> lastRanks;
        std::vector<std::size_t> members;
        /// Above every level and rank given so far.
        long long nextLevel = 0;
        long long nextRank = 0;
    };

    /// What `Grow` finds of each new node, by its place after the measured
    /// ones.
    struct SGrowth
    {
        std::size_t first = 0;
        /// By new node (less `first`), its group among the new ones: the
        /// groups are numbered so that paths lead to higher numbers.
        std::vector<std::size_t> local;
        /// By new group, its nodes in the order named.
        std::vector<std::vector<std::size_t>> members;
        /// Whether a new group is a cycle of its own.
        std::vector<bool> cycles;
        /// The new nodes, group after group.
        std::vector<std::size_t> forward;
        /// By new group, the measured group it joins on a cycle through it,
        /// or none.
        std::vector<std::size_t> joins;
        /// By new node, whether a change of a measured node reaches it.
        std::vector<bool> reachedFromMeasured;
        /// Measured nodes whose places changed.
        std::vector<std::size_t> reported;
    };

    /// What `MeasureSteps` found of each node and change, for `Settle`: as
    /// `SSettled` holds them, and whether the fixed amount of work cut the
    /// measure short of some change.
    struct SStepsFound
    {
        std::vector<long long> passes;
        std::vector<bool> starts;
        std::vector<std::size_t> longStarts;
        bool cut = false;
    };

    struct SPath
    {
        std::size_t to;
        bool step;
    };

    std::size_t NodeOf(const void* object);

    /// Every node in an order whose paths, but those closing a cycle, all
    /// lead forwards; `closing` is made to mark those left out, by node and
    /// path.
    std::vector<std::size_t> ForwardOrder(std::vector<std::vector<bool>>& closing) const;

    /// The most nested step that passes a value (or, with `gestures`, a
    /// gesture) on through a node that does not wait; by node, the depths
    /// reaching it in `arrivals`.
    int MeasureDepth(const std::vector<std::size_t>& order, const std::vector<std::vector<bool>>& closing,
                     const std::vector<SPropagationOrder>& placements, bool gestures,
                     std::vector<CDepths>& arrivals) const;
    /// Passes the depths `arrivals` holds of `node` on along its paths but
    /// those `closing` marks (none when null), into `arrivals` and `deepest`.
    void PassDepths(std::size_t node, const std::vector<bool>* closing,
                    const std::vector<SPropagationOrder>& placements, bool gestures, std::vector<CDepths>& arrivals,
                    int& deepest) const;
    /// Whether `node` waits for the steps above it when reached deep, with a
    /// value or, with `gestures`, a gesture.
    bool WaitsWhenDeep(std::size_t node, const std::vector<SPropagationOrder>& placements, bool gestures) const;
    /// The depths at which a change reaching `node` at `arrivals` leaves it.
    CDepths Leaves(std::size_t node, const CDepths& arrivals, const std::vector<SPropagationOrder>& placements,
                   bool gestures) const;
    /// Passes `leaves` along `path` into `arrivals`, and the depth of a value
    /// passed on into `deepest`.
    void Arrive(const SPath& path, const CDepths& leaves, const std::vector<SPropagationOrder>& placements,
                bool gestures, std::vector<CDepths>& arrivals, int& deepest) const;
    /// The most steps of one change, up to `mostSteps` + 1; with `found`, by
    /// node and change what `SStepsFound` holds, measuring every change.
    int MeasureSteps(int mostSteps, const std::vector<std::vector<bool>>& closing,
                     const std::vector<std::size_t>& groups, std::size_t groupCount,
                     const std::vector<SPropagationOrder>& placements, SStepsFound* found) const;

    /// By node from `first` on, less `first`, the nodes its paths lead to,
    /// less `first`: none leads before `first`.
    std::vector<std::vector<std::size_t>> Successors(std::size_t first) const;

    /// The group of nodes that reach each other through `next` (by node, the
    /// nodes it leads to) each node belongs to, the groups numbered so that
    /// paths between groups lead to higher numbers.
    static std::vector<std::size_t> Groups(const std::vector<std::vector<std::size_t>>& next, std::size_t& count);

    /// By node from `first` on (of `groups`, less `first`), whether it lies
    /// on a cycle and where a change reaching it may wait; the ranks are left
    /// to `Ranks`. With `judges` and `shares`, by node whether it reaches an
    /// order-sensitive node, one several links write.
    std::vector<SPropagationOrder> Placements(std::size_t first, const std::vector<std::size_t>& groups,
                                              std::size_t groupCount, std::vector<bool>* judges = nullptr,
                                              std::vector<bool>* shares = nullptr) const;

    /// By node from `first` on, less `first`, its rank: `first` for the one
    /// `Order` ranks first of them, and on; every earlier node comes before.
    std::vector<int> Ranks(std::size_t first) const;

    /// By each of `ends`, whether it is one of the nodes `starts` or a path
    /// leads to it from one of them.
    std::vector<bool> ReachesFrom(const std::vector<std::size_t>& starts,
                                  const std::vector<const void*>& ends) const;

    /// By node, whether it can wait or a path leads to it from one that can
    /// (of `groups`).
    std::vector<bool> FollowsWaiting(const std::vector<std::size_t>& groups, std::size_t groupCount) const;

    /// `NodeOf`, marking the settled wiring disturbed when the node is an
    /// earlier one.
    std::size_t MeasuredNodeOf(const void* object);

    /// The parts of `Grow`, each false where the new nodes would move an
    /// earlier waiting object's place or cannot be measured on their own.
    /// The groups of the new nodes: each its own, or a measured one it
    /// joins on a cycle; their levels.
    bool GrowGroups(SGrowth& growth);
    /// Lifts the levels of `start` and what follows it at levels up to
    /// `above` over `above`, leaving room for `room` levels between; false
    /// where that reaches a new node or a level it cannot pass.
    bool RaiseLevels(std::size_t start, long long above, long long room, std::size_t first);
    /// Marks, from `start` up against the paths through measured nodes,
    /// those `flags` does not mark yet: their flag of judging order
    /// (`judges`) or of sharing a target.
    bool MarkUpstream(std::size_t start, bool judges, std::size_t first);
    /// Marks `followsWaiting` from `start` down the paths, measured nodes only.
    void MarkDownstream(std::size_t start, std::size_t first);
    /// The flags and places of the new nodes, and the flags they change.
    bool GrowPlacements(const SGrowth& growth);
    /// Ranks the new nodes between what leads to them and what they lead to.
    bool GrowRanks(SGrowth& growth);
    /// Lifts the ranks of `start` and what follows it ranked up to `above`
    /// over `above`, in their order; false where that reaches a new or a
    /// waiting node or a rank it cannot pass.
    bool RaiseRanks(std::size_t start, long long above, SGrowth& growth);
    /// Passes the depths on from the new paths.
    void GrowDepths(const SGrowth& growth, SPropagationReach& grown);
    /// Counts the new steps high; false past the bound.
    bool GrowSteps(SGrowth& growth, SPropagationReach& grown);
    /// Whether a change passing `start` steps on anywhere after it, as far
    /// as a short walk tells (true when it cannot).
    bool StepsOnAfter(std::size_t start);
    /// The path from `node` leaves a cycle out of the depths.
    bool Closes(std::size_t node, std::size_t path) const
    {
        return path < m_Settled.closing[node].size() && m_Settled.closing[node][path];
    }

    std::unordered_map<const void*, std::size_t> m_Nodes;
    /// By node, its object.
    std::vector<const void*> m_Objects;
    std::vector<std::vector<SPath>> m_Paths;
    std::vector<int> m_Incoming;
    std::vector<bool> m_Waiting;
    std::vector<bool> m_GesturesWait;
    std::vector<bool> m_OrderSensitive;
    std::vector<bool> m_WrittenBySeveral;
    /// By node, the nodes best joined after it.
    std::vector<std::vector<std::size_t>> m_Before;
    /// By node, the nodes whose paths lead to it.
    std::vector<std::vector<std::size_t>> m_Sources;
    SSettled m_Settled;
    long long m_Work = 0;
};

} // namespace Orvex::DataModel
