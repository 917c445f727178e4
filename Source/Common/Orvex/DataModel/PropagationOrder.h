#pragma once

namespace Orvex::DataModel {

/// Where an object that can answer a change later than at once stands among
/// those waiting together, as its wiring places it.
struct SPropagationOrder
{
    /// Lower runs first.
    int rank = 0;
    /// Whether a change that reaches the object again after it answered may
    /// wait for the change's other steps without changing any answer: the
    /// object lies on no cycle and reaches nothing that judges the order of
    /// what it hears.
    bool waitsWhenReachedAgain = false;
    /// Whether a change through the object can come back to it.
    bool onCycle = false;
};

/// An object that can answer a change later than at once (a formula, a
/// multiple link, `CDeferredNotification`): whoever knows the wiring places
/// it among the objects waiting together, each after everything that feeds
/// it, and says whether waiting when a change reaches it again keeps the
/// answers of its wiring.
/// Thread: the object's. Real-time safe: yes.
class IPropagationOrder
{
public:
    /// Until set: rank 0, every request answered at once, on no cycle.
    virtual void SetPropagationOrder(const SPropagationOrder& order) = 0;
    virtual ~IPropagationOrder() = default;
};

} // namespace Orvex::DataModel
