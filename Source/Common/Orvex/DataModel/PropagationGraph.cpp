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

SPropagationReach CPropagationGraph::Measure() const
{
    std::vector<std::vector<bool>> closing(m_Paths.size());
    for (std::size_t node = 0; node < m_Paths.size(); ++node)
        closing[node].assign(m_Paths[node].size(), false);
    const std::vector<std::size_t> order = ForwardOrder(closing);
    SPropagationReach reach;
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
            reach.depth = std::max(reach.depth, run);
            if (!m_Restarts[to.to])
                runs[to.to] = std::max(runs[to.to], run);
        }
    }
    // The steps a change of each node causes, each node after all it leads
    // to; a restart's own steps are another change's.
    constexpr long long most = std::numeric_limits<int>::max();
    std::vector<long long> steps(m_Paths.size(), 0);
    for (auto node = order.rbegin(); node != order.rend(); ++node)
    {
        long long sum = 0;
        for (std::size_t path = 0; path < m_Paths[*node].size(); ++path)
        {
            if (closing[*node][path])
                continue;
            const SPath& to = m_Paths[*node][path];
            sum += (to.step ? 1 : 0) + (m_Restarts[to.to] ? 0 : steps[to.to]);
            sum = std::min(sum, most);
        }
        steps[*node] = sum;
        reach.steps = std::max(reach.steps, static_cast<int>(sum));
    }
    return reach;
}

} // namespace Orvex::DataModel
