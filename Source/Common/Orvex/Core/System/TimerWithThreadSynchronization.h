#pragma once

#include "Orvex/Core/Command.h"
#include "Orvex/Core/System/CriticalSection.h"
#include "Orvex/Core/System/ThreadInvoker.h"
#include "Orvex/Core/System/TimerProvider.h"

#include <cstdint>
#include <memory>
#include <unordered_map>

namespace Orvex::System {

/// A timer provider whose ticks are timed on one thread (the underlying
/// provider's) and executed on another (the target invoker's). While a tick still
/// waits on the target thread the following ticks are dropped, but never more
/// than 16 in a row.
///
/// A tick that waits on the target thread names its timer by a serial number and
/// holds a liveness token of this object: a tick of a stopped timer, of a timer
/// whose command address was reused, or of a destroyed provider does nothing.
/// Thread: StartTimer, StopTimer, the destructor and the delivered ticks run on
/// the target thread. Real-time safe: no. Units: milliseconds.
/// Ownership: the user commands, the provider and the target are borrowed; the
/// provider and the target must outlive this object.
class CTimerWithThreadSynchronization : public virtual ITimerProvider
{
public:
    CTimerWithThreadSynchronization(ITimerProvider* provider, IThreadInvoker* target);
    CTimerWithThreadSynchronization(const CTimerWithThreadSynchronization&) = delete;
    CTimerWithThreadSynchronization& operator=(const CTimerWithThreadSynchronization&) = delete;

    /// A null command is ignored; a command with a timer is restarted.
    void StartTimer(int periodMs, Core::ICommand* command) override;
    void StopTimer(Core::ICommand*& command, bool release) override;
    /// Stops every timer on the underlying provider and frees the adapters.
    ~CTimerWithThreadSynchronization() override;

    /// Runs one delivered tick of the timer of `command` numbered `serial`, when
    /// that timer still exists. Thread: the target thread.
    void OnTick(Core::ICommand* command, std::uint64_t serial);

    /// The tick adapter that the underlying provider times for one user command.
    /// Thread: Execute runs on the timing thread and touches only its own state
    /// (under its lock) and the target.
    class CThreadSyncCommandAdapter : public virtual Core::ICommand
    {
    public:
        /// Ticks dropped in a row before one is posted although the previous
        /// one still waits.
        static constexpr int MaxDroppedTicks = 16;

        CThreadSyncCommandAdapter(Core::ICommand* command, IThreadInvoker* target,
                                  std::weak_ptr<CTimerWithThreadSynchronization*> owner, std::uint64_t serial);

        /// One tick of the underlying provider: posts the delivery to the target
        /// thread, or drops the tick while the previous one still waits.
        void Execute() override;

        /// Marks the waiting tick as delivered. Thread: the target thread.
        void SetReady();
        std::uint64_t GetSerial() const { return m_Serial; }

    private:
        Core::ICommand* m_Command;
        IThreadInvoker* m_Target;
        std::weak_ptr<CTimerWithThreadSynchronization*> m_Owner;
        std::uint64_t m_Serial;
        bool m_Ready = true;
        CCriticalSection m_Lock;
        int m_Dropped = 0;
    };

private:
    ITimerProvider* m_Provider;
    IThreadInvoker* m_Target;
    std::unordered_map<Core::ICommand*, CThreadSyncCommandAdapter*> m_Adapters;
    std::uint64_t m_NextSerial = 1;
    // Alive as long as this object; delivered ticks hold weak references to it.
    std::shared_ptr<CTimerWithThreadSynchronization*> m_Liveness;
};

} // namespace Orvex::System
