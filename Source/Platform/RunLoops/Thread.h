#pragma once

#include "Platform/Objects/Object.h"

#include <memory>

namespace Platform::RunLoops {

class CPerformQueue;

/// The desktop's object for a thread ("NSThread"): the address other threads
/// perform messages on. It stays usable after its thread has ended; messages
/// performed on it then are dropped.
/// Thread: any. Real-time safe: no.
/// Ownership: reference counted; the thread holds one reference while it runs.
class CThread : public Objects::CObject
{
public:
    /// The class "NSThread".
    static Objects::Class GetClass();
    /// The object of the calling thread, made on first use (not retained for
    /// the caller).
    static CThread* GetCurrent();

    /// True once the thread has ended.
    bool IsFinished() const;

private:
    friend class CThreadState;
    friend void PerformSelector(Objects::id, Objects::SEL, CThread*, Objects::id, bool);

    CThread() = default;
    friend class Objects::CDesktopClassFactory;

    std::shared_ptr<CPerformQueue> m_Queue;
};

/// Sends `selector` to `target` on `thread`: with `argument` when the target's
/// method takes one object, without any when it takes none and `argument` is
/// null. Called on that thread itself with `wait`, the message runs at once;
/// otherwise it is queued for the thread's run loop (target and argument are
/// retained until it has run) and, with `wait`, the call returns once it has
/// run. Nothing runs, and the call returns at once, when the target, the
/// selector or the thread is null, or the thread has ended (or ends before the
/// message could run).
/// Thread: any. Real-time safe: no (allocates, may wait).
void PerformSelector(Objects::id target, Objects::SEL selector, CThread* thread, Objects::id argument, bool wait);

} // namespace Platform::RunLoops
