#pragma once

#include "Orvex/Core/Command.h"
#include "Orvex/DataModel/PropagationOrder.h"

#include <utility>

namespace Orvex::DataModel {

struct SPropagationState;

/// What a change stopped at, since it was last asked.
struct SStoppedSteps
{
    /// Values not passed on by steps nested deeper than
    /// `CPropagationStep::MaxDepth`.
    int tooDeep = 0;
    /// Captures and releases of a gesture not passed on by steps nested
    /// deeper than `CPropagationStep::MaxDepth` (the values went on).
    int gestureTooDeep = 0;
    /// Steps past `CPropagationStep::MaxSteps` of one change.
    int pastBudget = 0;
    /// Steps past `CPropagationStep::MaxActionSteps` of one action: a load,
    /// a restore or a person's gesture, however many changes it starts.
    int actionPastBudget = 0;
    /// Values a link did not write because they would grow past what a text
    /// or a curve may hold (`CPropagationStep::RefuseOversizedValue`).
    int oversized = 0;
    /// Curves a link did not write because they would nest deeper than
    /// evaluating one may recurse (`CPropagationStep::RefuseNestedTooDeep`).
    int nestedTooDeep = 0;

    /// Whether a change could not finish what its links ask of it.
    bool CutShort() const
    {
        return tooDeep != 0 || gestureTooDeep != 0 || pastBudget != 0 || actionPastBudget != 0 || oversized != 0 ||
               nestedTooDeep != 0;
    }
};

/// Told when a change on its thread could not finish what its links ask of
/// it, once that change has run.
/// Thread: the one whose change stopped. Real-time safe: as the listener.
class IStoppedChangeListener
{
public:
    /// `stopped`: the steps that change stopped.
    virtual void OnChangeStopped(const SStoppedSteps& stopped) = 0;
    virtual ~IStoppedChangeListener() = default;
};

/// What a listener's step passes on, which decides what it does past the
/// depth bound.
enum class EStepKind
{
    /// A value, through a link or a connection: past the bound it stops.
    Value,
    /// The capture or release of a gesture: past the bound it stops.
    Gesture,
    /// A change told to an object that can wait for it (`CDeferredNotification`):
    /// past the bound the object decides, waiting where it may wait anywhere
    /// instead of nesting deeper, and stopping as what it passes on otherwise.
    Waiting
};

/// One step of a change travelling from object to object through links,
/// connections and formulas. Each step runs inside the one that caused it (a
/// write notifies the next listener before it returns), as the objects'
/// rule says: every object answers a change at once. A chain a skin or a
/// model file writes, as long as it likes, would take the stack with it, so
/// a step nested deeper than `MaxDepth` passes no value or gesture on, while
/// a formula or a multiple link that may wait anywhere, reached deeper than
/// `WaitDepth`, waits until the steps above it are done
/// (`CDeferredNotification`), which leaves the links after it room to nest.
///
/// A change is an outermost step with every step it causes, the waiting
/// objects' included: it passes on at most `MaxSteps` steps, the guard
/// against wiring that runs away. Each listener an object tells outside any
/// step starts a change of its own, so an action (`CPropagationAction`, a
/// hold) that starts many changes passes on at most `MaxActionSteps` steps
/// in all: what one load or one gesture costs is bounded, however many
/// objects it writes or listeners they have. Steps past a bound are counted, so
/// that whoever loaded the wiring can say where its changes stop, and the
/// thread's stopped-change listener is told once the change has run.
/// Thread: any; each thread counts its own steps. Real-time safe: yes (unless
/// a waiting object or the listener allocates).
class CPropagationStep
{
public:
    /// The most steps nested in one another that pass a change on.
    static constexpr int MaxDepth = 64;
    /// The deepest step in which a waiting object answers at once.
    static constexpr int WaitDepth = MaxDepth / 2;
    /// The most steps one change passes on, however it spreads.
    static constexpr int MaxSteps = 16384;
    /// The most steps all the changes of one action pass on.
    static constexpr long long MaxActionSteps = 1LL << 19;

    explicit CPropagationStep(EStepKind kind = EStepKind::Value);
    ~CPropagationStep();
    CPropagationStep(const CPropagationStep&) = delete;
    CPropagationStep& operator=(const CPropagationStep&) = delete;

    /// False when this step lies past a bound: it must pass nothing on.
    bool Passes() const { return m_Passes; }

    /// Of the outermost step, once it passed its change on: runs what waited
    /// for it (`CDeferredNotification`), in rank order, each run a part of the
    /// same change; then tells the stopped-change listener when the change
    /// was cut short. Nothing for a nested step.
    void RunDeferred() const;

    /// Counts a value a link did not write, keeping the previous one, because
    /// it would grow past what a text or a curve may hold; told as a step
    /// that stopped.
    static void RefuseOversizedValue();

    /// Counts a curve a link did not write, keeping the previous one, because
    /// it would nest too deep; told as a step that stopped.
    static void RefuseNestedTooDeep();

    /// The steps of the calling thread that passed nothing on since the
    /// last call; starts the counts again.
    static SStoppedSteps TakeStopped();

