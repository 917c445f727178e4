#pragma once

#include "Orvex/Core/Command.h"
#include "Orvex/Core/System/TimerProvider.h"

#include <unordered_map>

namespace Platform::RunLoops {
class CRunLoop;
class CRunLoopTimer;
} // namespace Platform::RunLoops

namespace Orvex::GUI {

/// Periodic commands on one thread's run loop: one run-loop timer per
/// command, in the loop's default mode, so commands run only while that loop
/// runs in it. A tick that falls due while the thread is busy is not queued:
/// the run-loop timer fires once and goes on on its grid. A period of 0 fires
/// once.
///
/// Thread: the thread of the run loop, for every operation and every tick.
/// Real-time safe: no.
/// Ownership: the provider owns its timers, never the commands (StopTimer
/// deletes one only when asked); the run loop is borrowed and outlives it.
class COSXTimerProvider : public virtual System::ITimerProvider
{
public:
    /// `runLoop`: the loop of the constructing thread; null makes a provider
    /// that starts nothing.
    explicit COSXTimerProvider(Platform::RunLoops::CRunLoop* runLoop) : m_RunLoop(runLoop) {}
    COSXTimerProvider(const COSXTimerProvider&) = delete;
    COSXTimerProvider& operator=(const COSXTimerProvider&) = delete;
    /// Stops every timer; the commands are left alone.
    ~COSXTimerProvider() override;

    /// Nothing for a null command. Replaces the command's timer: the first
    /// tick comes one period from now. Units: milliseconds.
    void StartTimer(int periodMs, Core::ICommand* command) override;
    void StopTimer(Core::ICommand*& command, bool deleteCommand) override;

private:
    static void OnTimer(Platform::RunLoops::CRunLoopTimer* timer, void* info);

    Platform::RunLoops::CRunLoop* m_RunLoop;
    std::unordered_map<Core::ICommand*, Platform::RunLoops::CRunLoopTimer*> m_Timers;
};

} // namespace Orvex::GUI
