#include "Orvex/DataModel/PropagationGraph.h"

#include "Orvex/DataModel/PropagationStep.h"

#include <algorithm>
#include <bitset>
#include <functional>
#include <limits>
#include <numeric>
#include <queue>
#include <utility>

namespace Orvex::DataModel {

std::size_t CPropagationGraph::NodeOf(const void* object)
{
    const auto found = m_Nodes.try_emplace(object, m_Paths.size());
    if (found.second)
    {
        m_Paths.emplace_back();
        m_Incoming.push_back(0);
        m_Waiting.push_back(false);
        m_GesturesWait.push_back(false);
        m_OrderSensitive.push_back(false);
        m_WrittenBySeveral.push_back(false);
        m_Before.emplace_back();
    }
    return found.first->second;
}

void CPropagationGraph::AddPath(const void* from, const void* to, bool step)
{
    const std::size_t source = NodeOf(from);
    const std::size_t target = NodeOf(to);
    m_Paths[source].push_back(SPath{target, step});
    ++m_Incoming[target];
}

void CPropagationGraph::AddObject(const void* object)
{
    NodeOf(object);
}

void CPropagationGraph::AddOrdering(const void* before, const void* after)
{
    const std::size_t first = NodeOf(before);
    m_Before[first].push_back(NodeOf(after));
}

void CPropagationGraph::AddWaiting(const void* object, bool gesturesWait)
{
    const std::size_t node = NodeOf(object);
    m_Waiting[node] = true;
    m_GesturesWait[node] = gesturesWait;
}

void CPropagationGraph::AddOrderSensitive(const void* object)
{
    m_OrderSensitive[NodeOf(object)] = true;
}

void CPropagationGraph::AddWrittenBySeveral(const void* object)
{
    m_WrittenBySeveral[NodeOf(object)] = true;
}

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

int CPropagationGraph::MeasureDepth(const std::vector<std::size_t>& order,
                                    const std::vector<std::vector<bool>>& closing,
                                    const std::vector<SPropagationOrder>& placements, bool gestures) const
{
    // By node, the depths of the steps during which a change reaches it; the
    // last bit stands for any depth past the bound. A change can start at
    // any object (depth 0): its listeners run one step deeper.
    constexpr std::size_t past = CPropagationStep::MaxDepth + 1;
    using CDepths = std::bitset<past + 1>;
    const auto deeper = [](const CDepths& depths) {
        CDepths shifted = depths << 1;
        shifted[past] = depths[past] || depths[past - 1];
        return shifted;
    };
    CDepths within;
    CDepths answersAtOnce;
    for (std::size_t depth = 0; depth < past; ++depth)
    {
        within[depth] = true;
        answersAtOnce[depth] = depth <= static_cast<std::size_t>(CPropagationStep::WaitDepth);
    }
    std::vector<CDepths> arrivals(m_Paths.size(), CDepths{1});
    int deepest = 0;
    const auto waitsWhenDeep = [&](std::size_t node) {
        return m_Waiting[node] && placements[node].waitsAnywhere && (!gestures || m_GesturesWait[node]);
    };
    for (const std::size_t node : order)
    {
        const bool waits = waitsWhenDeep(node);
        // Deeper than it answers at once, a waiting object answers once the
        // steps above it are done, within the outermost step; past the bound
        // anything else passes nothing.
        CDepths leaves = arrivals[node] & (waits ? answersAtOnce : within);
        if (waits && (arrivals[node] & ~answersAtOnce).any())
            leaves[1] = true;
        for (std::size_t path = 0; path < m_Paths[node].size(); ++path)
        {
            if (closing[node][path])
                continue;
            const SPath& to = m_Paths[node][path];
            const CDepths arrives = to.step ? deeper(leaves) : leaves;
            arrivals[to.to] |= arrives;
            if (!to.step || waitsWhenDeep(to.to))
                continue;
            for (std::size_t depth = past + 1; depth-- > 0;)
            {
                if (arrives[depth])
                {
                    deepest = std::max(deepest, static_cast<int>(depth));
                    break;
                }
            }
        }
    }
    return deepest;
}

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
            const std::size_t node = walk.back().first;
            const std::size_t path = walk.back().second;
            if (path < next[node].size())
            {
                ++walk.back().second;
                const std::size_t to = next[node][path];
                if (found[to] == unseen)
                    visit(to);
                else if (open[to])
                    lowest[node] = std::min(lowest[node], found[to]);
                continue;
            }
            walk.pop_back();
            if (!walk.empty())
                lowest[walk.back().first] = std::min(lowest[walk.back().first], lowest[node]);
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
    for (std::size_t& group : groups)
        group = count - 1 - group;
    return groups;
}

