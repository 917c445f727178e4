#pragma once

#include "Platform/RunLoops/PerformQueue.h"
#include "Platform/RunLoops/RunLoop.h"
#include "Platform/RunLoops/Thread.h"

#include <memory>

namespace Platform::RunLoops {

/// What the desktop keeps for each thread that used it: its thread object,
/// its run loop and the queue between them. Made on first use; when the
/// thread ends the queue is closed (its messages dropped), the run loop lets
/// go of its timers and the thread object of its thread's reference.
/// Thread: its own thread. Real-time safe: no.
class CThreadState
{
public:
    /// The calling thread's state.
    static CThreadState& Get();

    CThreadState(const CThreadState&) = delete;
    CThreadState& operator=(const CThreadState&) = delete;
    ~CThreadState();

    CRunLoop& GetRunLoop() { return m_RunLoop; }
    CThread* GetThread() const { return m_Thread; }

private:
    CThreadState();

    std::shared_ptr<CPerformQueue> m_Queue;
    CRunLoop m_RunLoop;
    CThread* m_Thread;
};

} // namespace Platform::RunLoops
