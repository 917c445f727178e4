#pragma once

#include "Orvex/DataModel/PropagationOrder.h"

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
    /// is given, plus one.
    int steps = 0;
};

/// The ways a change can travel between objects, as the links, connections
/// and formulas joining them declare it, and what a change can take through
/// them (`CPropagationStep`), whatever values flow: so that a change longer
/// than the guards let run is known when the wiring is built, before anyone
/// moves anything; and the order in which objects are best joined and
/// answer, each after everything that feeds it.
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

    /// The most nested step that passes a value (or, with `gestures`, a
    /// gesture) on through a node that does not wait.
    int MeasureDepth(const std::vector<std::size_t>& order, const std::vector<std::vector<bool>>& closing,
                     const std::vector<SPropagationOrder>& placements, bool gestures) const;
    int MeasureSteps(int mostSteps, const std::vector<std::vector<bool>>& closing,
                     const std::vector<std::size_t>& groups, std::size_t groupCount,
                     const std::vector<SPropagationOrder>& placements) const;

    /// By node, the nodes its paths lead to.
    std::vector<std::vector<std::size_t>> Successors() const;

    /// The group of nodes that reach each other through `next` (by node, the
    /// nodes it leads to) each node belongs to, the groups numbered so that
    /// paths between groups lead to higher numbers.
    static std::vector<std::size_t> Groups(const std::vector<std::vector<std::size_t>>& next, std::size_t& count);

    /// By node, whether it lies on a cycle and where a change reaching it may
    /// wait; the ranks are left to `Order`.
    std::vector<SPropagationOrder> Placements(const std::vector<std::size_t>& groups, std::size_t groupCount) const;

    std::unordered_map<const void*, std::size_t> m_Nodes;
    std::vector<std::vector<SPath>> m_Paths;
    std::vector<int> m_Incoming;
    std::vector<bool> m_Waiting;
    std::vector<bool> m_GesturesWait;
    std::vector<bool> m_OrderSensitive;
    std::vector<bool> m_WrittenBySeveral;
    /// By node, the nodes best joined after it.
    std::vector<std::vector<std::size_t>> m_Before;
};

} // namespace Orvex::DataModel
