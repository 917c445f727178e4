#include "Orvex/DataModel/PropagationGraph.h"

#include <algorithm>
#include <limits>
#include <numeric>
#include <utility>

namespace Orvex::DataModel {

std::size_t CPropagationGraph::NodeOf(const void* object)
{
    const auto found = m_Nodes.try_emplace(object, m_Paths.size());
    if (found.second)
    {
        m_Paths.emplace_back();
        m_Incoming.push_back(0);
        m_Restarts.push_back(false);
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

void CPropagationGraph::AddRestart(const void* object)
{
    m_Restarts[NodeOf(object)] = true;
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

int CPropagationGraph::MeasureDepth() const
{
    std::vector<std::vector<bool>> closing;
    const std::vector<std::size_t> order = ForwardOrder(closing);
    int depth = 0;
    // The steps nested when a change leaves each node, each node after all
    // that lead to it.
    std::vector<int> runs(m_Paths.size(), 0);
    for (std::size_t node = 0; node < m_Restarts.size(); ++node)
        runs[node] = m_Restarts[node] ? 1 : 0;
    for (const std::size_t node : order)
    {
        for (std::size_t path = 0; path < m_Paths[node].size(); ++path)
        {
            if (closing[node][path])
                continue;
            const SPath& to = m_Paths[node][path];
            const int run = runs[node] + (to.step ? 1 : 0);
            depth = std::max(depth, run);
            if (!m_Restarts[to.to])
                runs[to.to] = std::max(runs[to.to], run);
        }
    }
    return depth;
}

std::vector<std::size_t> CPropagationGraph::Groups(std::size_t& count) const
{
    // Tarjan's walk, on a stack of its own: it finds each group after every
    // group its paths lead to.
    const std::size_t nodes = m_Paths.size();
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
            if (path < m_Paths[node].size())
            {
                ++walk.back().second;
                const std::size_t to = m_Paths[node][path].to;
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

int CPropagationGraph::MeasureSteps(int mostSteps) const
{
    const std::size_t nodes = m_Paths.size();
    std::size_t groupCount = 0;
    const std::vector<std::size_t> groups = Groups(groupCount);
    std::vector<std::size_t> byGroup(nodes);
    std::iota(byGroup.begin(), byGroup.end(), std::size_t{0});
    std::stable_sort(byGroup.begin(), byGroup.end(),
                     [&](std::size_t a, std::size_t b) { return groups[a] < groups[b]; });
    // A change that starts below a step of another group runs inside a
    // change that starts above it, which reaches all it reaches and more:
    // only the groups no step leads into, even through writes, can start
    // the longest change.
    std::vector<bool> inner(groupCount, false);
    std::vector<int> listeners(nodes, 0);
    for (const std::size_t node : byGroup)
    {
        for (const SPath& path : m_Paths[node])
        {
            listeners[node] += path.step ? 1 : 0;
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
    // A change runs each listener it reaches once: those of every object
    // its first listener leads to.
    constexpr long long mostWork = 1LL << 24;
    long long work = 0;
    int steps = 0;
    std::vector<std::size_t> reached(nodes, 0);
    std::vector<std::size_t> queue;
    for (std::size_t slot = 0; slot < firsts.size() && steps <= mostSteps && work <= mostWork; ++slot)
    {
        const std::size_t mark = slot + 1;
        queue.assign(1, firsts[slot]);
        reached[firsts[slot]] = mark;
        long long runs = 0;
        for (std::size_t next = 0; next < queue.size() && runs <= mostSteps; ++next)
        {
            const std::size_t node = queue[next];
            runs += listeners[node];
            work += 1 + static_cast<long long>(m_Paths[node].size());
            for (const SPath& path : m_Paths[node])
            {
                if (reached[path.to] != mark)
                {
                    reached[path.to] = mark;
                    queue.push_back(path.to);
                }
            }
        }
        for (const std::size_t starter : starters[slot])
        {
            const long long change = runs + (reached[starter] == mark ? 0 : 1);
            steps = std::max(steps, static_cast<int>(std::min<long long>(change, mostSteps + 1LL)));
        }
    }
    return steps;
}

SPropagationReach CPropagationGraph::Measure(int mostSteps) const
{
    return SPropagationReach{MeasureDepth(), MeasureSteps(mostSteps)};
}

std::unordered_map<const void*, int> CPropagationGraph::Ranks() const
{
    std::vector<std::vector<bool>> closing;
    const std::vector<std::size_t> order = ForwardOrder(closing);
    std::vector<int> positions(m_Paths.size(), 0);
    for (std::size_t position = 0; position < order.size(); ++position)
        positions[order[position]] = static_cast<int>(position);
    std::unordered_map<const void*, int> ranks;
    for (const auto& [object, node] : m_Nodes)
        ranks.emplace(object, positions[node]);
    return ranks;
}

} // namespace Orvex::DataModel
