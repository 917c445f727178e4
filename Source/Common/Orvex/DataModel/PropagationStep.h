#pragma once

#include "Orvex/Core/Command.h"

#include <utility>

namespace Orvex::DataModel {

/// What a change stopped at, since it was last asked.
struct SStoppedSteps
{
    /// Steps nested deeper than `CPropagationStep::MaxDepth`.
    int tooDeep = 0;
    /// Steps past `CPropagationStep::MaxSteps` of one change.
    int pastBudget = 0;
    /// Runs an object asked for past `CDeferredNotification::MostRunsPerChange`
    /// in one change: a cycle that keeps changing its values, stopped as
    /// designed.
    int tooOften = 0;

    /// Whether a change could not finish what its links ask of it (a cycle
    /// stopped as designed does not count).
    bool CutShort() const { return tooDeep != 0 || pastBudget != 0; }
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

/// One step of a change travelling from object to object through links,
/// connections and formula parameters. Each step runs inside the one that
/// caused it (a write notifies the next listener before it returns), so a
/// chain a skin or a model file writes, as long as it likes, would take the
/// stack with it: a step nested deeper than `MaxDepth` passes nothing on.
/// Objects that many sources feed (formulas, multiple links) wait instead
/// until the steps that reached them are done (`CDeferredNotification`), so
/// they recompute once however many paths reach them.
///
/// A change is an outermost step with every step it causes, the waiting
/// objects' included: it passes on at most `MaxSteps` steps, the guard
/// against wiring that runs away. Steps past either bound are counted, so
/// that whoever loaded the wiring can say where its changes stop, and the
/// thread's stopped-change listener is told once the change has run.
/// Thread: any; each thread counts its own steps. Real-time safe: yes (unless
/// a waiting object or the listener allocates).
class CPropagationStep
{
public:
    /// The most steps nested in one another that pass a change on.
    static constexpr int MaxDepth = 64;
    /// The most steps one change passes on, however it spreads.
    static constexpr int MaxSteps = 16384;

    CPropagationStep();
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

    /// The steps of the calling thread that passed nothing on since the
    /// last call; starts the counts again.
    static SStoppedSteps TakeStopped();

    /// Makes `listener` the one told of the calling thread's changes that
    /// stop, until it is removed; the one added last is told. Ownership:
    /// borrowed; remove it before it dies.
    static void AddStoppedListener(IStoppedChangeListener& listener);
    static void RemoveStoppedListener(IStoppedChangeListener& listener);

private:
    bool m_Passes;
    bool m_Outermost;
};

/// While one lives on a thread, objects that wait for a change
/// (`CDeferredNotification`) keep waiting however the change that asked
/// ends, so that a whole model can be joined before any change runs through
/// it, and each of its objects then runs once in rank order
/// (`CDeferredNotification::SetRank`) rather than once for every object
/// joined before it. When the outermost one ends outside any step, each
/// waiting object runs as a change of its own steps; inside a step they
/// run with that step's change.
/// Thread: the one it lives on. Real-time safe: no.
class CPropagationHold
{
public:
    CPropagationHold();
    ~CPropagationHold();
    CPropagationHold(const CPropagationHold&) = delete;
    CPropagationHold& operator=(const CPropagationHold&) = delete;
};

/// A listener command `Command` (a `Core::TCommand`, a
/// `Core::TArgCommandWrapper`) whose call is one step of a change: past the
/// bound it calls nothing.
template <class Command>
class TPropagationListener final : public Command
{
public:
    template <class... Arguments>
    explicit TPropagationListener(Arguments&&... arguments) : Command(std::forward<Arguments>(arguments)...)
    {
    }

    void Execute() override
    {
        const CPropagationStep step;
        if (!step.Passes())
            return;
        Command::Execute();
        step.RunDeferred();
    }
};

/// An object's recomputation that waits until the change running on its
/// thread has passed its steps on, and then runs once however often it was
/// asked meanwhile: an object that several paths of one change reach (a
/// formula, a multiple link fed by several sources) runs once per change,
/// not once per path, and a long chain of such objects runs one after the
/// other instead of one inside the other. Waiting objects run lowest rank
/// first, then in the order they were asked, so an object ranked after
/// everything that feeds it runs after them. An object that one change asks
/// to run more than `MostRunsPerChange` times (a cycle that keeps changing
/// its values) is not run again in that change. Asked while no change runs
/// and nothing holds (`CPropagationHold`), it runs at once.
/// Thread: the one that asks. Real-time safe: no (the first wait allocates).
/// Ownership: `notify` is borrowed and must outlive this object, which leaves
/// the waiting line when it is destroyed.
class CDeferredNotification
{
public:
    /// The most runs one change gives one object.
    static constexpr int MostRunsPerChange = 64;

    explicit CDeferredNotification(Core::ICommand& notify) : m_Notify(notify) {}
    ~CDeferredNotification();
    CDeferredNotification(const CDeferredNotification&) = delete;
    CDeferredNotification& operator=(const CDeferredNotification&) = delete;

    void Request();

    /// Where the object runs among those waiting together: lower first; 0
    /// until set.
    void SetRank(int rank);

private:
    friend class CPropagationStep;
    friend class CPropagationHold;
    friend struct SPropagationState;

    Core::ICommand& m_Notify;
    bool m_Waiting = false;
    int m_Rank = 0;
    /// Asked order among those of the same rank.
    unsigned long long m_Ticket = 0;
    /// The change `m_Runs` counts for.
    unsigned long long m_Change = 0;
    int m_Runs = 0;
};

} // namespace Orvex::DataModel
