#pragma once

#include "Orvex/Core/EventProvider.h"
#include "Orvex/System/CriticalSection.h"

namespace Orvex::System {

/// The event provider shared between threads: every operation runs under the
/// provider's recursive lock, and Notify holds it while all listeners run. A
/// listener may therefore add or remove listeners of the same provider from the
/// notifying thread, while the AddListener, RemoveListener or Notify of another
/// thread waits until the whole notification is over. Any lock a listener takes
/// is taken after the provider's lock.
/// Thread: any. Real-time safe: no (waits on the lock; AddListener allocates).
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
    void Notify() const override;

private:
    mutable CCriticalSection m_Lock;
};

} // namespace Orvex::System
