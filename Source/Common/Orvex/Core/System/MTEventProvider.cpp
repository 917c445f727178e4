/*
 * Adds locking around the base provider and a flag for notifications that could not run at once.
 * Notify and NotifyWithoutWaiting both end in NotifyLocked, which clears the flag; a failed
 * TryLock sets it, and NotifyOwed turns it into another attempt.
 */
#include "Orvex/Core/System/MTEventProvider.h"

#include "Orvex/Core/AutoLock.h"

namespace Orvex::System {

using Core::CAutoLock;
using Core::CEventProvider;
using Core::ICommand;

CMTEventProvider::~CMTEventProvider() = default;

void CMTEventProvider::AddListener(ICommand* listener)
{
    CAutoLock lock(&m_Lock);
    CEventProvider::AddListener(listener);
}

void CMTEventProvider::AddListener(ICommand& listener)
{
    CAutoLock lock(&m_Lock);
    CEventProvider::AddListener(listener);
}

void CMTEventProvider::RemoveListener(ICommand*& listener, bool deleteListener)
{
    CAutoLock lock(&m_Lock);
    CEventProvider::RemoveListener(listener, deleteListener);
}

void CMTEventProvider::RemoveListener(ICommand* listener)
{
    CAutoLock lock(&m_Lock);
    CEventProvider::RemoveListener(listener);
}

void CMTEventProvider::Notify() const
{
    CAutoLock lock(&m_Lock);
    NotifyLocked();
}

void CMTEventProvider::NotifyWithoutWaiting() const
{
    if (!m_Lock.TryLock())
    {
        m_Owed.store(true, std::memory_order_release);
        return;
    }
    NotifyLocked();
    m_Lock.Unlock();
}

void CMTEventProvider::NotifyOwed() const
{
    // Reads the flag without clearing it: if the lock is busy again, the notification stays owed
    // for the next call.
    if (m_Owed.load(std::memory_order_acquire))
        NotifyWithoutWaiting();
}

void CMTEventProvider::NotifyLocked() const
{
    // Cleared before the walk: a change owed during it is notified again.
    m_Owed.store(false, std::memory_order_release);
    // Qualified, because a plain Notify() would reach the override and recurse.
    CEventProvider::Notify();
}

} // namespace Orvex::System
