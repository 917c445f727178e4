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
    /// The most steps in all when every path passes it on, each path on its
    /// own until a restart (at most the largest int).
    int steps = 0;
};

/// The ways a change can travel between objects, as the links, connections
/// and formulas joining them declare it, and how many steps nested in one
/// another (`CPropagationStep`) a change can take through them, whatever
/// values flow: so that a chain longer than a change can run is known when
/// it is built, before anyone moves anything.
/// Thread: one at a time. Real-time safe: no.
/// Ownership: the objects are only names here; they are never touched.
class CPropagationGraph
{
public:
    /// A change of `from` reaches `to`, in one step when `step` (a link's or
    /// a connection's listener, a formula's binding), at once otherwise (a
    /// link writing its destination).
    void AddPath(const void* from, const void* to, bool step);

    /// `object` passes a change on only once the change that reached it has
    /// run its nested steps (a formula, `CDeferredNotification`): what
    /// follows it starts again one step below the outermost.
    void AddRestart(const void* object);

    /// How far one change can run along the paths. Exact where no path
    /// leads back to where it started; where one does, the paths that a
    /// depth-first walk finds closing a cycle are left out, so neither count
    /// exceeds what a change can really run.
    SPropagationReach Measure() const;

private:
    struct SPath
    {
        std::size_t to;
        bool step;
    };

    std::size_t NodeOf(const void* object);

    /// Every node in an order whose paths, but those closing a cycle, all
    /// lead forwards; `closing` marks those left out, by node and path.
    std::vector<std::size_t> ForwardOrder(std::vector<std::vector<bool>>& closing) const;

    std::unordered_map<const void*, std::size_t> m_Nodes;
    std::vector<std::vector<SPath>> m_Paths;
    std::vector<int> m_Incoming;
    std::vector<bool> m_Restarts;
};

} // namespace Orvex::DataModel
