#pragma once

#include "Orvex/Core/Command.h"
#include "Orvex/Core/Ownership.h"

#include <pthread.h>

#include <atomic>

namespace Orvex::System {

/// One POSIX thread running an entry function with a context pointer. There is
/// no stop request: the code the thread runs decides when to return, and the
/// owner makes it return and joins it before destroying the object (the
/// destructor neither stops nor joins).
/// Thread: Start, Join and Cancel one at a time; IsCurrentThread any.
/// Real-time safe: no. Ownership: the context is borrowed.
class CThread
{
public:
    /// The system's handle of a thread; the value-initialised handle names none.
    using ThreadId = pthread_t;
    /// Runs on the new thread with the context; its result is ignored.
    using Entry = int (*)(void* context);

    /// Starts the thread at once when `start` is set, exactly as Start does.
    CThread(Entry entry, void* context, bool start);
    CThread(const CThread&) = delete;
    CThread& operator=(const CThread&) = delete;

    /// Creates a joinable thread that runs the entry function; 0 on success,
    /// otherwise the system error code. Starting a thread that runs is a caller
    /// error.
    virtual int Start();
    /// Asks the system to cancel the thread; the system result.
    virtual int Cancel();
    /// Whether the caller is this object's thread (false before Start and after
    /// Join).
    virtual bool IsCurrentThread() const;
    /// With -1 waits until the thread has ended and forgets it; 0 on success,
    /// otherwise the system error code (ESRCH when no thread was started). Other
    /// time-outs are not supported: they return ENOTSUP at once. Units: ms.
    virtual int Join(int timeoutMs);
    virtual ~CThread();

    static ThreadId GetCurrentThreadId();
    static bool IsSameThread(ThreadId a, ThreadId b);
    /// Waits until the thread `id` ends; the system result (0 on success).
    static int JoinThread(ThreadId id);

private:
    static void* ThreadFunction(void* object);

    // Written by Start and by the new thread itself (the same value), so that the
    // thread knows itself before Start has returned on the creating thread.
    std::atomic<ThreadId> m_Id{};
    void* m_Context;
    Entry m_Entry;
};

/// A thread whose body is one command, executed once.
/// Thread: as `CThread`; the command runs on the new thread and must stay valid
/// until that thread has ended.
/// Ownership: with `owned` the command is deleted with the thread object.
class CCommandThread : public CThread
{
public:
    CCommandThread(Core::ICommand* command, bool owned, bool start);
    ~CCommandThread() override;

private:
    static int ExecuteCommand(void* context);

    Core::TOwnership<Core::ICommand> m_Command;
};

} // namespace Orvex::System