    /// Makes `listener` the one told of the calling thread's changes that
    /// stop, until it is removed; the one added last is told. Ownership:
    /// borrowed; remove it before it dies.
    static void AddStoppedListener(IStoppedChangeListener& listener);
    static void RemoveStoppedListener(IStoppedChangeListener& listener);

private:
    /// The calling thread's, looked up once a step.
    SPropagationState* m_State;
    bool m_Passes;
    bool m_Outermost;
};

/// While one lives on a thread, the changes the thread runs are parts of one
/// action (a person's gesture, a load): together they pass on at most
/// `CPropagationStep::MaxActionSteps` steps. A hold is an action too. One
/// made while an action runs belongs to that action.
/// Thread: the one it lives on. Real-time safe: yes.
class CPropagationAction
{
public:
    CPropagationAction();
    ~CPropagationAction();
    CPropagationAction(const CPropagationAction&) = delete;
    CPropagationAction& operator=(const CPropagationAction&) = delete;

    /// Whether the action running on the calling thread stopped a step at
    /// its bound; false outside any action.
    static bool PastBound();
};

/// While one lives on a thread, objects that may wait anywhere
/// (`CDeferredNotification`) wait however the change that asked ends, so
/// that an object can be joined to all its sources before it answers, and
/// answers once. When the outermost one ends outside any step, the waiting
/// objects run lowest rank first, each answer a change of its own, and what
/// they ask of each other waits its turn too; inside a step they run with
/// that step's change.
/// Thread: the one it lives on. Real-time safe: no.
class CPropagationHold
{
public:
    CPropagationHold();
    ~CPropagationHold();
    CPropagationHold(const CPropagationHold&) = delete;
    CPropagationHold& operator=(const CPropagationHold&) = delete;
};

/// While one lives on a thread, every object answers every change at once,
/// nothing waits and no step is bounded: the plain rule of the links and
/// formulas, against which what waiting does is checked. Only for wiring
/// small enough for the thread's stack.
/// Thread: the one it lives on. Real-time safe: yes.
class CImmediatePropagation
{
public:
    CImmediatePropagation();
    ~CImmediatePropagation();
    CImmediatePropagation(const CImmediatePropagation&) = delete;
    CImmediatePropagation& operator=(const CImmediatePropagation&) = delete;
};

/// A listener command `Command` (a `Core::TCommand`, a
/// `Core::TArgCommandWrapper`) whose call is one step of a change of `Kind`:
/// past a bound it calls nothing, but a waiting object's listener is called
/// past the depth bound, where the object waits.
template <class Command, EStepKind Kind = EStepKind::Value>
class TPropagationListener final : public Command
{
public:
    template <class... Arguments>
    explicit TPropagationListener(Arguments&&... arguments) : Command(std::forward<Arguments>(arguments)...)
    {
    }

    void Execute() override
    {
        const CPropagationStep step(Kind);
        if (!step.Passes())
            return;
        Command::Execute();
        step.RunDeferred();
    }
};

/// An object's answer to a change (a formula telling its value, a multiple
/// link writing its targets) that is given at once, as the objects' rule
/// says, except where waiting keeps every value the wiring gives and
/// answering at once would cost more than the links it reaches, as the
/// object's placement (`Place`) says:
/// - when the change reaches the object again after it answered, and the
///   object waits when reached again (nothing it reaches judges the order of
///   what it hears), it answers once more when the change has passed its
///   other steps on, however often it was asked meanwhile, so a lattice of
///   such objects costs a run per object, not per path;
/// - when the object waits anywhere (besides, it reaches no target that
///   several links write): while a hold lives (`CPropagationHold`), until it
///   ends, and when the step that asks lies deeper than
///   `CPropagationStep::WaitDepth`, so that a long chain runs one part after
///   the other instead of one inside the other.
/// An object that may not wait answers at once, and past
/// `CPropagationStep::MaxDepth` not at all, as any other step there.
/// Waiting objects run lowest rank first, then in the order they were asked,
/// so an object ranked after everything that feeds it runs after them.
/// Asked while no change runs and nothing holds, it answers at once.
/// Thread: the one that asks. Real-time safe: no (the first wait allocates).
/// Ownership: `answer` is borrowed and must outlive this object, which leaves
/// the waiting line when it is destroyed.
class CDeferredNotification
{
public:
    /// `passes`: what the answer passes on, which counts as stopped where it
    /// lies past the depth bound.
    explicit CDeferredNotification(Core::ICommand& answer, EStepKind passes = EStepKind::Value)
        : m_Answer(answer), m_Passes(passes)
    {
    }
    ~CDeferredNotification();
    CDeferredNotification(const CDeferredNotification&) = delete;
    CDeferredNotification& operator=(const CDeferredNotification&) = delete;

    /// Answers now or later (see above); true when the answer waits.
    bool Request();

    /// When the answer waits, gives it now: for an object about to stop
    /// answering (disabled, paused), which owes what it was asked before.
    void AnswerNow();

    /// Where the object runs among those waiting together, and where it may
    /// wait; until placed: rank 0, and every request answered at once.
    void Place(const SPropagationOrder& order);

private:
    friend class CPropagationStep;
    friend class CPropagationHold;
    friend class CWaitingLine;
    friend struct SPropagationState;

    void Answer();

    Core::ICommand& m_Answer;
    const EStepKind m_Passes;
    bool m_Waiting = false;
    /// Waiting for the hold to end, rather than for the change's other steps.
    bool m_Held = false;
    bool m_Answering = false;
    bool m_WaitsWhenReachedAgain = false;
    bool m_WaitsAnywhere = false;
    long long m_Rank = 0;
    /// Asked order among those of the same rank.
    unsigned long long m_Ticket = 0;
    /// The change `m_Answered` is of.
    unsigned long long m_Change = 0;
    bool m_Answered = false;
};

} // namespace Orvex::DataModel
