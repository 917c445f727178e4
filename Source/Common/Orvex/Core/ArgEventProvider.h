#pragma once

#include "Orvex/Core/Command.h"
#include "Orvex/Core/EventProviderBase.h"

namespace Orvex::Core {

/// Something that can be told that an event with an argument of type A happened.
/// Notify is const so that a `TConstArgCommand<TIArgNotify<A>, A>` can chain one
/// provider to another.
template <class A>
class TIArgNotify
{
public:
    virtual void Notify(A argument) const = 0;
    virtual ~TIArgNotify() = default;
};

/// The registration side of an event with an argument: an ordered list of
/// argument commands. The owner of a listener removes it before the listener dies.
template <class A>
class TIArgEventProvider
{
public:
    /// Appends the listener; the same command may be added several times.
    virtual void AddListener(TIArgCommand<A>* listener) = 0;
    virtual void AddListener(TIArgCommand<A>& listener) = 0;
    /// Nothing when `listener` is null. Otherwise removes every entry of it and,
    /// with `deleteListener`, deletes it and sets the caller's pointer to null.
    virtual void RemoveListener(TIArgCommand<A>*& listener, bool deleteListener) = 0;
    /// Removes every entry of the listener; the command itself is untouched.
    virtual void RemoveListener(TIArgCommand<A>* listener) = 0;
    virtual ~TIArgEventProvider() = default;
};

/// `CEventProvider` for events with an argument: Notify(argument) passes the
/// argument to every listener, in the order they were added, never re-entering a
/// listener that is still running.
/// Thread: one at a time. Real-time safe: Notify yes (never allocates);
/// AddListener no (allocates). Ownership: listeners are borrowed.
template <class A>
class TArgEventProvider : public TEventProviderBase<TIArgEventProvider<A>, TIArgCommand<A>>,
                          public virtual TIArgNotify<A>
{
public:
    void Notify(A argument) const override
    {
        this->NotifyEach([&argument](TIArgCommand<A>& listener) { listener.Execute(argument); });
    }
};

} // namespace Orvex::Core
