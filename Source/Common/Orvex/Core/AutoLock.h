#pragma once

#include "Orvex/Core/Lock.h"

namespace Orvex::Core {

/// Scope guard: locks on construction, unlocks on destruction.
/// The lock is not owned and must outlive the guard. Thread: the one that built it.
class CAutoLock
{
public:
    explicit CAutoLock(ILock* lock) : m_Lock(lock) { m_Lock->Lock(); }
    CAutoLock(const CAutoLock&) = delete;
    CAutoLock& operator=(const CAutoLock&) = delete;
    virtual ~CAutoLock() { m_Lock->Unlock(); }

private:
    ILock* m_Lock;
};

} // namespace Orvex::Core
