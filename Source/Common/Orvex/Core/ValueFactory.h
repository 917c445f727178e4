#pragma once

#include "Orvex/Core/EventProvider.h"
#include "Orvex/Core/Value.h"

namespace Orvex::Core {

/// How a value factory of type T hands its value out: `Copy` is the type of a
/// new copy the caller owns (`char*` for texts, `I*` for functions of the
/// interface I), `Peek` the type of a look at the held value that copies
/// nothing (null while nothing is held).
template <class T>
class TValueFactoryRule;

template <>
class TValueFactoryRule<const char*>
{
public:
    using Held = TValueRule<const char*>::Held;
    using Copy = char*;
    using Peek = const char*;

    static Peek Look(const Held& held) { return held.get(); }
    static Copy MakeCopy(const Held& held) { return TValueRule<const char*>::Hold(held.get()).release(); }
    static const char* ValueOf(Peek peek) { return peek; }
};

template <class I>
class TValueFactoryRule<const I&>
{
public:
    using Held = typename TValueRule<const I&>::Held;
    using Copy = I*;
    using Peek = const I*;

    static Peek Look(const Held& held) { return held.get(); }
    static Copy MakeCopy(const Held& held) { return held ? held->Clone() : nullptr; }
    static const I& ValueOf(Peek peek) { return *peek; }
};

/// A value that readers never see in place: each read makes a new copy that the
/// reader owns, so the value may be replaced while the copy is still in use.
/// T is `char const*` (texts) or a reference to a function interface
/// (`IFunction const&`, `IBinaryFunction const&`).
/// Thread and real-time safety: as the implementation says.
template <class T>
class TIConstValueFactory : public virtual IValueChangedEventProvider
{
public:
    using Copy = typename TValueFactoryRule<T>::Copy;

    /// A new copy of the current value, or null while there is none (a null
    /// text also gives null). Ownership: the caller's; a text is freed with
    /// delete[], a function with delete.
    virtual Copy CreateValue() = 0;
};

/// A value factory that can be given a new value.
template <class T>
class TIValueFactory : public virtual TIConstValueFactory<T>
{
public:
    /// Stores a copy of `value` (see the implementation for when it counts as
    /// a change). Ownership: the caller keeps `value`.
    virtual void SetValue(T value) = 0;
};

/// The plain value factory: holds its own copy of the value and notifies its
/// provider when a new one is stored. Texts are stored only when they differ
/// from the held one (two nulls are equal); functions are cloned on every
/// SetValue, since functions cannot be compared. Empty after construction.
/// Takes no lock: the owner decides what guards it.
/// Thread: one at a time. Real-time safe: no (copies allocate).
/// Ownership: the held copy is the factory's; copies handed out are the
/// caller's.
template <class T, class EventProvider = CEventProvider>
class TValueFactory : public virtual TIValueFactory<T>
{
public:
    using Rule = TValueFactoryRule<T>;
    using Copy = typename Rule::Copy;
    using Peek = typename Rule::Peek;

    TValueFactory() = default;
    TValueFactory(const TValueFactory&) = delete;
    /// Stores its own copy of `other`'s value, as SetValue does; an empty
    /// `other` empties this one. Listeners are not copied.
    TValueFactory& operator=(const TValueFactory& other)
    {
        if (this == &other)
            return *this;
        const Peek value = other.PeekValue();
        if (value != nullptr)
            SetValue(Rule::ValueOf(value));
        else
            Clear();
        return *this;
    }
    ~TValueFactory() override = default;

    IEventProvider& GetValueChangedEventProvider() override { return m_ValueChanged; }

    Copy CreateValue() override { return Rule::MakeCopy(m_Value); }

    void SetValue(T value) override
    {
        if (TValueRule<T>::Replace(m_Value, value))
            m_ValueChanged.Notify();
    }

    /// The held value without copying it; null while there is none. Valid
    /// until the next change.
    Peek PeekValue() const { return Rule::Look(m_Value); }

    /// Drops the held value; notifies when there was one.
    void Clear()
    {
        if (!m_Value)
            return;
        m_Value.reset();
        m_ValueChanged.Notify();
    }

private:
    typename Rule::Held m_Value;
    EventProvider m_ValueChanged;
};

} // namespace Orvex::Core
