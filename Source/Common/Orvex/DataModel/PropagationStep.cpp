#include "Orvex/DataModel/PropagationStep.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace Orvex::DataModel {

/// Objects waiting together: a heap, lowest rank and earliest ticket on top.
class CWaitingLine
{
public:
    bool Empty() const { return m_Objects.empty(); }

    void Push(CDeferredNotification& object)
    {
        m_Objects.push_back(&object);
        if (!m_Reorder)
            std::push_heap(m_Objects.begin(), m_Objects.end(), RunsLater);
    }

    void Remove(CDeferredNotification& object)
    {
        m_Objects.erase(std::find(m_Objects.begin(), m_Objects.end(), &object));
        m_Reorder = true;
    }

    CDeferredNotification& Pop()
    {
        Reorder();
        std::pop_heap(m_Objects.begin(), m_Objects.end(), RunsLater);
        CDeferredNotification& next = *m_Objects.back();
        m_Objects.pop_back();
        return next;
    }

    /// Once a waiting object's rank changed.
    void MarkReorder() { m_Reorder = true; }

private:
    static bool RunsLater(const CDeferredNotification* a, const CDeferredNotification* b);

    void Reorder()
    {
        if (!m_Reorder)
            return;
        std::make_heap(m_Objects.begin(), m_Objects.end(), RunsLater);
        m_Reorder = false;
    }

    std::vector<CDeferredNotification*> m_Objects;
    bool m_Reorder = false;
};

/// The calling thread's change: its steps and the objects waiting for it.
struct SPropagationState
{
    int depth = 0;
    int holds = 0;
    /// `CImmediatePropagation`s alive.
    int immediate = 0;
    /// `CPropagationAction`s alive.
    int actions = 0;
    /// Steps of the action that is running.
    long long actionSteps = 0;
    /// Steps of the change that is running.
    int steps = 0;
    /// Counts changes, so that an object knows which change its runs belong
    /// to: each outermost step starts one.
    unsigned long long change = 0;
    unsigned long long tickets = 0;
    /// Since the last `TakeStopped`.
    SStoppedSteps stopped;
    /// Of the change that is running.
    SStoppedSteps changeStopped;
    /// Those that wait for the change's other steps, and those that wait
    /// for the hold to end.
    CWaitingLine waiting;
    CWaitingLine held;
    std::vector<IStoppedChangeListener*> listeners;

    void Stop(int SStoppedSteps::*count)
    {
        ++(stopped.*count);
        ++(changeStopped.*count);
    }

    CWaitingLine& LineOf(const CDeferredNotification& object) { return object.m_Held ? held : waiting; }

    void Remove(CDeferredNotification& object)
    {
        LineOf(object).Remove(object);
        object.m_Waiting = false;
    }

    CDeferredNotification& Pop(CWaitingLine& line)
    {
        CDeferredNotification& next = line.Pop();
        next.m_Waiting = false;
        return next;
    }

    /// Answers what waits for the change, in rank order.
    void RunWaiting()
    {
        while (!waiting.Empty())
            Pop(waiting).Answer();
    }

    bool InAction() const { return actions != 0 || holds != 0; }

    /// Of an action or a hold about to start.
    void StartAction()
    {
        if (!InAction() && depth == 0)
            actionSteps = 0;
    }

    void Report()
    {
        if (changeStopped.CutShort() && !listeners.empty())
            listeners.back()->OnChangeStopped(changeStopped);
        changeStopped = {};
    }
};

bool CWaitingLine::RunsLater(const CDeferredNotification* a, const CDeferredNotification* b)
{
    return a->m_Rank != b->m_Rank ? a->m_Rank > b->m_Rank : a->m_Ticket > b->m_Ticket;
}

namespace {

SPropagationState& ThreadState()
{
    thread_local SPropagationState state;
    return state;
}

} // namespace

CPropagationStep::CPropagationStep(EStepKind kind) : m_State(&ThreadState())
{
    SPropagationState& state = *m_State;
    m_Outermost = ++state.depth == 1;
    if (m_Outermost)
    {
        state.steps = 0;
        state.changeStopped = {};
        ++state.change;
    }
    ++state.steps;
    const bool inAction = state.InAction();
    state.actionSteps += inAction ? 1 : 0;
    m_Passes = false;
    if (state.immediate != 0)
        m_Passes = true;
    else if (state.steps > MaxSteps)
        state.Stop(&SStoppedSteps::pastBudget);
    // What the last action spent is no bound on a change outside any.
    else if (inAction && state.actionSteps > MaxActionSteps)
        state.Stop(&SStoppedSteps::actionPastBudget);
    else if (state.depth <= MaxDepth || kind == EStepKind::Waiting)
        m_Passes = true;
    else
        state.Stop(kind == EStepKind::Gesture ? &SStoppedSteps::gestureTooDeep : &SStoppedSteps::tooDeep);
}

CPropagationStep::~CPropagationStep()
{
    --m_State->depth;
}

