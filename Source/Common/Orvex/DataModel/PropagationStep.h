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
};

/// One step of a change travelling from object to object through links,
/// connections and formula parameters. Each step runs inside the one that
/// caused it (a write notifies the next listener before it returns), so a
/// chain a skin or a model file writes, as long as it likes, would take the
/// stack with it: a step nested deeper than `MaxDepth` passes nothing on.
/// Objects that many paths reach from one source, or a cycle that keeps
/// changing its values, would take as much time: one change (an outermost
/// step with every step it causes) passes on at most `MaxSteps` steps. Steps
/// past either bound are counted, so that whoever loaded the chain can say
/// where its changes stop. Real chains are a few steps deep and wide; the
/// depth bound leaves room for what runs around them on a host's small stack,
/// in every build.
/// Thread: any; each thread counts its own steps. Real-time safe: yes.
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

    /// Of the outermost step, once it passed its change on: tells what
    /// waited for it (`CDeferredNotification`), each tell a part of the same
    /// change. Nothing for a nested step.
    void RunDeferred() const;

    /// The steps of the calling thread that passed nothing on since the
    /// last call; starts the counts again.
    static SStoppedSteps TakeStopped();

private:
    bool m_Passes;
    bool m_Outermost;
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

/// An object's notification that waits until the change running on its
/// thread has passed its steps on, and then runs once however often it was
/// asked meanwhile: an object that several paths of one change reach (two
/// sources that follow one object, a lattice of formulas) tells its listeners
/// once per change, not once per path, and a long chain of such objects runs
/// one after the other instead of one inside the other. Asked while no change
/// runs, it runs at once.
/// Thread: the one that asks. Real-time safe: no (the first wait allocates).
/// Ownership: `notify` is borrowed and must outlive this object, which leaves
/// the waiting line when it is destroyed.
class CDeferredNotification
{
public:
    explicit CDeferredNotification(Core::ICommand& notify) : m_Notify(notify) {}
    ~CDeferredNotification();
    CDeferredNotification(const CDeferredNotification&) = delete;
    CDeferredNotification& operator=(const CDeferredNotification&) = delete;

    void Request();

private:
    friend class CPropagationStep;

    Core::ICommand& m_Notify;
    bool m_Waiting = false;
};

} // namespace Orvex::DataModel
