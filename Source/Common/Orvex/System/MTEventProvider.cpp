/*
 * Puts one lock around the listener operations of the base event provider, which does the actual
 * work. Each override holds the lock until the base call returns.
 */
#include "Orvex/System/MTEventProvider.h"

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
    // The lock is held through the listeners' own code, so a slow listener delays other threads'
    // calls.
    CAutoLock lock(&m_Lock);
    CEventProvider::Notify();
}

} // namespace Orvex::System
