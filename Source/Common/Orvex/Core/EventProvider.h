#pragma once

#include "Orvex/Core/Command.h"
#include "Orvex/Core/EventProviderBase.h"

namespace Orvex::Core {

/// Something that can be told that an event happened. Notify is const so that a
/// `TConstCommand<INotify>` can chain one provider to another.
class INotify
{
public:
    virtual void Notify() const = 0;
    virtual ~INotify() = default;
};

/// The registration side of an event: an ordered list of listener commands.
/// The owner of a listener removes it before the listener dies.
class IEventProvider
{
public:
    /// Appends the listener; the same command may be added several times.
    virtual void AddListener(ICommand* listener) = 0;
    virtual void AddListener(ICommand& listener) = 0;
    /// Nothing when `listener` is null. Otherwise removes every entry of it and,
    /// with `deleteListener`, deletes it and sets the caller's pointer to null.
    virtual void RemoveListener(ICommand*& listener, bool deleteListener) = 0;
    /// Removes every entry of the listener; the command itself is untouched.
    virtual void RemoveListener(ICommand* listener) = 0;
    virtual ~IEventProvider() = default;
};

/// The framework's event provider: Notify executes every listener in the order it
/// was added, on the calling thread, and never re-enters a listener that is still
/// running (a notification from inside a listener skips it). Listeners may add and
/// remove listeners, themselves included, while they run.
/// Thread: one at a time (`System::CMTEventProvider` is the locked form).
/// Real-time safe: Notify yes (never allocates); AddListener no (allocates).
/// Ownership: listeners are borrowed; the destructor frees the entries only.
class CEventProvider : public TEventProviderBase<IEventProvider, ICommand>, public virtual INotify
{
public:
    CEventProvider() = default;
    ~CEventProvider() override;

    void Notify() const override;
};

} // namespace Orvex::Core
