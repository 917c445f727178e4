#pragma once

#include "Orvex/Core/Connect.h"
#include "Orvex/Core/EventProvider.h"

namespace Orvex::Core {

/// A borrowed object that can be replaced by `Connect`, telling its listeners
/// just before and just after each replacement: the binding of a widget part
/// that does not keep listeners on the object itself.
/// Thread: the thread of the owner. Real-time safe: no (listeners may do
/// anything).
/// Ownership: the object is borrowed; it must outlive the pointer or be
/// replaced first. Listeners are borrowed.
template <class T>
class TConnectablePointer : public virtual TIConnect<T>
{
public:
    explicit TConnectablePointer(T& object) : m_Object(&object) {}
    TConnectablePointer(const TConnectablePointer&) = delete;
    TConnectablePointer& operator=(const TConnectablePointer&) = delete;

    /// Notifies both providers on every call, also for the object already held.
    void Connect(T& object) override
    {
        m_BeforeChange.Notify();
        m_Object = &object;
        m_AfterChange.Notify();
    }

    T& Get() const { return *m_Object; }
    T* operator->() const { return m_Object; }

    IEventProvider& GetBeforeChangeEventProvider() { return m_BeforeChange; }
    IEventProvider& GetAfterChangeEventProvider() { return m_AfterChange; }

private:
    T* m_Object;
    CEventProvider m_BeforeChange;
    CEventProvider m_AfterChange;
};

} // namespace Orvex::Core
