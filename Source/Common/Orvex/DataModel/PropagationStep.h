#pragma once

#include <utility>

namespace Orvex::DataModel {

/// One step of a change travelling from object to object through links,
/// connections and formula parameters. Each step runs inside the one that
/// caused it (a write notifies the next listener before it returns), so a
/// chain a skin or a model file writes, as long as it likes, would take the
/// stack with it: a step nested deeper than `MaxDepth` passes nothing on,
/// and is counted, so that whoever loaded the chain can say where its changes
/// stop. Real chains are a few steps deep; the bound leaves room for what
/// runs around them on a host's small stack, in every build.
/// Thread: any; each thread counts its own steps. Real-time safe: yes.
class CPropagationStep
{
public:
    /// The most steps nested in one another that pass a change on.
    static constexpr int MaxDepth = 64;

    CPropagationStep();
    ~CPropagationStep();
    CPropagationStep(const CPropagationStep&) = delete;
    CPropagationStep& operator=(const CPropagationStep&) = delete;

    /// False when this step lies past `MaxDepth`: it must pass nothing on.
    bool Passes() const { return m_Passes; }

    /// The steps of the calling thread that passed nothing on since the
    /// last call; starts the count again.
    static int TakeStoppedCount();

private:
    bool m_Passes;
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
        if (step.Passes())
            Command::Execute();
    }
};

} // namespace Orvex::DataModel
