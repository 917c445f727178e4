#pragma once

#include "Orvex/Core/EventProvider.h"
#include "Orvex/Core/System/CriticalSection.h"

#include <atomic>

namespace Orvex::System {

/// The event provider shared between threads: every operation runs under the
/// provider's recursive lock, and Notify holds it while all listeners run. A
/// listener may therefore add or remove listeners of the same provider from the
/// notifying thread, while the AddListener, RemoveListener or Notify of another
/// thread waits until the whole notification is over. Any lock a listener takes
/// is taken after the provider's lock.
///
/// The audio thread must not wait for the lock: it notifies with
/// `NotifyWithoutWaiting`, which owes the notification when another thread
/// holds the lock, and pays what it owes with `NotifyOwed` once per block. One
/// notification stands for every change since the last, so a late one loses
/// nothing for listeners that read the current value.
/// Thread: any. Real-time safe: NotifyWithoutWaiting and NotifyOwed yes; the
/// rest no (they wait on the lock; AddListener allocates).
/// Ownership: listeners are borrowed, as in `CEventProvider`.
class CMTEventProvider : public Core::CEventProvider
{
public:
    CMTEventProvider() = default;
    /// No other thread may use the provider any more.
    ~CMTEventProvider() override;

    void AddListener(Core::ICommand* listener) override;
    void AddListener(Core::ICommand& listener) override;
    void RemoveListener(Core::ICommand*& listener, bool deleteListener) override;
    void RemoveListener(Core::ICommand* listener) override;
    /// Also pays an owed notification.
    void Notify() const override;
    /// Notifies as Notify does when the lock can be taken at once (it is free
    /// or already this thread's); otherwise the notification is owed and the
    /// call returns at once.
    void NotifyWithoutWaiting() const;
    /// Notifies when a notification is owed and the lock can be taken at once.
    void NotifyOwed() const;

private:
    /// Runs the listeners; the caller holds the lock.
    void NotifyLocked() const;

    mutable CCriticalSection m_Lock;
    mutable std::atomic<bool> m_Owed{false};
};

} // namespace Orvex::System
