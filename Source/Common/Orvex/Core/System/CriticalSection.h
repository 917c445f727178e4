#pragma once

#include "Orvex/Core/Lock.h"

#include <pthread.h>

namespace Orvex::System {

/// The one lock type of the system: a recursive mutex. The owning thread may
/// lock again; every Lock needs its own Unlock. Thread: any. Real-time safe: no
/// for Lock (it can wait), so the audio thread never takes one it could wait
/// on; TryLock yes.
class CCriticalSection : public virtual Core::ILock
{
public:
    CCriticalSection();
    CCriticalSection(const CCriticalSection&) = delete;
    CCriticalSection& operator=(const CCriticalSection&) = delete;
    ~CCriticalSection() override;

    /// Blocks until the calling thread owns the lock.
    void Lock() override;
    /// Takes the lock when it is free or already the calling thread's, without
    /// waiting; true when taken (then it needs its Unlock).
    bool TryLock();
    /// Releases one level of ownership.
    void Unlock() override;

private:
    pthread_mutex_t m_Mutex;
};

} // namespace Orvex::System
