/*
 * Wraps a POSIX mutex, made recursive at construction, so that nested locking by one thread does
 * not block it.
 */
#include "Orvex/Core/System/CriticalSection.h"

namespace Orvex::System {

CCriticalSection::CCriticalSection()
{
    pthread_mutexattr_t attributes;
    pthread_mutexattr_init(&attributes);
    pthread_mutexattr_settype(&attributes, PTHREAD_MUTEX_RECURSIVE);
    pthread_mutex_init(&m_Mutex, &attributes);
    // The attributes can go at once, as an initialised mutex no longer depends on them.
    pthread_mutexattr_destroy(&attributes);
}

CCriticalSection::~CCriticalSection()
{
    pthread_mutex_destroy(&m_Mutex);
}

void CCriticalSection::Lock()
{
    pthread_mutex_lock(&m_Mutex);
}

bool CCriticalSection::TryLock()
{
    return pthread_mutex_trylock(&m_Mutex) == 0;
}

void CCriticalSection::Unlock()
{
    pthread_mutex_unlock(&m_Mutex);
}

} // namespace Orvex::System
