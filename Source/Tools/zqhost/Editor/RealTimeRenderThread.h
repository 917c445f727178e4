#pragma once

#include <atomic>
#include <functional>
#include <thread>

namespace ZQHost {

/// An audio thread as a running host has one: it calls `render` once per
/// block period, paced by the precise clock, from its start until stopped.
/// A block late by more than a period restarts the pace from now rather than
/// rendering the missed blocks in a burst. The interrupts are held back on
/// the thread: they reach the main thread, which removes the pending files.
/// Thread: made and stopped on one thread; `render` runs on the thread's own.
/// Real-time safe: the pacing yes; `render` is the caller's.
/// Ownership: owns its thread, which ends with the object at the latest.
class CRealTimeRenderThread
{
public:
    /// Starts the thread. Units: `periodSeconds` in seconds (above 0).
    CRealTimeRenderThread(std::function<void()> render, double periodSeconds);
    ~CRealTimeRenderThread();
    CRealTimeRenderThread(const CRealTimeRenderThread&) = delete;
    CRealTimeRenderThread& operator=(const CRealTimeRenderThread&) = delete;

    /// Lets the block being rendered end and waits for the thread to end.
    /// Nothing once stopped.
    void Stop();

private:
    void Run();

    std::function<void()> m_Render;
    double m_PeriodSeconds;
    std::atomic<bool> m_Stopping{false};
    std::thread m_Thread;
};

} // namespace ZQHost
