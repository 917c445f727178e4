#pragma once

#include <cstddef>
#include <unordered_map>
#include <vector>

namespace Orvex::DataModel {

/// How far one change of one object can run.
struct SPropagationReach
{
    /// The most steps nested in one another.
    int depth = 0;
    /// The most steps one change takes when every object it reaches changes:
    /// each listener an object tells starts a change of its own, which runs
    /// every listener it reaches once. Counted up to the bound `Measure` is
    /// given, plus one.
    int steps = 0;
};

/// The ways a change can travel between objects, as the links, connections
/// and formulas joining them declare it, and what a change can take through
/// them (`CPropagationStep`), whatever values flow: so that a change longer
/// than the guards let run is known when the wiring is built, before anyone
/// moves anything; and the order in which the objects that wait for a change
/// (`CDeferredNotification`) run best, each after everything that feeds it.
/// Thread: one at a time. Real-time safe: no.
/// Ownership: the objects are only names here; they are never touched.
class CPropagationGraph
{
public:
    /// A change of `from` reaches `to`, in one step when `step` (a link's or
    /// a connection's listener, a formula's binding), at once otherwise (a
    /// link writing its destination).
    void AddPath(const void* from, const void* to, bool step);

    /// `object` passes a change, and a capture, on only once the change that
    /// reached it has run its nested steps (a formula): what follows it
    /// starts again one step below the outermost.
    void AddRestart(const void* object);

    /// How far one change can run along the paths, counting its steps up to
    /// `mostSteps` + 1. Never more than a change really runs: where a path
    /// leads back to where it started, the depth leaves out the paths that a
    /// depth-first walk finds closing a cycle; the steps count each listener
    /// once. On wiring too large to measure within a fixed amount of work,
    /// the steps found so far.
    SPropagationReach Measure(int mostSteps) const;

    /// The objects in an order in which each comes after everything that
    /// leads to it, but along paths closing a cycle: the rank of each
    /// object, by object; an object never named has none.
    std::unordered_map<const void*, int> Ranks() const;

private:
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

    int MeasureDepth() const;
    int MeasureSteps(int mostSteps) const;

    /// The group of nodes that reach each other each node belongs to, the
    /// groups numbered so that paths between groups lead to higher numbers.
    std::vector<std::size_t> Groups(std::size_t& count) const;

    std::unordered_map<const void*, std::size_t> m_Nodes;
    std::vector<std::vector<SPath>> m_Paths;
    std::vector<int> m_Incoming;
    std::vector<bool> m_Restarts;
};

} // namespace Orvex::DataModel
