#pragma once

#include "Orvex/Core/Command.h"
#include "Orvex/Core/Enable.h"
#include "Orvex/Core/System/MTEventProvider.h"
#include "Orvex/Core/System/MessageLoop.h"
#include "Orvex/Core/System/ThreadInvoker.h"
#include "Orvex/Core/System/TimerProvider.h"
#include "Orvex/Core/System/TimerWithThreadSynchronization.h"

#include <atomic>

namespace Orvex::System {

/// A timer provider with a model thread of its own: a message loop times the
/// ticks and hands each one to the target thread, dropping ticks while the
/// previous one still waits there (see `CTimerWithThreadSynchronization`).
/// Disabled, the model thread is stopped and the timers stay registered; they
/// tick again once it is enabled.
/// Thread: StartTimer, StopTimer, SetEnabled and the destructor on the target
/// thread; IsEnabled and the enable event any. Real-time safe: no.
/// Ownership: the target and the timer commands are borrowed; the target must
/// outlive this object. Units: milliseconds.
class CThreadedTimer : public virtual ITimerProvider, public virtual Core::IEnable
{
public:
    /// Starts the model thread when `enabled` is set.
    CThreadedTimer(IThreadInvoker* target, bool enabled);
    CThreadedTimer(const CThreadedTimer&) = delete;
    CThreadedTimer& operator=(const CThreadedTimer&) = delete;

    void StartTimer(int periodMs, Core::ICommand* command) override;
    void StopTimer(Core::ICommand*& command, bool release) override;
    /// Stops the model thread and waits for it before the timers are freed.
    ~CThreadedTimer() override;

    /// Starts the model thread, or stops it and waits until it has ended; then
    /// notifies the change. An unchanged value does nothing.
    void SetEnabled(bool enabled) override;
    bool IsEnabled() const override;
    Core::IEventProvider& GetEnableChangedEventProvider() override;

private:
    CMessageLoop m_Loop;
    CTimerWithThreadSynchronization m_Timer;
    std::atomic<bool> m_Enabled;
    CMTEventProvider m_EnableChanged;
};

} // namespace Orvex::System
