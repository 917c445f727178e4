/*
 * Runs a render callback at a steady beat on a thread of its own. The constructor starts `Run`,
 * which renders first and then sleeps until the next due time; `Stop` sets the flag `Run` reads
 * before each block, then joins.
 */
#include "Tools/zqhost/Editor/RealTimeRenderThread.h"

#include "Tools/zqhost/Host/InterruptCleanup.h"

#include "Platform/System/PreciseClock.h"

#include <chrono>
#include <cstdint>

namespace ZQHost {

namespace {

std::uint64_t NanosecondsNow()
{
    const Platform::SPreciseTimeBase base = Platform::GetPreciseTimeBase();
    return Platform::GetPreciseTicks() * base.numer / base.denom;
}

} // namespace

CRealTimeRenderThread::CRealTimeRenderThread(std::function<void()> render, double periodSeconds)
    : m_Render(std::move(render)), m_PeriodSeconds(periodSeconds)
{
    // The new thread takes the mask it starts with from this one.
    const CInterruptsHeld held;
    m_Thread = std::thread([this] { Run(); });
}

CRealTimeRenderThread::~CRealTimeRenderThread()
{
    Stop();
}

void CRealTimeRenderThread::Stop()
{
    m_Stopping.store(true, std::memory_order_release);
    if (m_Thread.joinable())
        m_Thread.join();
}

void CRealTimeRenderThread::Run()
{
    const auto period = static_cast<std::uint64_t>(m_PeriodSeconds * 1e9);
    std::uint64_t due = NanosecondsNow();
    while (!m_Stopping.load(std::memory_order_acquire))
    {
        m_Render();
        due += period;
        const std::uint64_t now = NanosecondsNow();
        // With a 10 ms period and a due time of 10, a block ending at 15 is followed at once by
        // the next and the beat holds; one ending at 25 is past 20, so the beat restarts at 25.
        if (now > due + period)
            due = now;
        else if (due > now)
            std::this_thread::sleep_for(std::chrono::nanoseconds(due - now));
    }
}

} // namespace ZQHost
