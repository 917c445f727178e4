#pragma once

namespace Orvex::DataModel {

/// An object that can answer a change later than at once (a formula, a
/// multiple link, `CDeferredNotification`): whoever knows the wiring places
/// it among the objects waiting together, each after everything that feeds
/// it, and says whether waiting when a change reaches it again keeps the
/// answers of its wiring.
/// Thread: the object's. Real-time safe: yes.
class IPropagationOrder
{
public:
    /// Lower ranks run first; 0 until set. `waitsWhenReachedAgain`: a change
    /// that reaches the object again after it answered waits for the
    /// change's other steps (false until set: it is answered at once).
    virtual void SetPropagationRank(int rank, bool waitsWhenReachedAgain) = 0;
    virtual ~IPropagationOrder() = default;
};

} // namespace Orvex::DataModel