int CPropagationGraph::MeasureSteps(int mostSteps, const std::vector<std::vector<bool>>& closing,
                                    const std::vector<std::size_t>& groups, std::size_t groupCount,
                                    const std::vector<SPropagationOrder>& placements) const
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
    for (const std::size_t node : byGroup)
    {
        for (const SPath& path : m_Paths[node])
        {
            if (groups[path.to] != groups[node] && (path.step || inner[groups[node]]))
                inner[groups[path.to]] = true;
        }
    }
    // Each listener of such a group's objects starts a change: the object it
    // belongs to, and the starting objects whose listener it is.
    std::vector<std::size_t> firsts;
    std::vector<std::vector<std::size_t>> starters;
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
    constexpr long long mostWork = 1LL << 24;
    long long work = 0;
    int steps = 0;
    std::vector<std::size_t> reached(nodes, 0);
    std::vector<long long> arrivals(nodes, 0);
    std::vector<std::size_t> leading(nodes, 0);
    std::vector<std::size_t> queue;
    for (std::size_t slot = 0; slot < firsts.size() && steps <= mostSteps && work <= mostWork; ++slot)
    {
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
            long long passes = arrivals[node];
            if (m_Waiting[node] && placements[node].waitsWhenReachedAgain)
                passes = std::min(passes, 2LL);
            for (std::size_t path = 0; path < m_Paths[node].size(); ++path)
            {
                if (closing[node][path])
                    continue;
                const SPath& to = m_Paths[node][path];
                runs = std::min(most, runs + (to.step ? passes : 0));
                long long& arrives = arrivals[to.to];
                const bool eachReach = m_Waiting[to.to] && !placements[to.to].onCycle;
                arrives = eachReach ? std::min(most, arrives + passes) : std::max(arrives, passes);
                if (--leading[to.to] == 0)
                    queue.push_back(to.to);
            }
        }
        for (const std::size_t starter : starters[slot])
        {
            const long long change = runs + (reached[starter] == mark ? 0 : 1);
            steps = std::max(steps, static_cast<int>(std::min(change, most)));
        }
    }
    return steps;
}

SPropagationReach CPropagationGraph::Measure(int mostSteps) const
{
    std::vector<std::vector<bool>> closing;
    const std::vector<std::size_t> order = ForwardOrder(closing);
    std::size_t groupCount = 0;
    const std::vector<std::size_t> groups = Groups(Successors(), groupCount);
    const std::vector<SPropagationOrder> placements = Placements(groups, groupCount);
    return SPropagationReach{MeasureDepth(order, closing, placements, false),
                             MeasureDepth(order, closing, placements, true),
                             MeasureSteps(mostSteps, closing, groups, groupCount, placements)};
}

std::vector<SPropagationOrder> CPropagationGraph::Placements(const std::vector<std::size_t>& groups,
                                                             std::size_t groupCount) const
{
    const std::size_t nodes = m_Paths.size();
    std::vector<std::size_t> sizes(groupCount, 0);
    std::vector<bool> cycles(nodes, false);
    std::vector<std::vector<std::size_t>> members(groupCount);
    for (std::size_t node = 0; node < nodes; ++node)
    {
        members[groups[node]].push_back(node);
        for (const SPath& path : m_Paths[node])
            cycles[node] = cycles[node] || path.to == node;
    }
    // Groups are numbered so that paths lead to higher numbers: a group
    // reaches what `marked` marks when a member is marked, or a group it
    // leads to.
    const auto reaching = [&](const std::vector<bool>& marked) {
        std::vector<bool> reaches(groupCount, false);
        for (std::size_t group = groupCount; group-- > 0;)
        {
            for (const std::size_t node : members[group])
            {
                bool found = marked[node];
                for (const SPath& path : m_Paths[node])
                    found = found || reaches[groups[path.to]];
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
        placed.waitsWhenReachedAgain = m_Waiting[node] && !placed.onCycle && !sensitive[groups[node]];
        placed.waitsAnywhere = placed.waitsWhenReachedAgain && !shared[groups[node]];
    }
    return placements;
}

std::vector<bool> CPropagationGraph::Reaches(const std::vector<const void*>& starts,
                                             const std::vector<const void*>& ends) const
{
    std::vector<bool> reached(m_Paths.size(), false);
    std::vector<std::size_t> walk;
    for (const void* start : starts)
    {
        const auto found = m_Nodes.find(start);
        if (found != m_Nodes.end() && !reached[found->second])
        {
            reached[found->second] = true;
            walk.push_back(found->second);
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

std::vector<std::vector<std::size_t>> CPropagationGraph::Successors() const
{
    std::vector<std::vector<std::size_t>> next(m_Paths.size());
    for (std::size_t node = 0; node < m_Paths.size(); ++node)
    {
        for (const SPath& path : m_Paths[node])
            next[node].push_back(path.to);
    }
    return next;
}

std::unordered_map<const void*, SPropagationOrder> CPropagationGraph::Order() const
{
    const std::size_t nodes = m_Paths.size();
    std::size_t pathGroupCount = 0;
    const std::vector<std::vector<std::size_t>> paths = Successors();
    const std::vector<std::size_t> pathGroups = Groups(paths, pathGroupCount);
    std::vector<SPropagationOrder> placements = Placements(pathGroups, pathGroupCount);
    std::size_t groupCount = 0;
    std::vector<std::vector<std::size_t>> next = paths;
    for (std::size_t node = 0; node < nodes; ++node)
        next[node].insert(next[node].end(), m_Before[node].begin(), m_Before[node].end());
    const std::vector<std::size_t> groups = Groups(next, groupCount);
    // Groups as they become free, the one holding the node named first
    // first; inside a group, its nodes in the order named.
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
        if (waitingFor[group] == 0)
            free.emplace(members[group].front(), group);
    }
    std::vector<int> ranks(nodes, 0);
    int rank = 0;
    while (!free.empty())
    {
        const std::size_t group = free.top().second;
        free.pop();
        for (const std::size_t node : members[group])
        {
            ranks[node] = rank++;
            for (const std::size_t to : next[node])
            {
                if (groups[to] != group && --waitingFor[groups[to]] == 0)
                    free.emplace(members[groups[to]].front(), groups[to]);
            }
        }
    }
    std::unordered_map<const void*, SPropagationOrder> order;
    for (const auto& [object, node] : m_Nodes)
    {
        placements[node].rank = ranks[node];
        order.emplace(object, placements[node]);
    }
    return order;
}

} // namespace Orvex::DataModel
