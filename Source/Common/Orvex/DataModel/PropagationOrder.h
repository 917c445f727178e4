#pragma once

namespace Orvex::DataModel {

/// Where an object that can answer a change later than at once stands among
/// those waiting together, as its wiring places it.
struct SPropagationOrder
{
    /// Lower runs first.
    long long rank = 0;
    /// Whether a change that reaches the object again after it answered may
    /// wait for the change's other steps without changing any answer: the
    /// object lies on no cycle and reaches nothing that judges the order of
    /// what it hears.
    bool waitsWhenReachedAgain = false;
    /// Whether any request may wait for the change's other steps (while a
    /// hold lives, deep in nested steps) without changing any value: besides
    /// waiting when reached again, the object reaches no target that several
    /// links write, so what it writes later is written last by nobody else.
    bool waitsAnywhere = false;
    /// Whether a change through the object can come back to it.
    bool onCycle = false;
};

/// An object that can answer a change later than at once (a formula, a
/// multiple link, `CDeferredNotification`): whoever knows the wiring places
/// it among the objects waiting together, each after everything that feeds
/// it, and says where waiting keeps the answers of its wiring.
/// Thread: the object's. Real-time safe: yes.
class IPropagationOrder
{
public:
    /// Until set: rank 0, every request answered at once, on no cycle.
    virtual void SetPropagationOrder(const SPropagationOrder& order) = 0;
    virtual ~IPropagationOrder() = default;
};

} // namespace Orvex::DataModel
