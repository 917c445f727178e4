#pragma once

namespace Orvex::DataModel {

/// An object that recomputes once the steps of a change that reached it are
/// done (a formula, a multiple link): its rank places it among the objects
/// waiting together, so that whoever knows the wiring can have each object
/// run after everything that feeds it.
/// Thread: the object's. Real-time safe: yes.
class IPropagationOrder
{
public:
    /// Lower ranks run first; 0 until set.
    virtual void SetPropagationRank(int rank) = 0;
    virtual ~IPropagationOrder() = default;
};

} // namespace Orvex::DataModel
