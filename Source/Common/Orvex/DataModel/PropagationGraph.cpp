/*
 * Models which objects pass changes to which, then works out in what order and how far a change
 * can run. The Add methods number each object by first mention and record paths, orderings and
 * marks in vectors indexed by that number. Groups joins objects on a common cycle, Placements
 * decides from the groups which objects may wait, and MeasureDepth and MeasureSteps bound nesting
 * and step count from both. Measure and Order compute these afresh, while Settle also keeps them
 * in m_Settled, against which the Add methods later note what touches already measured objects.
 */
#include "Orvex/DataModel/PropagationGraph.h"

#include <algorithm>
#include <functional>
#include <limits>
#include <numeric>
#include <queue>
#include <tuple>
#include <utility>

namespace Orvex::DataModel {

namespace {

/// The highest depth `depths` holds; -1 for none.
template <class TDepths>
int Deepest(const TDepths& depths)
{
    // The test comes before the decrement, so the unsigned index stops after 0 and an empty set
    // falls through.
    for (std::size_t depth = depths.size(); depth-- > 0;)
    {
        if (depths[depth])
            return static_cast<int>(depth);
    }
    return -1;
}

} // namespace

// Returns the object's number, giving a new object the next one. The per-node vectors grow
// together here, so a number in m_Nodes is a valid index into each of them; a further per-node
// vector would have to be extended here as well.
std::size_t CPropagationGraph::NodeOf(const void* object)
{
    const auto found = m_Nodes.try_emplace(object, m_Paths.size());
    if (found.second)
    {
        m_Objects.push_back(object);
        m_Paths.emplace_back();
        m_Incoming.push_back(0);
        m_Waiting.push_back(false);
        m_GesturesWait.push_back(false);
        m_OrderSensitive.push_back(false);
        m_WrittenBySeveral.push_back(false);
        m_Before.emplace_back();
        m_Sources.emplace_back();
    }
    return found.first->second;
}

// Serves marks that would alter results already measured: numbers below m_Settled.nodes existed at
// the last Settle, so touching one sets disturbed. A new object leaves the flag as it is.
std::size_t CPropagationGraph::MeasuredNodeOf(const void* object)
{
    const std::size_t node = NodeOf(object);
    m_Settled.disturbed = m_Settled.disturbed || node < m_Settled.nodes;
    return node;
}

// Records a path and how it relates to the last Settle. With 10 measured nodes, a path from 3 to
// 12 is hung, one from 12 to 3 is entering, and one from 3 to 5 is listed as hung and also
// disturbs the result.
void CPropagationGraph::AddPath(const void* from, const void* to, bool step)
{
    const std::size_t source = NodeOf(from);
    const std::size_t target = NodeOf(to);
    const bool measuredSource = source < m_Settled.nodes;
    const bool measuredTarget = target < m_Settled.nodes;
    m_Settled.disturbed = m_Settled.disturbed || (measuredSource && measuredTarget);
    // The entry names the source and the index the path is about to get, so it has to be taken
    // before the push below.
    if (measuredSource)
        m_Settled.hung.emplace_back(source, m_Paths[source].size());
    else if (measuredTarget)
        m_Settled.entering.emplace_back(source, m_Paths[source].size());
    m_Paths[source].push_back(SPath{target, step});
    m_Sources[target].push_back(source);
    ++m_Incoming[target];
}

void CPropagationGraph::AddObject(const void* object)
{
    NodeOf(object);
}

// An ordering into a measured object disturbs the result; one that leads from a measured object is
// listed in hungOrderings. Orderings affect Ranks alone: they carry no change and add neither
// depth nor steps.
void CPropagationGraph::AddOrdering(const void* before, const void* after)
{
    const std::size_t first = NodeOf(before);
    const std::size_t second = MeasuredNodeOf(after);
    if (first < m_Settled.nodes)
        m_Settled.hungOrderings.emplace_back(first, second);
    m_Before[first].push_back(second);
}

void CPropagationGraph::AddWaiting(const void* object, bool gesturesWait)
{
    const std::size_t node = MeasuredNodeOf(object);
    m_Waiting[node] = true;
    m_GesturesWait[node] = gesturesWait;
}

void CPropagationGraph::AddOrderSensitive(const void* object)
{
    m_OrderSensitive[MeasuredNodeOf(object)] = true;
}

// Unlike the waiting and order-sensitive marks, this one does not disturb the result. A measured
// object is listed in newlyShared at its first marking only, so the list holds no duplicates.
void CPropagationGraph::AddWrittenBySeveral(const void* object)
{
    const std::size_t node = NodeOf(object);
    if (node < m_Settled.nodes && !m_WrittenBySeveral[node])
        m_Settled.newlyShared.push_back(node);
    m_WrittenBySeveral[node] = true;
}

// Walks depth first and returns the nodes in reverse order of finishing, in which each path not
// flagged in closing leads from an earlier node to a later one. closing has the shape of m_Paths
// and flags paths back to a node still on the walk. For A to B, B to C and C to A, started at A,
// the path C to A is flagged and the order is A, B, C.
std::vector<std::size_t> CPropagationGraph::ForwardOrder(std::vector<std::vector<bool>>& closing) const
{
    const std::size_t count = m_Paths.size();
    closing.assign(count, {});
    for (std::size_t node = 0; node < count; ++node)
        closing[node].assign(m_Paths[node].size(), false);
    // Walks start where few paths arrive, at the start of a chain, so that a
    // chain whose steps lead both ways (connections) is walked end to end.
    std::vector<std::size_t> starts(count);
    std::iota(starts.begin(), starts.end(), std::size_t{0});
    std::stable_sort(starts.begin(), starts.end(),
                     [this](std::size_t a, std::size_t b) { return m_Incoming[a] < m_Incoming[b]; });
    enum class EState : unsigned char
    {
        Unseen,
        OnWalk,
        Done
    };
    std::vector<EState> states(count, EState::Unseen);
    std::vector<std::size_t> finished;
    finished.reserve(count);
    // The walk's own stack: a skin's chain may be far longer than the thread's.
    std::vector<std::pair<std::size_t, std::size_t>> walk;
    for (const std::size_t start : starts)
    {
        if (states[start] != EState::Unseen)
            continue;
        states[start] = EState::OnWalk;
        walk.emplace_back(start, 0);
        while (!walk.empty())
        {
            // These refer into the last entry of walk, so next++ advances the stored position. The
            // emplace_back below may move the entries, after which neither name may be used.
            auto& [node, next] = walk.back();
            if (next == m_Paths[node].size())
            {
                states[node] = EState::Done;
                finished.push_back(node);
                walk.pop_back();
                continue;
            }
            const std::size_t path = next++;
            const std::size_t to = m_Paths[node][path].to;
            // Only a node still on the walk closes a cycle. A finished one is merely reached by a
            // second way, and that path stays part of the forward order.
            if (states[to] == EState::OnWalk)
                closing[node][path] = true;
            else if (states[to] == EState::Unseen)
            {
                states[to] = EState::OnWalk;
                walk.emplace_back(to, 0);
            }
        }
    }
    std::reverse(finished.begin(), finished.end());
    return finished;
}

// Returns the deepest nesting a step can reach and fills arrivals with the depths possible at each
// node, one bit per depth. Nodes are taken in ForwardOrder, so a node's arrivals are complete
// before they are passed on and one pass is enough. A result of MaxDepth + 1 means the bound is
// passed.
int CPropagationGraph::MeasureDepth(const std::vector<std::size_t>& order,
                                    const std::vector<std::vector<bool>>& closing,
                                    const std::vector<SPropagationOrder>& placements, bool gestures,
                                    std::vector<CDepths>& arrivals) const
{
    // A change can start at any object (depth 0): its listeners run one step
    // deeper.
    arrivals.assign(m_Paths.size(), CDepths{1});
    int deepest = 0;
    for (const std::size_t node : order)
        PassDepths(node, &closing[node], placements, gestures, arrivals, deepest);
    return deepest;
}

// A null closing passes the depths along every path of the node.
void CPropagationGraph::PassDepths(std::size_t node, const std::vector<bool>* closing,
                                   const std::vector<SPropagationOrder>& placements, bool gestures,
                                   std::vector<CDepths>& arrivals, int& deepest) const
{
    const CDepths leaves = Leaves(node, arrivals[node], placements, gestures);
    for (std::size_t path = 0; path < m_Paths[node].size(); ++path)
    {
        if (closing == nullptr || !(*closing)[path])
            Arrive(m_Paths[node][path], leaves, placements, gestures, arrivals, deepest);
    }
}

// An object marked as waiting still counts as a plain one here when Placements cleared
// waitsAnywhere, and for gestures also when it was added without gesturesWait.
bool CPropagationGraph::WaitsWhenDeep(std::size_t node, const std::vector<SPropagationOrder>& placements,
                                      bool gestures) const
{
    return m_Waiting[node] && placements[node].waitsAnywhere && (!gestures || m_GesturesWait[node]);
}

CPropagationGraph::CDepths CPropagationGraph::Leaves(std::size_t node, const CDepths& arrivals,
                                                     const std::vector<SPropagationOrder>& placements,
                                                     bool gestures) const
{
    const auto below = [](std::size_t depths) {
        CDepths mask;
        for (std::size_t depth = 0; depth < depths; ++depth)
            mask[depth] = true;
        return mask;
    };
    static const CDepths within = below(CPropagationStep::MaxDepth + 1);
    static const CDepths answersAtOnce = below(CPropagationStep::WaitDepth + 1);
    // Deeper than it answers at once, a waiting object answers once the
    // steps above it are done, within the outermost step; past the bound
    // anything else passes nothing.
    const bool waits = WaitsWhenDeep(node, placements, gestures);
    // A waiting node reached at depths 0 and WaitDepth + 2 keeps depth 0, drops the deep one and
    // gets bit 1 instead, so it leaves at depths 0 and 1.
    CDepths leaves = arrivals & (waits ? answersAtOnce : within);
    if (waits && (arrivals & ~answersAtOnce).any())
        leaves[1] = true;
    return leaves;
}

// Merges the depths leaving a node into those of the path's target. A step nests one deeper, so
// its bits move up by one; a plain write keeps them.
void CPropagationGraph::Arrive(const SPath& path, const CDepths& leaves,
                               const std::vector<SPropagationOrder>& placements, bool gestures,
                               std::vector<CDepths>& arrivals, int& deepest) const
{
    constexpr std::size_t past = CPropagationStep::MaxDepth + 1;
    CDepths arrives = leaves;
    if (path.step)
    {
        arrives <<= 1;
        // Bit past stands for all depths beyond MaxDepth, so it takes the bit coming up from
        // MaxDepth and also keeps its own, which the shift alone would move away.
        arrives[past] = leaves[past] || leaves[past - 1];
    }
    arrivals[path.to] |= arrives;
    // A target that waits when deep is left out, as it does not answer at the depth where it is
    // reached; its arrivals still record that depth for Leaves.
    if (path.step && !WaitsWhenDeep(path.to, placements, gestures))
        deepest = std::max(deepest, Deepest(arrives));
}

// Numbers the groups of nodes that can reach each other so that a path between two groups leads
// from the lower number to the higher. Placements, MeasureSteps, FollowsWaiting and the levels in
// Settle rest on that order. A node that shares no cycle with another gets a group of its own.
std::vector<std::size_t> CPropagationGraph::Groups(const std::vector<std::vector<std::size_t>>& next,
                                                   std::size_t& count)
{
    // Tarjan's walk, on a stack of its own: it finds each group after every
    // group its paths lead to.
    const std::size_t nodes = next.size();
    constexpr std::size_t unseen = std::numeric_limits<std::size_t>::max();
    std::vector<std::size_t> found(nodes, unseen);
    std::vector<std::size_t> lowest(nodes, 0);
    std::vector<std::size_t> groups(nodes, 0);
    std::vector<bool> open(nodes, false);
    std::vector<std::size_t> members;
    std::vector<std::pair<std::size_t, std::size_t>> walk;
    std::size_t seen = 0;
    count = 0;
    // found is the position at which a node was first seen, lowest the earliest such position it
    // is known to lead back to, and members holds the nodes not yet given a group.
    const auto visit = [&](std::size_t node) {
        found[node] = lowest[node] = seen++;
        members.push_back(node);
        open[node] = true;
        walk.emplace_back(node, 0);
    };
    for (std::size_t start = 0; start < nodes; ++start)
    {
        if (found[start] != unseen)
            continue;
        visit(start);
        while (!walk.empty())
        {
            // Copies rather than references, because visit grows walk and may move its entries.
            const std::size_t node = walk.back().first;
            const std::size_t path = walk.back().second;
            if (path < next[node].size())
            {
                ++walk.back().second;
                const std::size_t to = next[node][path];
                // A node whose group is already complete must not lower the value, or two groups
                // joined by a one-way path would be taken for one.
                if (found[to] == unseen)
                    visit(to);
                else if (open[to])
                    lowest[node] = std::min(lowest[node], found[to]);
                continue;
            }
            walk.pop_back();
            if (!walk.empty())
                lowest[walk.back().first] = std::min(lowest[walk.back().first], lowest[node]);
            // A lower value means the node leads back to one opened earlier, so its group is not
            // complete yet. Otherwise it is the first of its group, and what lies above it in
            // members belongs to it.
            if (lowest[node] != found[node])
                continue;
            std::size_t member = unseen;
            while (member != node)
            {
                member = members.back();
                members.pop_back();
                open[member] = false;
                groups[member] = count;
            }
            ++count;
        }
    }
    // The walk completes the last group of a chain first. For 0 to 1 to 2 the nodes get 2, 1 and
    // 0, which turn into 0, 1 and 2 here.
    for (std::size_t& group : groups)
        group = count - 1 - group;
    return groups;
}

// Returns the most steps one change is found to set off, counted no further than mostSteps + 1.
// For steps A to B, B to C and B to D, only A can start the longest change: B is the first object
// reached, its two steps give runs = 2, and the step from A makes 3. With found, it also records
// each node's highest pass count and the starts that exceed the bound.
int CPropagationGraph::MeasureSteps(int mostSteps, const std::vector<std::vector<bool>>& closing,
                                    const std::vector<std::size_t>& groups, std::size_t groupCount,
                                    const std::vector<SPropagationOrder>& placements, SStepsFound* found) const
{
    const std::size_t nodes = m_Paths.size();
    std::vector<std::size_t> byGroup(nodes);
    std::iota(byGroup.begin(), byGroup.end(), std::size_t{0});
    std::stable_sort(byGroup.begin(), byGroup.end(),
                     [&](std::size_t a, std::size_t b) { return groups[a] < groups[b]; });
    // A change that starts below a step of another group runs inside a
    // change that starts above it, which reaches all it reaches and more:
    // only the groups no step leads into, even through writes, can start
    // the longest change.
    std::vector<bool> inner(groupCount, false);
    // Group order makes a group's flag final before its own paths are read. A step marks the
    // target's group at once, while a plain write hands on a mark that the source's group already
    // has.
    for (const std::size_t node : byGroup)
    {
        for (const SPath& path : m_Paths[node])
        {
            if (groups[path.to] != groups[node] && (path.step || inner[groups[node]]))
                inner[groups[path.to]] = true;
        }
    }
    if (found != nullptr)
    {
        found->passes.assign(nodes, 0);
        found->starts.assign(nodes, false);
        for (std::size_t node = 0; node < nodes; ++node)
            found->starts[node] = !inner[groups[node]];
    }
    // Each listener of such a group's objects starts a change: the object it
    // belongs to, and the starting objects whose listener it is.
    std::vector<std::size_t> firsts;
    std::vector<std::vector<std::size_t>> starters;
    // Maps a node to its position in firsts, so an object that listens to several starting objects
    // is walked once for all of them.
    std::vector<std::size_t> slots(nodes, std::numeric_limits<std::size_t>::max());
    for (std::size_t node = 0; node < nodes; ++node)
    {
        if (inner[groups[node]])
            continue;
        for (const SPath& path : m_Paths[node])
        {
            if (!path.step)
                continue;
            if (slots[path.to] == std::numeric_limits<std::size_t>::max())
            {
                slots[path.to] = firsts.size();
                firsts.push_back(path.to);
                starters.emplace_back();
            }
            starters[slots[path.to]].push_back(node);
        }
    }
    // How often a change passes each object on: a plain object once for each
    // time the most frequent of its writers writes it; a waiting object once
    // for each time it is reached, or at most twice when it waits when
    // reached again. On a cycle, where what comes back round passes on only
    // where values move, an object counts as a plain one: how long that
    // takes, the values tell, not the wiring. A cycle's closing paths add
    // nothing, so the objects a change reaches are taken in an order in which
    // each comes after all that lead to it.
    const long long most = mostSteps + 1LL;
    // Limits the nodes and paths looked at over all walks to about 16.8 million. The check comes
    // between walks, so a walk once begun is completed.
    constexpr long long mostWork = 1LL << 24;
    long long work = 0;
    int steps = 0;
    std::vector<std::size_t> reached(nodes, 0);
    std::vector<long long> arrivals(nodes, 0);
    std::vector<std::size_t> leading(nodes, 0);
    std::vector<std::size_t> queue;
    std::size_t slot = 0;
    // Without found, the first walk past the bound settles the answer. With found the loop goes
    // on, since longStarts needs the other starts that pass it too.
    for (; slot < firsts.size() && (steps <= mostSteps || found != nullptr) && work <= mostWork; ++slot)
    {
        // Marks run from 1 up, one per walk, so reached need not be cleared between walks.
        const std::size_t mark = slot + 1;
        queue.assign(1, firsts[slot]);
        reached[firsts[slot]] = mark;
        for (std::size_t next = 0; next < queue.size(); ++next)
        {
            const std::size_t node = queue[next];
            arrivals[node] = 0;
            leading[node] = 0;
            work += 1 + static_cast<long long>(m_Paths[node].size());
            for (std::size_t path = 0; path < m_Paths[node].size(); ++path)
            {
                const std::size_t to = m_Paths[node][path].to;
                if (!closing[node][path] && reached[to] != mark)
                {
                    reached[to] = mark;
                    queue.push_back(to);
                }
            }
        }
        // Counts the forward paths into each node from nodes of this walk alone. A path from
        // elsewhere would keep leading above 0, and the node would never be queued.
        for (const std::size_t node : queue)
        {
            work += 1 + static_cast<long long>(m_Paths[node].size());
            for (std::size_t path = 0; path < m_Paths[node].size(); ++path)
                leading[m_Paths[node][path].to] += closing[node][path] ? 0 : 1;
        }
        arrivals[firsts[slot]] = 1;
        queue.assign(1, firsts[slot]);
        long long runs = 0;
        for (std::size_t next = 0; next < queue.size(); ++next)
        {
            const std::size_t node = queue[next];
            work += 1 + static_cast<long long>(m_Paths[node].size());
            // A waiting object reached three times passes on 2 when waitsWhenReachedAgain is set,
            // and 3 when it is not.
            long long passes = arrivals[node];
            if (m_Waiting[node] && placements[node].waitsWhenReachedAgain)
                passes = std::min(passes, 2LL);
            if (found != nullptr)
                found->passes[node] = std::max(found->passes[node], passes);
            for (std::size_t path = 0; path < m_Paths[node].size(); ++path)
            {
                if (closing[node][path])
                    continue;
                const SPath& to = m_Paths[node][path];
                runs = std::min(most, runs + (to.step ? passes : 0));
                long long& arrives = arrivals[to.to];
                // Arrivals at a waiting object off a cycle add up, while other objects take the
                // largest single one. Paths with passes of 1 and 3 give 4 in the first case and 3
                // in the second.
                const bool eachReach = m_Waiting[to.to] && !placements[to.to].onCycle;
                arrives = eachReach ? std::min(most, arrives + passes) : std::max(arrives, passes);
                // The node is queued when the last forward path into it has been counted, so its
                // arrivals are final when it is read.
                if (--leading[to.to] == 0)
                    queue.push_back(to.to);
            }
        }
        // runs leaves out the step from the starting object into the first one. It is added here
        // unless the walk reached that starting object itself.
        long long longest = 0;
        for (const std::size_t starter : starters[slot])
            longest = std::max(longest, std::min(runs + (reached[starter] == mark ? 0 : 1), most));
        steps = std::max(steps, static_cast<int>(longest));
        if (found != nullptr && longest > mostSteps)
            found->longStarts.push_back(firsts[slot]);
    }
    // With found given, only the work limit ends the loop early, so a remaining slot means that
    // starts were left untried.
    if (found != nullptr)
        found->cut = slot < firsts.size();
    return steps;
}

// Leaves m_Settled alone. The first depth pass is for values, the second for gestures; they can
// share arrivals because MeasureDepth resets it at its start.
SPropagationReach CPropagationGraph::Measure(int mostSteps) const
{
    std::vector<std::vector<bool>> closing;
    const std::vector<std::size_t> order = ForwardOrder(closing);
    std::size_t groupCount = 0;
    const std::vector<std::size_t> groups = Groups(Successors(0), groupCount);
    const std::vector<SPropagationOrder> placements = Placements(0, groups, groupCount);
    std::vector<CDepths> arrivals;
    return SPropagationReach{MeasureDepth(order, closing, placements, false, arrivals),
                             MeasureDepth(order, closing, placements, true, arrivals),
                             MeasureSteps(mostSteps, closing, groups, groupCount, placements, nullptr)};
}

// Works on the nodes from first on, with groups numbered for those nodes alone. None of their
// paths may lead below first, or the unsigned path.to - first wraps round. The ranks are left for
// the caller to fill in.
std::vector<SPropagationOrder> CPropagationGraph::Placements(std::size_t first,
                                                             const std::vector<std::size_t>& groups,
                                                             std::size_t groupCount, std::vector<bool>* judges,
                                                             std::vector<bool>* shares) const
{
    const std::size_t nodes = m_Paths.size() - first;
    std::vector<bool> cycles(nodes, false);
    std::vector<std::vector<std::size_t>> members(groupCount);
    for (std::size_t node = 0; node < nodes; ++node)
    {
        members[groups[node]].push_back(node);
        // A path from a node to itself makes a cycle even in a group of one.
        for (const SPath& path : m_Paths[first + node])
            cycles[node] = cycles[node] || path.to == first + node;
    }
    // Groups are numbered so that paths lead to higher numbers: a group
    // reaches what `marked` marks when a member is marked, or a group it
    // leads to.
    const auto reaching = [&](const std::vector<bool>& marked) {
        std::vector<bool> reaches(groupCount, false);
        // Going from the highest group down means the groups a path leads to are already decided.
        for (std::size_t group = groupCount; group-- > 0;)
        {
            for (const std::size_t node : members[group])
            {
                bool found = marked[first + node];
                for (const SPath& path : m_Paths[first + node])
                    found = found || reaches[groups[path.to - first]];
                reaches[group] = reaches[group] || found;
            }
        }
        return reaches;
    };
    const std::vector<bool> sensitive = reaching(m_OrderSensitive);
    const std::vector<bool> shared = reaching(m_WrittenBySeveral);
    std::vector<SPropagationOrder> placements(nodes);
    for (std::size_t node = 0; node < nodes; ++node)
    {
        SPropagationOrder& placed = placements[node];
        placed.onCycle = cycles[node] || members[groups[node]].size() > 1;
        // A waiting object off a cycle that reaches an object written by several, but no
        // order-sensitive one, gets waitsWhenReachedAgain true and waitsAnywhere false. An
        // object's own marks count as reached.
        placed.waitsWhenReachedAgain = m_Waiting[first + node] && !placed.onCycle && !sensitive[groups[node]];
        placed.waitsAnywhere = placed.waitsWhenReachedAgain && !shared[groups[node]];
    }
    for (auto [by, flags] : {std::pair(judges, &sensitive), std::pair(shares, &shared)})
    {
        if (by == nullptr)
            continue;
        by->resize(nodes);
        for (std::size_t node = 0; node < nodes; ++node)
            (*by)[node] = (*flags)[groups[node]];
    }
    return placements;
}

// Starts the graph does not know are skipped; the answers match ends by position.
std::vector<bool> CPropagationGraph::Reaches(const std::vector<const void*>& starts,
                                             const std::vector<const void*>& ends) const
{
    std::vector<std::size_t> nodes;
    for (const void* start : starts)
    {
        const auto found = m_Nodes.find(start);
        if (found != m_Nodes.end())
            nodes.push_back(found->second);
    }
    return ReachesFrom(nodes, ends);
}

// Takes its starts from m_Settled but follows the paths as they stand now, including any added
// since.
std::vector<bool> CPropagationGraph::ReachedByLongChanges(const std::vector<const void*>& ends) const
{
    return ReachesFrom(m_Settled.longStarts, ends);
}

// Follows closing paths and plain writes as well as steps; reached keeps a cycle from being walked
// again. A start counts as reached itself, and an end the graph does not know gives false.
std::vector<bool> CPropagationGraph::ReachesFrom(const std::vector<std::size_t>& starts,
                                                 const std::vector<const void*>& ends) const
{
    std::vector<bool> reached(m_Paths.size(), false);
    std::vector<std::size_t> walk;
    for (const std::size_t start : starts)
    {
        if (!reached[start])
        {
            reached[start] = true;
            walk.push_back(start);
        }
    }
    while (!walk.empty())
    {
        const std::size_t node = walk.back();
        walk.pop_back();
        for (const SPath& path : m_Paths[node])
        {
            if (!reached[path.to])
            {
                reached[path.to] = true;
                walk.push_back(path.to);
            }
        }
    }
    std::vector<bool> result;
    result.reserve(ends.size());
    for (const void* end : ends)
    {
        const auto found = m_Nodes.find(end);
        result.push_back(found != m_Nodes.end() && reached[found->second]);
    }
    return result;
}

// Numbers in the result are relative to first, and paths to nodes below it are dropped. Two paths
// between the same nodes stay two entries, which Ranks counts and releases one by one.
std::vector<std::vector<std::size_t>> CPropagationGraph::Successors(std::size_t first) const
{
    std::vector<std::vector<std::size_t>> next(m_Paths.size() - first);
    for (std::size_t node = first; node < m_Paths.size(); ++node)
    {
        for (const SPath& path : m_Paths[node])
        {
            if (path.to >= first)
                next[node - first].push_back(path.to - first);
        }
    }
    return next;
}

// Tells for each node whether its group holds a waiting object or can be reached from one.
std::vector<bool> CPropagationGraph::FollowsWaiting(const std::vector<std::size_t>& groups,
                                                    std::size_t groupCount) const
{
    const std::size_t nodes = m_Paths.size();
    std::vector<bool> follows(groupCount, false);
    for (std::size_t node = 0; node < nodes; ++node)
        follows[groups[node]] = follows[groups[node]] || m_Waiting[node];
    // Groups are numbered so that paths lead to higher numbers.
    std::vector<std::size_t> byGroup(nodes);
    std::iota(byGroup.begin(), byGroup.end(), std::size_t{0});
    std::stable_sort(byGroup.begin(), byGroup.end(),
                     [&](std::size_t a, std::size_t b) { return groups[a] < groups[b]; });
    // A group's flag is final by its turn, so a waiting object at the head of a chain marks the
    // whole chain in this one pass.
    for (const std::size_t node : byGroup)
    {
        if (!follows[groups[node]])
            continue;
        for (const SPath& path : m_Paths[node])
            follows[groups[path.to]] = true;
    }
    std::vector<bool> byNode(nodes);
    for (std::size_t node = 0; node < nodes; ++node)
        byNode[node] = follows[groups[node]];
    return byNode;
}

// Places each group after the groups whose paths or orderings lead to it. For three objects where
// 2 leads to 0, object 1 is free and named earliest, so it goes first, then 2, then 0: the ranks
// are 2, 0 and 1.
std::vector<int> CPropagationGraph::Ranks(std::size_t first) const
{
    const std::size_t nodes = m_Paths.size() - first;
    std::size_t groupCount = 0;
    std::vector<std::vector<std::size_t>> next = Successors(first);
    // Orderings join the paths before grouping, so one that contradicts a path merges both nodes
    // into a group instead of leaving nodes that never become free.
    for (std::size_t node = 0; node < nodes; ++node)
    {
        for (const std::size_t after : m_Before[first + node])
            next[node].push_back(after - first);
    }
    const std::vector<std::size_t> groups = Groups(next, groupCount);
    // Groups as they become free, the one holding the node named first
    // first; inside a group, its nodes in the order named. Every earlier
    // node is done: none is reached from these.
    std::vector<std::vector<std::size_t>> members(groupCount);
    std::vector<std::size_t> waitingFor(groupCount, 0);
    for (std::size_t node = 0; node < nodes; ++node)
    {
        members[groups[node]].push_back(node);
        for (const std::size_t to : next[node])
            waitingFor[groups[to]] += groups[to] != groups[node] ? 1 : 0;
    }
    using CFree = std::pair<std::size_t, std::size_t>;
    std::priority_queue<CFree, std::vector<CFree>, std::greater<>> free;
    for (std::size_t group = 0; group < groupCount; ++group)
    {
        // Members were added in rising order, so front is the group's earliest named node, and the
        // queue compares by it.
        if (waitingFor[group] == 0)
            free.emplace(members[group].front(), group);
    }
    std::vector<int> ranks(nodes, 0);
    int rank = static_cast<int>(first);
    while (!free.empty())
    {
        const std::size_t group = free.top().second;
        free.pop();
        for (const std::size_t node : members[group])
        {
            ranks[node] = rank++;
            for (const std::size_t to : next[node])
            {
                // Paths inside a group were not counted in waitingFor, so they must not be
                // released here either.
                if (groups[to] != group && --waitingFor[groups[to]] == 0)
                    free.emplace(members[groups[to]].front(), groups[to]);
            }
        }
    }
    return ranks;
}

// Cycles are judged by paths alone, since Successors leaves the orderings out; orderings act only
// through the ranks.
std::unordered_map<const void*, SPropagationOrder> CPropagationGraph::Order() const
{
    std::size_t groupCount = 0;
    const std::vector<std::size_t> groups = Groups(Successors(0), groupCount);
    std::vector<SPropagationOrder> placements = Placements(0, groups, groupCount);
    const std::vector<int> ranks = Ranks(0);
    std::unordered_map<const void*, SPropagationOrder> order;
    for (const auto& [object, node] : m_Nodes)
    {
        placements[node].rank = ranks[node] * RankSpacing;
        order.emplace(object, placements[node]);
    }
    return order;
}

// Measures the whole graph and keeps the intermediate results in m_Settled as the base against
// which later additions are noted. What order held before is replaced.
SPropagationReach CPropagationGraph::Settle(int mostSteps, std::unordered_map<const void*, SPropagationOrder>& order)
{
    // Built aside and moved in whole at the end, so the lists of additions noted since the last
    // call start again empty.
    SSettled settled;
    settled.nodes = m_Paths.size();
    settled.mostSteps = mostSteps;
    const std::vector<std::size_t> forward = ForwardOrder(settled.closing);
    std::size_t groupCount = 0;
    settled.groups = Groups(Successors(0), groupCount);
    const std::vector<std::size_t>& groups = settled.groups;
    settled.placements = Placements(0, groups, groupCount, &settled.judges, &settled.shares);
    settled.followsWaiting = FollowsWaiting(groups, groupCount);
    SStepsFound found;
    settled.reach =
        SPropagationReach{MeasureDepth(forward, settled.closing, settled.placements, false, settled.valueArrivals),
                          MeasureDepth(forward, settled.closing, settled.placements, true, settled.gestureArrivals),
                          MeasureSteps(mostSteps, settled.closing, groups, groupCount, settled.placements, &found)};
    settled.passes = std::move(found.passes);
    settled.starts = std::move(found.starts);
    settled.longStarts = std::move(found.longStarts);
    // A search cut by the work limit leaves passes and longStarts incomplete, so such a result is
    // not growable.
    settled.growable = !found.cut;
    settled.pastBound = settled.reach.steps > mostSteps;
    const std::vector<int> ranks = Ranks(0);
    // Levels spaced apart leave room for what later wiring puts between two
    // groups a path joins.
    constexpr long long spacing = 1LL << 16;
    settled.levels.resize(groupCount);
    settled.cycles.assign(groupCount, false);
    settled.lastRanks.assign(groupCount, std::numeric_limits<long long>::min());
    settled.members.resize(groupCount);
    // Three groups get levels 0, 65536 and 131072, and nextLevel becomes 196608.
    for (std::size_t group = 0; group < groupCount; ++group)
        settled.levels[group] = static_cast<long long>(group) * spacing;
    settled.nextLevel = static_cast<long long>(groupCount) * spacing;
    settled.nextRank = static_cast<long long>(settled.nodes) * RankSpacing;
    order.clear();
    for (const auto& [object, node] : m_Nodes)
    {
        const std::size_t group = groups[node];
        settled.placements[node].rank = ranks[node] * RankSpacing;
        // Members of one group agree on onCycle, so it does not matter which of them the map
        // yields last. members keeps a single node for each group, namely that last one.
        settled.cycles[group] = settled.placements[node].onCycle;
        settled.lastRanks[group] = std::max(settled.lastRanks[group], settled.placements[node].rank);
        settled.members[group] = node;
        order.emplace(object, settled.placements[node]);
        m_Work += 1 + static_cast<long long>(m_Paths[node].size());
    }
    m_Settled = std::move(settled);
    // settled has been moved from by now, so the reach is read from m_Settled.
    return m_Settled.reach;
}

} // namespace Orvex::DataModel