void CPropagationStep::RunDeferred() const
{
    if (!m_Outermost)
        return;
    SPropagationState& state = *m_State;
    state.RunWaiting();
    if (state.holds == 0)
        state.Report();
}

void CPropagationStep::RefuseOversizedValue()
{
    ThreadState().Stop(&SStoppedSteps::oversized);
}

void CPropagationStep::RefuseNestedTooDeep()
{
    ThreadState().Stop(&SStoppedSteps::nestedTooDeep);
}

SStoppedSteps CPropagationStep::TakeStopped()
{
    SPropagationState& state = ThreadState();
    const SStoppedSteps stopped = state.stopped;
    state.stopped = {};
    return stopped;
}

void CPropagationStep::AddStoppedListener(IStoppedChangeListener& listener)
{
    ThreadState().listeners.push_back(&listener);
}

void CPropagationStep::RemoveStoppedListener(IStoppedChangeListener& listener)
{
    std::vector<IStoppedChangeListener*>& listeners = ThreadState().listeners;
    listeners.erase(std::remove(listeners.begin(), listeners.end(), &listener), listeners.end());
}

CPropagationAction::CPropagationAction()
{
    SPropagationState& state = ThreadState();
    state.StartAction();
    ++state.actions;
}

CPropagationAction::~CPropagationAction()
{
    --ThreadState().actions;
}

bool CPropagationAction::PastBound()
{
    const SPropagationState& state = ThreadState();
    return state.InAction() && state.actionSteps > CPropagationStep::MaxActionSteps;
}

CPropagationHold::CPropagationHold()
{
    SPropagationState& state = ThreadState();
    state.StartAction();
    if (state.holds++ == 0 && state.depth == 0)
        ++state.change;
}

CPropagationHold::~CPropagationHold()
{
    SPropagationState& state = ThreadState();
    if (--state.holds != 0 || state.depth != 0)
        return;
    // What waited for the hold runs as the outermost step of a change runs
    // it, lowest rank first. The hold stays on meanwhile, so that what one
    // answer asks of another object that may wait anywhere joins the line
    // instead of running inside it: each answers once, after what feeds it.
    // Each answer is a change of its own, with its own budget, as it would
    // have been had it not waited.
    state.holds = 1;
    state.depth = 1;
    state.RunWaiting();
    while (!state.held.Empty())
    {
        state.steps = 0;
        ++state.change;
        state.Pop(state.held).Answer();
        state.RunWaiting();
    }
    state.depth = 0;
    state.holds = 0;
    state.Report();
}

CImmediatePropagation::CImmediatePropagation()
{
    ++ThreadState().immediate;
}

CImmediatePropagation::~CImmediatePropagation()
{
    --ThreadState().immediate;
}

CDeferredNotification::~CDeferredNotification()
{
    if (m_Waiting)
        ThreadState().Remove(*this);
}

bool CDeferredNotification::Request()
{
    if (m_Waiting)
        return true;
    SPropagationState& state = ThreadState();
    const bool inChange = state.depth != 0 || state.holds != 0;
    if (state.immediate != 0 || !inChange)
    {
        Answer();
        return false;
    }
    if (m_Change != state.change)
    {
        m_Change = state.change;
        m_Answered = false;
    }
    // An answer still running is answered again inside it, as the rule says:
    // what it reaches while its own write runs passes nothing on. Asked
    // outside any step (a link joined, a setting changed), it is asked anew.
    const bool reachedAgain = state.depth != 0 && m_Answered && !m_Answering && m_WaitsWhenReachedAgain;
    const bool waitsForSteps = m_WaitsAnywhere && (state.holds != 0 || state.depth > CPropagationStep::WaitDepth);
    if (!reachedAgain && !waitsForSteps)
    {
        if (state.depth > CPropagationStep::MaxDepth)
        {
            state.Stop(m_Passes == EStepKind::Gesture ? &SStoppedSteps::gestureTooDeep : &SStoppedSteps::tooDeep);
            return false;
        }
        Answer();
        return false;
    }
    m_Waiting = true;
    m_Held = !reachedAgain && state.holds != 0;
    m_Ticket = ++state.tickets;
    state.LineOf(*this).Push(*this);
    return true;
}

void CDeferredNotification::AnswerNow()
{
    if (!m_Waiting)
        return;
    ThreadState().Remove(*this);
    Answer();
}

void CDeferredNotification::Answer()
{
    m_Change = ThreadState().change;
    m_Answered = true;
    const bool wasAnswering = std::exchange(m_Answering, true);
    m_Answer.Execute();
    m_Answering = wasAnswering;
}

void CDeferredNotification::Place(const SPropagationOrder& order)
{
    m_WaitsWhenReachedAgain = order.waitsWhenReachedAgain;
    m_WaitsAnywhere = order.waitsAnywhere;
    if (order.rank == m_Rank)
        return;
    m_Rank = order.rank;
    if (m_Waiting)
        ThreadState().LineOf(*this).MarkReorder();
}

} // namespace Orvex::DataModel
