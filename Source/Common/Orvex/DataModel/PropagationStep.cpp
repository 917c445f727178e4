#include "Orvex/DataModel/PropagationStep.h"

#include <algorithm>
#include <deque>

namespace Orvex::DataModel {

namespace {

struct SPropagationState
{
    int depth = 0;
    /// Steps of the change that is running.
    int steps = 0;
    SStoppedSteps stopped;
    std::deque<CDeferredNotification*> waiting;
};

SPropagationState& ThreadState()
{
    thread_local SPropagationState state;
    return state;
}

} // namespace

CPropagationStep::CPropagationStep()
{
    SPropagationState& state = ThreadState();
    m_Outermost = ++state.depth == 1;
    if (m_Outermost)
        state.steps = 0;
    ++state.steps;
    m_Passes = false;
    if (state.depth > MaxDepth)
        ++state.stopped.tooDeep;
    else if (state.steps > MaxSteps)
        ++state.stopped.pastBudget;
    else
        m_Passes = true;
}

CPropagationStep::~CPropagationStep()
{
    --ThreadState().depth;
}

void CPropagationStep::RunDeferred() const
{
    if (!m_Outermost)
        return;
    std::deque<CDeferredNotification*>& waiting = ThreadState().waiting;
    while (!waiting.empty())
    {
        CDeferredNotification* next = waiting.front();
        waiting.pop_front();
        next->m_Waiting = false;
        next->m_Notify.Execute();
    }
}

SStoppedSteps CPropagationStep::TakeStopped()
{
    SPropagationState& state = ThreadState();
    const SStoppedSteps stopped = state.stopped;
    state.stopped = {};
    return stopped;
}

CDeferredNotification::~CDeferredNotification()
{
    if (!m_Waiting)
        return;
    std::deque<CDeferredNotification*>& waiting = ThreadState().waiting;
    waiting.erase(std::find(waiting.begin(), waiting.end(), this));
}

void CDeferredNotification::Request()
{
    SPropagationState& state = ThreadState();
    if (state.depth == 0)
    {
        m_Notify.Execute();
        return;
    }
    if (m_Waiting)
        return;
    m_Waiting = true;
    state.waiting.push_back(this);
}

} // namespace Orvex::DataModel
