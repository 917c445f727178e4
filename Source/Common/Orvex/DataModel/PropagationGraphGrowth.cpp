// Growing a settled propagation graph by the objects named since: each part
// costs what the new objects and the earlier ones whose flags they change
// touch, so that wiring declared piece by piece costs what it declares.

#include "Orvex/DataModel/PropagationGraph.h"

#include <algorithm>
#include <limits>
#include <tuple>
#include <unordered_set>

namespace Orvex::DataModel {

namespace {

constexpr std::size_t None = std::numeric_limits<std::size_t>::max();

/// The highest level of the groups that reach a node, or the lowest of those
/// it reaches, with the group at that level; `None` where several share it.
struct SLevelBound
{
    long long level;
    std::size_t group;
};

/// Takes `other` into `bound`: the higher level when `highest`, else the
/// lower.
void Meet(SLevelBound& bound, const SLevelBound& other, bool highest)
{
    // A strictly better level brings its own group along. Level 4 from group 2 met with level 4
    // from group 3 keeps level 4 but loses the group, and a later level 5 replaces both when the
    // highest is wanted. Once the group is lost at a level, only a better level can name one
    // again.
    if (highest ? other.level > bound.level : other.level < bound.level)
        bound = other;
    else if (other.level == bound.level && other.group != bound.group)
        bound.group = None;
}

// The starting values lose against every real level, so a bound still holding one of them means
// that no earlier group was met. GrowGroups tests for exactly that before it lifts anything.
constexpr SLevelBound NoneBelow{std::numeric_limits<long long>::min(), None};
constexpr SLevelBound NoneAbove{std::numeric_limits<long long>::max(), None};

} // namespace

// Extends the settled state in place instead of settling the whole graph again. On true, `reach`
// holds the grown totals and `order` holds just the new objects and the earlier ones whose
// placement was reported as changed, not the whole graph. On false, neither output has been
// written.
bool CPropagationGraph::Grow(SPropagationReach& reach, std::unordered_map<const void*, SPropagationOrder>& order,
                             EPastBound pastBound)
{
    const std::size_t first = m_Settled.nodes;
    const std::size_t nodes = m_Paths.size();
    // A graph already past its bound is grown only for a caller that keeps such graphs, since
    // growing adds to the settled steps and does not bring them back under the bound.
    const bool grows =
        m_Settled.growable && !m_Settled.disturbed && (!m_Settled.pastBound || pastBound == EPastBound::Keep);
    // Cleared before any work, so that each early return below leaves a graph that refuses to grow
    // again. It is set once more only after all the parts have succeeded.
    m_Settled.growable = false;
    if (!grows)
        return false;
    // Whatever refuses below leaves the settled wiring half grown: the graph
    // is joined again and settled, which makes it anew.
    SGrowth growth;
    growth.first = first;
    // The order matters. Placements and ranks read the joins and group numbers that the groups
    // settle, ranks are written into the placements resized just before, and the depths and steps
    // further down read the finished placements.
    if (!GrowGroups(growth) || !GrowPlacements(growth) || !GrowRanks(growth))
        return false;
    SPropagationReach grown = m_Settled.reach;
    GrowDepths(growth, grown);
    // Once past the bound the steps are not counted any further: `grown` keeps the settled number,
    // and the lack of room cannot make the growth fail.
    if (!m_Settled.pastBound && !GrowSteps(growth, grown))
        return false;

    // Earlier objects that several links now write are reported together with those the growth
    // changed. The list is taken here because the pending lists are emptied next, ready for the
    // wiring declared after this growth.
    std::vector<std::size_t> reported = std::move(m_Settled.newlyShared);
    reported.insert(reported.end(), growth.reported.begin(), growth.reported.end());
    m_Settled.hung.clear();
    m_Settled.entering.clear();
    m_Settled.hungOrderings.clear();
    m_Settled.newlyShared.clear();
    m_Settled.nodes = nodes;
    m_Settled.reach = grown;
    m_Settled.growable = true;
    reach = grown;
    order.clear();
    for (std::size_t node = first; node < nodes; ++node)
        order.emplace(m_Objects[node], m_Settled.placements[node]);
    // An object may be reported more than once, for example when its ranks are lifted twice. The
    // first entry stands, and it is already right because placements are read only after all
    // changes are made.
    for (const std::size_t node : reported)
        order.emplace(m_Objects[node], m_Settled.placements[node]);
    return true;
}

// Groups the new objects among themselves, then finds for each new group the highest earlier level
// leading to it and the lowest it leads to. Those two bounds decide whether it stands alone, joins
// one earlier group on a cycle, or cannot be grown. It writes into the settled levels and cycles
// along the way, so a false result leaves them changed.
bool CPropagationGraph::GrowGroups(SGrowth& growth)
{
    const std::size_t first = growth.first;
    const std::size_t nodes = m_Paths.size();
    const std::size_t count = nodes - first;
    std::size_t groupCount = 0;
    // Local groups are numbered from 0 apart from the settled ones. The sweeps below rely on the
    // numbers rising along paths between groups: upward sweeps carry what comes from before,
    // downward sweeps what lies after.
    growth.local = Groups(Successors(first), groupCount);
    const std::vector<std::size_t>& local = growth.local;
    growth.members.assign(groupCount, {});
    growth.cycles.assign(groupCount, false);
    m_Settled.closing.resize(nodes);
    for (std::size_t node = first; node < nodes; ++node)
    {
        const std::size_t group = local[node - first];
        growth.members[group].push_back(node);
        growth.cycles[group] = growth.cycles[group] || growth.members[group].size() > 1;
        // Inside a new group, the depths leave out each path back to a node
        // named no later, so that the rest lead nowhere back.
        for (std::size_t path = 0; path < m_Paths[node].size(); ++path)
        {
            const std::size_t to = m_Paths[node][path].to;
            // With new objects 5 and 6 leading to each other, the path from 6 to 5 is closed and
            // the one from 5 to 6 is kept. An object leading to itself closes that path too, which
            // makes a cycle of a group with one member.
            if (to < first || local[to - first] != group || to > node)
                continue;
            growth.cycles[group] = true;
            m_Settled.closing[node].resize(m_Paths[node].size(), false);
            m_Settled.closing[node][path] = true;
        }
    }
    // Lists new objects group by group, and by number inside a group. Every path between new
    // objects that is not closed therefore leads to a later place in this list, so GrowDepths and
    // GrowSteps can finish an object's arrivals before passing them on.
    growth.forward.clear();
    for (const std::vector<std::size_t>& members : growth.members)
        growth.forward.insert(growth.forward.end(), members.begin(), members.end());
    m_Work += static_cast<long long>(count);

    // A new group lies on a cycle through earlier ones only where an earlier
    // group it leads to reaches one that leads to it, so no lower: levels
    // rise along every path.
    const auto boundOf = [this](std::size_t node) {
        const std::size_t group = m_Settled.groups[node];
        return SLevelBound{m_Settled.levels[group], group};
    };
    std::vector<SLevelBound> from(groupCount, NoneBelow);
    std::vector<bool> reached(groupCount, false);
    // Pending paths from earlier objects into new ones give the first bounds. The sweep after this
    // carries them on through the new groups, so a group fed only by other new groups still knows
    // the highest earlier level behind it.
    for (const auto& [source, path] : m_Settled.hung)
    {
        const std::size_t target = local[m_Paths[source][path].to - first];
        Meet(from[target], boundOf(source), true);
        reached[target] = true;
    }
    for (std::size_t group = 0; group < groupCount; ++group)
    {
        for (const std::size_t node : growth.members[group])
        {
            for (const SPath& path : m_Paths[node])
            {
                if (path.to < first || local[path.to - first] == group)
                    continue;
                Meet(from[local[path.to - first]], from[group], true);
                reached[local[path.to - first]] = reached[local[path.to - first]] || reached[group];
            }
        }
    }
    // Kept per object for GrowSteps, which counts a change coming from earlier objects on top of
    // the longest settled change, and one that begins among the new objects as a change of its
    // own.
    growth.reachedFromMeasured.resize(count);
    for (std::size_t node = 0; node < count; ++node)
        growth.reachedFromMeasured[node] = reached[local[node]];
    std::vector<SLevelBound> to(groupCount, NoneAbove);
    // Kept as a function because lifting changes the settled levels these bounds are read from. It
    // starts from empty bounds each time, as an old lower level would otherwise win over the
    // lifted one.
    const auto bindAbove = [&] {
        to.assign(groupCount, NoneAbove);
        for (const auto& [source, path] : m_Settled.entering)
            Meet(to[local[source - first]], boundOf(m_Paths[source][path].to), false);
        for (std::size_t group = groupCount; group-- > 0;)
        {
            for (const std::size_t node : growth.members[group])
            {
                for (const SPath& path : m_Paths[node])
                {
                    if (path.to >= first && local[path.to - first] != group)
                        Meet(to[group], to[local[path.to - first]], false);
                }
            }
        }
    };
    // Equal levels alone do not prove a cycle, since unrelated groups may share a level. Both
    // bounds must name the same single group.
    const auto joinsOne = [&](std::size_t group) {
        return from[group].level == to[group].level && from[group].group != None &&
               from[group].group == to[group].group;
    };
    bindAbove();
    // An earlier object a new one leads into may sit at a level no path asks
    // of it: what follows it is lifted over what leads to the new one.
    bool lifted = false;
    for (const auto& [source, path] : m_Settled.entering)
    {
        const std::size_t group = local[source - first];
        const std::size_t target = m_Paths[source][path].to;
        // Nothing needs lifting where no earlier object leads to the new group, where the target
        // already lies higher, or where the target belongs to the very group being joined. Lifting
        // in the last case would pull apart a cycle whose members must share one level.
        if (from[group].level == NoneBelow.level || boundOf(target).level > from[group].level ||
            (joinsOne(group) && from[group].group == m_Settled.groups[target]))
            continue;
        // The room leaves a level for each new group in between. With two new objects fed from
        // level 10 the target goes to 13, so that a chain of two can take 11 and 12.
        if (!RaiseLevels(target, from[group].level, static_cast<long long>(count) + 1, first))
            return false;
        lifted = true;
    }
    if (lifted)
        bindAbove();
    growth.joins.assign(groupCount, None);
    for (std::size_t group = 0; group < groupCount; ++group)
    {
        // A gap between the bounds means the group lies on no cycle with earlier ones. From 3 to 6
        // it stands alone, from 3 to 3 in one group it joins that group, and from 5 to 3 there is
        // no single group to join, so the growth is refused.
        if (from[group].level < to[group].level)
            continue;
        if (!joinsOne(group))
            return false;
        const std::size_t joined = from[group].group;
        growth.joins[group] = joined;
        if (m_Settled.cycles[joined])
            continue;
        // The earlier group becomes a cycle: only a waiting object's place
        // would change with it.
        const std::size_t member = m_Settled.members[joined];
        if (m_Waiting[member])
            return false;
        m_Settled.cycles[joined] = true;
        m_Settled.placements[member].onCycle = true;
        growth.reported.push_back(member);
    }

    // Levels: below what a group leads to, above what leads to it.
    std::vector<long long> levels(groupCount);
    long long highest = m_Settled.nextLevel;
    // Taken from the last group back, so that the levels a group leads to are known first. With a
    // next level of 20, a chain of three new groups leading nowhere else gets 22 for the last,
    // then 21 and 20, all at or above the next free level.
    for (std::size_t group = groupCount; group-- > 0;)
    {
        if (growth.joins[group] != None)
        {
            levels[group] = m_Settled.levels[growth.joins[group]];
            continue;
        }
        long long below = std::numeric_limits<long long>::max();
        for (const std::size_t node : growth.members[group])
        {
            for (const SPath& path : m_Paths[node])
            {
                if (path.to < first)
                    below = std::min(below, boundOf(path.to).level);
                else if (local[path.to - first] != group)
                    below = std::min(below, levels[local[path.to - first]]);
            }
        }
        levels[group] = below == std::numeric_limits<long long>::max()
                            ? m_Settled.nextLevel + static_cast<long long>(group)
                            : below - 1;
        highest = std::max(highest, levels[group] + 1);
    }
    const auto groupOf = [&](std::size_t node) {
        if (node < first)
            return m_Settled.groups[node];
        const std::size_t group = local[node - first];
        // Unjoined groups have no settled number yet. Counting down from the top gives each a
        // distinct value that cannot be mistaken for a settled group or for `None`.
        return growth.joins[group] != None ? growth.joins[group] : None - 1 - group;
    };
    const auto levelOf = [&](std::size_t node) {
        return node >= first ? levels[local[node - first]] : boundOf(node).level;
    };
    // The rule that settled levels keep: a path stays inside one group or climbs strictly. Groups
    // that were only bounded and lifted above are tested against it, path by path, before their
    // numbers are handed out.
    const auto rises = [&](std::size_t source, std::size_t target) {
        return groupOf(source) == groupOf(target) || levelOf(source) < levelOf(target);
    };
    for (const auto& [source, path] : m_Settled.hung)
    {
        if (!rises(source, m_Paths[source][path].to))
            return false;
    }
    for (const std::size_t node : growth.forward)
    {
        for (std::size_t path = 0; path < m_Paths[node].size(); ++path)
        {
            const std::size_t target = m_Paths[node][path].to;
            if (!rises(node, target))
                return false;
            // The path back into the group a new node joins is the one the
            // depths leave out, as a walk that found the group first would.
            if (target < first && groupOf(node) == groupOf(target))
            {
                m_Settled.closing[node].resize(m_Paths[node].size(), false);
                m_Settled.closing[node][path] = true;
            }
        }
    }
    m_Settled.nextLevel = highest;
    m_Settled.groups.resize(nodes);
    // Only unjoined groups get a new settled entry. The new objects of a joined group take over
    // its number, so its level, cycle flag and representative member are shared with the earlier
    // objects.
    std::vector<std::size_t> ids(groupCount);
    for (std::size_t group = 0; group < groupCount; ++group)
    {
        ids[group] = growth.joins[group];
        if (ids[group] != None)
            continue;
        ids[group] = m_Settled.levels.size();
        m_Settled.levels.push_back(levels[group]);
        m_Settled.cycles.push_back(growth.cycles[group]);
        // The lowest value marks a group with no rank yet. GrowRanks raises it to the highest rank
        // among the members, which a later growth needs when it joins this group.
        m_Settled.lastRanks.push_back(std::numeric_limits<long long>::min());
        m_Settled.members.push_back(growth.members[group].front());
    }
    for (std::size_t node = first; node < nodes; ++node)
        m_Settled.groups[node] = ids[local[node - first]];
    return true;
}

// Lifts `start` and what follows it at or below `above`, leaving `room` levels free in between.
// The levels are written only at the end, so a refusal here moves none of them. It refuses when
// the walk leads back to a new object, grows too large, or would end level with something left in
// place.
bool CPropagationGraph::RaiseLevels(std::size_t start, long long above, long long room, std::size_t first)
{
    // Bounds the cost by the size of the growth: one new object gives a room of 2 and so at most
    // 96 lifted objects. Beyond that, settling anew takes over.
    const std::size_t mostVisits = 64 + 16 * static_cast<std::size_t>(room);
    std::vector<std::size_t> walk{start};
    std::vector<std::size_t> lifted{start};
    std::unordered_set<std::size_t> seen{start};
    while (!walk.empty())
    {
        const std::size_t node = walk.back();
        walk.pop_back();
        ++m_Work;
        for (const SPath& path : m_Paths[node])
        {
            if (path.to >= first)
                return false;
            if (seen.count(path.to) != 0 || m_Settled.levels[m_Settled.groups[path.to]] > above)
                continue;
            if (lifted.size() == mostVisits)
                return false;
            seen.insert(path.to);
            lifted.push_back(path.to);
            walk.push_back(path.to);
        }
    }
    // The lifted groups keep their order among themselves, one level each.
    std::vector<long long> old;
    for (const std::size_t node : lifted)
        old.push_back(m_Settled.levels[m_Settled.groups[node]]);
    std::sort(old.begin(), old.end());
    old.erase(std::unique(old.begin(), old.end()), old.end());
    // Old levels are packed to consecutive ones. With `above` 10 and a room of 3, the levels 4, 7
    // and 9 become 13, 14 and 15, and objects that shared a level still share one.
    const auto liftedLevel = [&](long long level) {
        return above + room + (std::lower_bound(old.begin(), old.end(), level) - old.begin());
    };
    for (const std::size_t node : lifted)
    {
        const long long level = liftedLevel(m_Settled.levels[m_Settled.groups[node]]);
        for (const SPath& path : m_Paths[node])
        {
            if (seen.count(path.to) == 0 && m_Settled.levels[m_Settled.groups[path.to]] <= level)
                return false;
        }
    }
    // All new levels are worked out before any is stored. Several lifted objects may belong to one
    // group, and storing at once would make the second of them look up a level already lifted.
    std::vector<std::pair<std::size_t, long long>> levels;
    for (const std::size_t node : lifted)
        levels.emplace_back(m_Settled.groups[node], liftedLevel(m_Settled.levels[m_Settled.groups[node]]));
    for (const auto& [group, level] : levels)
        m_Settled.levels[group] = level;
    return true;
}

// Sets one flag on `start` and on the earlier objects that lead to it: reaching what judges order
// when `judges`, else reaching a target written by several. A flagged start ends the walk at once,
// which relies on flags having been carried all the way up when they were set. New objects are
// left to the group sweeps in GrowPlacements.
bool CPropagationGraph::MarkUpstream(std::size_t start, bool judges, std::size_t first)
{
    std::vector<bool>& flags = judges ? m_Settled.judges : m_Settled.shares;
    if (flags[start])
        return true;
    flags[start] = true;
    std::vector<std::size_t> walk{start};
    while (!walk.empty())
    {
        const std::size_t node = walk.back();
        walk.pop_back();
        ++m_Work;
        const SPropagationOrder& placed = m_Settled.placements[node];
        // The flag being set would cancel this waiting: judges rule out waiting when reached
        // again, shared targets rule out waiting anywhere. An earlier object's waiting is not
        // changed here, so the growth is refused instead.
        if (judges ? placed.waitsWhenReachedAgain : placed.waitsAnywhere)
            return false;
        for (const std::size_t source : m_Sources[node])
        {
            if (source < first && !flags[source])
            {
                flags[source] = true;
                walk.push_back(source);
            }
        }
    }
    return true;
}

// Flags `start` and the earlier objects after it as following a waiting one. It stops at new
// objects, so its caller has to sweep the new groups again for paths that lead from here back into
// them.
void CPropagationGraph::MarkDownstream(std::size_t start, std::size_t first)
{
    std::vector<bool>& follows = m_Settled.followsWaiting;
    if (follows[start])
        return;
    follows[start] = true;
    std::vector<std::size_t> walk{start};
    while (!walk.empty())
    {
        const std::size_t node = walk.back();
        walk.pop_back();
        ++m_Work;
        for (const SPath& path : m_Paths[node])
        {
            if (path.to < first && !follows[path.to])
            {
                follows[path.to] = true;
                walk.push_back(path.to);
            }
        }
    }
}

// Works out the flags that decide waiting and then the placement of each new object, except its
// rank. Joins must be known first, because a joined group takes over the flags of its earlier
// member and may pass its own on to it.
bool CPropagationGraph::GrowPlacements(const SGrowth& growth)
{
    const std::size_t first = growth.first;
    const std::size_t nodes = m_Paths.size();
    const std::size_t groupCount = growth.members.size();
    const std::vector<std::size_t>& local = growth.local;
    m_Settled.placements.resize(nodes);
    m_Settled.judges.resize(nodes, false);
    m_Settled.shares.resize(nodes, false);
    m_Settled.followsWaiting.resize(nodes, false);
    const auto joinedMember = [&](std::size_t group) {
        return growth.joins[group] != None ? m_Settled.members[growth.joins[group]] : None;
    };

    // What follows a waiting object, group by group; earlier nodes marked
    // all the way down, which may lead into new groups again.
    std::vector<bool>& follows = m_Settled.followsWaiting;
    // Repeats while earlier objects get newly marked, since one of them may lead into a group this
    // round has already passed. It ends because each further round needs an earlier object that
    // was not marked before.
    for (bool marked = true; marked;)
    {
        marked = false;
        std::vector<bool> groupFollows(groupCount, false);
        for (const auto& [source, path] : m_Settled.hung)
        {
            if (follows[source])
                groupFollows[local[m_Paths[source][path].to - first]] = true;
        }
        for (std::size_t group = 0; group < groupCount; ++group)
        {
            const std::size_t member = joinedMember(group);
            bool flag = groupFollows[group] || (member != None && follows[member]);
            // A waiting object counts as following itself, so its whole group is flagged along
            // with everything it leads to.
            for (const std::size_t node : growth.members[group])
                flag = flag || m_Waiting[node];
            if (!flag)
                continue;
            if (member != None && !follows[member])
            {
                MarkDownstream(member, first);
                marked = true;
            }
            for (const std::size_t node : growth.members[group])
            {
                follows[node] = true;
                for (const SPath& path : m_Paths[node])
                {
                    if (path.to >= first)
                        groupFollows[local[path.to - first]] = true;
                    else if (!follows[path.to])
                    {
                        MarkDownstream(path.to, first);
                        marked = true;
                    }
                }
            }
        }
    }

    // Whether each reaches what judges order, and a target several links
    // write: earlier targets newly several first, then the new groups, then
    // the earlier ones that now reach what the new ones reach.
    for (const std::size_t target : m_Settled.newlyShared)
    {
        if (!MarkUpstream(target, false, first))
            return false;
    }
    for (const bool judges : {true, false})
    {
        std::vector<bool>& flags = judges ? m_Settled.judges : m_Settled.shares;
        const std::vector<bool>& marks = judges ? m_OrderSensitive : m_WrittenBySeveral;
        // Flags run against the paths, so groups are taken from the last to the first and read
        // what they lead to when it is already decided. All members of a group get the same flag,
        // as each reaches what the others reach.
        const auto mark = [&] {
            for (std::size_t group = groupCount; group-- > 0;)
            {
                const std::size_t member = joinedMember(group);
                bool flag = member != None && flags[member];
                for (const std::size_t node : growth.members[group])
                {
                    flag = flag || marks[node];
                    for (const SPath& path : m_Paths[node])
                        flag = flag || (path.to < first || local[path.to - first] != group ? flags[path.to] : false);
                }
                for (const std::size_t node : growth.members[group])
                    flags[node] = flag;
            }
        };
        mark();
        bool groupsMarked = false;
        for (std::size_t group = 0; group < groupCount; ++group)
        {
            const std::size_t member = joinedMember(group);
            if (member != None && flags[growth.members[group].front()] && !flags[member])
            {
                if (!MarkUpstream(member, judges, first))
                    return false;
                groupsMarked = true;
            }
        }
        // Marking a joined earlier member may also concern new groups that lead into earlier
        // objects upstream of it, so the new groups are read once more before the pending paths
        // are followed back.
        if (groupsMarked)
            mark();
        for (const auto& [source, path] : m_Settled.hung)
        {
            if (!flags[m_Paths[source][path].to] || flags[source])
                continue;
            // Today's places of what leads to `source` would move.
            if (follows[source] || !MarkUpstream(source, judges, first))
                return false;
        }
    }
    for (std::size_t node = first; node < nodes; ++node)
    {
        const std::size_t group = local[node - first];
        SPropagationOrder& placed = m_Settled.placements[node];
        placed.onCycle = growth.joins[group] != None || growth.cycles[group];
        // An object waits when reached again only if it is a waiting one, on no cycle, and does
        // not reach what judges order. Waiting anywhere asks for no shared target after it as
        // well, so the second flag implies the first.
        placed.waitsWhenReachedAgain = m_Waiting[node] && !placed.onCycle && !m_Settled.judges[node];
        placed.waitsAnywhere = placed.waitsWhenReachedAgain && !m_Settled.shares[node];
    }
    return true;
}

// Fits the new objects between the ranks of the earlier ones. First it lifts earlier objects that
// sit too low, then it collects an upper bound from what follows each new object, and last it
// picks ranks in local order. Paths between groups need strictly rising ranks, while orderings
// from `m_Before` are met by equal ones too.
bool CPropagationGraph::GrowRanks(SGrowth& growth)
{
    const std::size_t first = growth.first;
    const std::size_t count = m_Paths.size() - first;
    constexpr long long unbounded = std::numeric_limits<long long>::max();
    constexpr long long unbound = std::numeric_limits<long long>::min();
    const std::vector<int> local = Ranks(first);
    std::vector<std::size_t> byRank(count);
    // Turns local ranks into a visiting order. With `first` 10 and local ranks 12, 10 and 11 for
    // objects 10, 11 and 12, the order is 11, 12, 10.
    for (std::size_t node = 0; node < count; ++node)
        byRank[static_cast<std::size_t>(local[node]) - first] = first + node;
    std::vector<long long> ranks(count, 0);
    const auto rankOf = [&](std::size_t node) {
        return node >= first ? ranks[node - first] : m_Settled.placements[node].rank;
    };
    const auto sameGroup = [&](std::size_t a, std::size_t b) { return m_Settled.groups[a] == m_Settled.groups[b]; };
    // An earlier object a new one leads into may be ranked before what leads
    // to the new one, where nothing asked it to: it and what follows it are
    // lifted over that.
    std::vector<long long> fed(count, -1);
    for (const auto& [source, path] : m_Settled.hung)
    {
        const std::size_t target = m_Paths[source][path].to - first;
        fed[target] = std::max(fed[target], rankOf(source));
    }
    for (const auto& [before, node] : m_Settled.hungOrderings)
        fed[node - first] = std::max(fed[node - first], rankOf(before));
    for (const std::size_t node : byRank)
    {
        for (const SPath& path : m_Paths[node])
        {
            // The lift leaves one rank for every new object. Fed from rank 100 with three new
            // objects, an earlier target at 103 or lower is lifted to at least 104, which keeps
            // 101 to 103 free.
            if (path.to >= first)
                fed[path.to - first] = std::max(fed[path.to - first], fed[node - first]);
            else if (!sameGroup(node, path.to) && fed[node - first] >= 0 &&
                     rankOf(path.to) <= fed[node - first] + static_cast<long long>(count) &&
                     !RaiseRanks(path.to, fed[node - first] + static_cast<long long>(count), growth))
                return false;
        }
        for (const std::size_t after : m_Before[node])
            fed[after - first] = std::max(fed[after - first], fed[node - first]);
    }
    // Below what a node leads to: an earlier object it writes or reads into
    // bounds it and all that leads to it.
    std::vector<long long> highest(count, unbounded);
    for (auto node = byRank.rbegin(); node != byRank.rend(); ++node)
    {
        long long high = unbounded;
        for (const SPath& path : m_Paths[*node])
        {
            if (sameGroup(*node, path.to))
                continue;
            if (path.to >= first)
                high = highest[path.to - first] == unbounded ? high : std::min(high, highest[path.to - first] - 1);
            else
                high = std::min(high, rankOf(path.to) - 1);
        }
        // An ordering does not take a rank off the bound as a path does, since equal ranks satisfy
        // it. Subtracting one where the objects count as alike would use up scarce room between
        // two close earlier ranks.
        for (const std::size_t after : m_Before[*node])
            high = std::min(high, highest[after - first]);
        highest[*node - first] = high;
    }
    // Above what leads to it, where something earlier does; readers of one
    // object ranked alike answer in the order it tells them, which is the
    // order they were joined in. Else after everything, as settling places
    // them among themselves, or just below what bounds them.
    std::vector<long long> softLowest(count, unbound);
    for (const auto& [before, node] : m_Settled.hungOrderings)
        softLowest[node - first] = std::max(softLowest[node - first], rankOf(before));
    long long next = m_Settled.nextRank;
    for (const std::size_t node : byRank)
    {
        const std::size_t own = node - first;
        const std::size_t joined = growth.joins[growth.local[own]];
        // A new member of an earlier group is ranked after the highest rank that group has held,
        // because ranks inside one group are not compared along its paths and give no bound of
        // their own.
        long long low = joined != None ? m_Settled.lastRanks[joined] + 1 : unbound;
        for (const std::size_t source : m_Sources[node])
        {
            if (!sameGroup(source, node))
                low = std::max(low, rankOf(source) + 1);
        }
        const long long high = highest[own];
        const long long after = m_Settled.nextRank + (local[own] - static_cast<long long>(first)) * RankSpacing;
        long long rank = 0;
        // With nothing earlier after it, an object goes to the open end at its local place.
        // Between earlier ranks 40 and 50 it takes 41, the lowest that fits, leaving 42 to 49 for
        // what follows. With an upper bound but nothing before it, it takes 49, right under the
        // bound.
        if (high == unbounded)
            rank = std::max({low, softLowest[own], after});
        else if (low != unbound || softLowest[own] != unbound)
            rank = std::max(low, softLowest[own]);
        else
            rank = high;
        // No whole rank is left between the bounds, or the object would have to go below zero.
        // Ranks are not spread out again here, so the growth is refused.
        if (rank > high || rank < 0)
            return false;
        ranks[own] = rank;
        for (const std::size_t later : m_Before[node])
            softLowest[later - first] = std::max(softLowest[later - first], rank);
        next = std::max(next, rank + RankSpacing);
    }
    for (const auto& [source, path] : m_Settled.hung)
    {
        const std::size_t target = m_Paths[source][path].to;
        if (!sameGroup(source, target) && rankOf(source) >= rankOf(target))
            return false;
    }
    for (std::size_t node = first; node < m_Paths.size(); ++node)
    {
        const long long rank = ranks[node - first];
        m_Settled.placements[node].rank = rank;
        long long& last = m_Settled.lastRanks[m_Settled.groups[node]];
        last = std::max(last, rank);
    }
    // Moves on by at least one spacing per new object, even when they were fitted in lower down,
    // and past the highest rank handed out, so the next growth starts beyond all of them.
    m_Settled.nextRank = std::max(next, m_Settled.nextRank + static_cast<long long>(count) * RankSpacing);
    return true;
}

// Moves `start` and all that follows it at or below `above` to the ranks right after it, and
// reports each moved object. It walks both paths and orderings, and it checks everything before
// writing, so a refusal leaves the ranks as they were.
bool CPropagationGraph::RaiseRanks(std::size_t start, long long above, SGrowth& growth)
{
    const std::size_t first = growth.first;
    const std::size_t mostVisits = 64 + 16 * (m_Paths.size() - first);
    std::vector<std::size_t> walk{start};
    std::vector<std::size_t> lifted{start};
    std::unordered_set<std::size_t> seen{start};
    // False means the whole lift must be refused, true that the walk may go on, whether or not
    // `to` was added. An object already above the limit stays where it is and is checked against
    // the new ranks later.
    const auto follow = [&](std::size_t to) {
        if (to >= first)
            return false;
        if (seen.count(to) != 0 || m_Settled.placements[to].rank > above)
            return true;
        if (lifted.size() == mostVisits)
            return false;
        seen.insert(to);
        lifted.push_back(to);
        walk.push_back(to);
        return true;
    };
    while (!walk.empty())
    {
        const std::size_t node = walk.back();
        walk.pop_back();
        ++m_Work;
        // A waiting object keeps its rank: reaching one refuses the lift.
        if (m_Waiting[node])
            return false;
        for (const SPath& path : m_Paths[node])
        {
            if (!follow(path.to))
                return false;
        }
        for (const std::size_t after : m_Before[node])
        {
            if (!follow(after))
                return false;
        }
    }
    std::sort(lifted.begin(), lifted.end(), [this](std::size_t a, std::size_t b) {
        return m_Settled.placements[a].rank < m_Settled.placements[b].rank;
    });
    std::vector<long long> ranks(lifted.size());
    // Each lifted object gets a rank of its own, in the order of the old ones. Above 103, old
    // ranks 20, 50 and 90 become 104, 105 and 106.
    for (std::size_t index = 0; index < lifted.size(); ++index)
        ranks[index] = above + 1 + static_cast<long long>(index);
    const long long highest = ranks.back();
    for (const std::size_t node : lifted)
    {
        for (const SPath& path : m_Paths[node])
        {
            // Compared with the highest new rank rather than with the object's own, which is
            // stricter than needed. With new ranks 104 to 106, a follower left at 105 refuses the
            // lift even when only the object at 104 leads to it.
            if (seen.count(path.to) == 0 && m_Settled.placements[path.to].rank <= highest)
                return false;
        }
        for (const std::size_t after : m_Before[node])
        {
            if (seen.count(after) == 0 && m_Settled.placements[after].rank <= highest)
                return false;
        }
    }
    for (std::size_t index = 0; index < lifted.size(); ++index)
    {
        m_Settled.placements[lifted[index]].rank = ranks[index];
        long long& last = m_Settled.lastRanks[m_Settled.groups[lifted[index]]];
        last = std::max(last, ranks[index]);
        growth.reported.push_back(lifted[index]);
    }
    m_Settled.nextRank = std::max(m_Settled.nextRank, highest + RankSpacing);
    return true;
}

// Extends the arrival depths for values and for gestures in two separate rounds of the same steps.
// Arrivals come in over the pending paths, run through the new objects in forward order, and then
// spread through the earlier objects they deepen. The deepest value found is kept in `grown`.
void CPropagationGraph::GrowDepths(const SGrowth& growth, SPropagationReach& grown)
{
    const std::size_t first = growth.first;
    const std::vector<SPropagationOrder>& placements = m_Settled.placements;
    for (auto [arrivals, gestures, deepest] : {std::tuple(&m_Settled.valueArrivals, false, &grown.depth),
                                               std::tuple(&m_Settled.gestureArrivals, true, &grown.gestureDepth)})
    {
        arrivals->resize(m_Paths.size(), CDepths{1});
        // The depths only grow, and the paths the depths take lead nowhere
        // back: what a path into an earlier object moves is passed on again.
        std::vector<std::size_t> walk;
        const auto pass = [&, arrivals = arrivals, gestures = gestures, deepest = deepest](std::size_t node,
                                                                                           bool earlierOnly) {
            const CDepths leaves = Leaves(node, (*arrivals)[node], placements, gestures);
            for (std::size_t path = 0; path < m_Paths[node].size(); ++path)
            {
                ++m_Work;
                if (Closes(node, path))
                    continue;
                const SPath& taken = m_Paths[node][path];
                const CDepths before = (*arrivals)[taken.to];
                Arrive(taken, leaves, placements, gestures, *arrivals, *deepest);
                // In the forward round a changed new target is not queued, because its turn in
                // `forward` is still to come. Earlier targets have no turn there and must be
                // queued, and once the queue is being worked off every changed target is.
                if ((*arrivals)[taken.to] != before && (!earlierOnly || taken.to < first))
                    walk.push_back(taken.to);
            }
        };
        for (const auto& [source, path] : m_Settled.hung)
            Arrive(m_Paths[source][path], Leaves(source, (*arrivals)[source], placements, gestures), placements,
                   gestures, *arrivals, *deepest);
        for (const std::size_t node : growth.forward)
            pass(node, true);
        while (!walk.empty())
        {
            const std::size_t node = walk.back();
            walk.pop_back();
            pass(node, false);
        }
    }
}

bool CPropagationGraph::StepsOnAfter(std::size_t start)
{
    // Reaching this many objects answers true without looking further. That keeps the search short
    // and errs towards counting too many steps, which can cost a fresh settling but not hide a
    // long change.
    constexpr std::size_t mostVisits = 256;
    std::vector<std::size_t> walk{start};
    std::vector<std::size_t> seen{start};
    while (!walk.empty())
    {
        const std::size_t node = walk.back();
        walk.pop_back();
        ++m_Work;
        for (std::size_t path = 0; path < m_Paths[node].size(); ++path)
        {
            const SPath& taken = m_Paths[node][path];
            if (Closes(node, path) || std::find(seen.begin(), seen.end(), taken.to) != seen.end())
                continue;
            if (taken.step || seen.size() == mostVisits)
                return true;
            seen.push_back(taken.to);
            walk.push_back(taken.to);
        }
    }
    return false;
}

// Grows the bound on the steps of the longest change, without following each change through the
// graph. It returns false when the count passes the limit. As the count runs high, that does not
// prove the real changes are too long, only that this way of counting cannot tell.
bool CPropagationGraph::GrowSteps(SGrowth& growth, SPropagationReach& grown)
{
    // The steps counted high: each new step adds, to every change that
    // takes it, at most the most times one change passes its start on; a
    // change a new listener of a starting group starts takes one step more.
    // A change that goes on into an earlier object goes on at most as long
    // as the longest change before, each time the object passes it on:
    // added to the longest change where an earlier change led into the new
    // objects, else the length of a change of its own.
    const std::size_t first = growth.first;
    const std::size_t nodes = m_Paths.size();
    const std::size_t count = nodes - first;
    const std::vector<SPropagationOrder>& placements = m_Settled.placements;
    // Sums stop one above the limit. That is enough to show the limit was passed, and it keeps the
    // products and sums below from growing without end.
    const long long most = m_Settled.mostSteps + 1LL;
    m_Settled.passes.resize(nodes, 0);
    m_Settled.starts.resize(nodes, true);
    std::vector<long long>& passesOn = m_Settled.passes;
    std::vector<long long> arrivals(count, 0);
    std::vector<bool> startsAChange(count, false);
    long long added = 0;
    bool newChange = false;
    long long intoEarlierFromOld = 0;
    long long intoEarlierFromNew = 0;
    // A waiting object off any cycle adds up the passes arriving over its paths, while the others
    // take the largest. Arrivals of 2 and 3 make 5 in the first case and 3 in the second.
    const auto eachReach = [&](std::size_t node) { return m_Waiting[node] && !placements[node].onCycle; };
    // Raises how often a new change passes earlier objects on, for what
    // later wiring hangs on them; gives up where that comes back to new
    // objects, counted already, or costs more than the new wiring.
    long long budget = 64 + 8 * static_cast<long long>(count + m_Settled.entering.size());
    std::vector<std::size_t> raised;
    const auto raise = [&](std::size_t node, long long passes) {
        long long value =
            eachReach(node) ? std::min(most, passesOn[node] + passes) : std::max(passesOn[node], passes);
        // An object that waits when reached again passes one change on at most twice, however many
        // arrivals were added up before it.
        if (m_Waiting[node] && placements[node].waitsWhenReachedAgain)
            value = std::min(value, 2LL);
        if (value <= passesOn[node])
            return;
        passesOn[node] = value;
        raised.push_back(node);
    };
    const auto arrive = [&](std::size_t from, std::size_t index) {
        const SPath& path = m_Paths[from][index];
        const long long passes = passesOn[from];
        if (Closes(from, index))
            return true;
        if (path.step)
            added = std::min(most, added + passes);
        if (path.to < first)
        {
            const long long after = StepsOnAfter(path.to) ? m_Settled.reach.steps : 0;
            long long& into = growth.reachedFromMeasured[from - first] ? intoEarlierFromOld : intoEarlierFromNew;
            // A change passed on 3 times into an earlier object, with a longest settled change of
            // 4 steps, adds 12. Where no step was found after that object, it adds nothing.
            into = std::min(most, into + std::min(most, passes * after));
            raise(path.to, passes);
            while (!raised.empty())
            {
                const std::size_t node = raised.back();
                raised.pop_back();
                for (std::size_t next = 0; next < m_Paths[node].size(); ++next)
                {
                    if (Closes(node, next))
                        continue;
                    if (m_Paths[node][next].to >= first || --budget < 0)
                        return false;
                    ++m_Work;
                    raise(m_Paths[node][next].to, passesOn[node]);
                }
            }
            return true;
        }
        const std::size_t to = path.to - first;
        if (path.step)
        {
            startsAChange[to] = startsAChange[to] || m_Settled.starts[from];
            newChange = newChange || m_Settled.starts[from];
        }
        // An object goes on starting changes only while no step leads to it and every source seen
        // so far starts changes as well. One arrival against that settles it for good.
        m_Settled.starts[path.to] = m_Settled.starts[path.to] && !path.step && m_Settled.starts[from];
        arrivals[to] = eachReach(path.to) ? std::min(most, arrivals[to] + passes) : std::max(arrivals[to], passes);
        return true;
    };
    // The result can be ignored here: false comes only from the branch for earlier targets, and
    // pending paths lead to new objects. They must go first, so that the arrivals are in place
    // when the new objects pass them on.
    for (const auto& [from, path] : m_Settled.hung)
        arrive(from, path);
    for (const std::size_t node : growth.forward)
    {
        const std::size_t local = node - first;
        const long long reached = std::max(arrivals[local], startsAChange[local] ? 1LL : 0LL);
        passesOn[node] =
            m_Waiting[node] && placements[node].waitsWhenReachedAgain ? std::min(reached, 2LL) : reached;
        for (std::size_t path = 0; path < m_Paths[node].size(); ++path)
        {
            ++m_Work;
            if (!arrive(node, path))
                return false;
        }
    }
    // With 5 settled steps, 2 added and 3 from going back into earlier objects, the longest change
    // is 10. If changes of the new objects' own add 4 there, such a change counts 1 + 2 + 4 = 7,
    // so 10 stands. A limit of 9 would refuse it.
    const long long longest = std::max<long long>(grown.steps, newChange ? 1 : 0) + added + intoEarlierFromOld;
    const long long ownChange = intoEarlierFromNew > 0 ? 1 + added + intoEarlierFromNew : 0;
    grown.steps = static_cast<int>(std::min(most, std::max(longest, ownChange)));
    return grown.steps <= m_Settled.mostSteps;
}

} // namespace Orvex::DataModel
