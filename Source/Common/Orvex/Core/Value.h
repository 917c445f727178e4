#pragma once

#include "Orvex/Core/EventProvider.h"

#include <cstring>
#include <memory>
#include <type_traits>
#include <utility>

namespace Orvex::Core {

/// Something whose value can change, with the provider notified when it does.
class IValueChangedEventProvider
{
public:
    /// The provider notified after each change. Ownership: the value's own.
    virtual IEventProvider& GetValueChangedEventProvider() = 0;
    virtual ~IValueChangedEventProvider() = default;
};

/// A read-only observable value of type T.
template <class T>
class TIConstValue : public virtual IValueChangedEventProvider
{
public:
    virtual T GetValue() const = 0;
};

/// A writable observable value of type T.
template <class T>
class TIValue : public virtual TIConstValue<T>
{
public:
    /// Stores the value and notifies the value-changed listeners when it differs
    /// from the stored one; they run after the value is stored.
    virtual void SetValue(T value) = 0;
};

/// How a `TValue` of type T holds its value and decides whether a new one is a
/// change. This form: a copy of the value, compared with ==.
template <class T, class Enable = void>
class TValueRule
{
public:
    using Held = T;

    static Held Hold(T value) { return value; }
    static T Read(const Held& held) { return held; }

    /// Stores `value` and returns true when it differs from the held one.
    static bool Replace(Held& held, T value)
    {
        if (held == value)
            return false;
        held = value;
        return true;
    }
};

/// Floating-point values: only an ordered difference is a change, so a NaN is
/// never stored and a stored NaN is never replaced.
template <class T>
class TValueRule<T, std::enable_if_t<std::is_floating_point_v<T>>>
{
public:
    using Held = T;

    static Held Hold(T value) { return value; }
    static T Read(const Held& held) { return held; }

    static bool Replace(Held& held, T value)
    {
        if (!(value < held || value > held))
            return false;
        held = value;
        return true;
    }
};

/// Texts: the value keeps its own copy (null for null); equal texts are no change.
template <>
class TValueRule<const char*>
{
public:
    using Held = std::unique_ptr<char[]>;

    static Held Hold(const char* text) { return Copy(text); }
    static const char* Read(const Held& held) { return held.get(); }

    static bool Replace(Held& held, const char* text)
    {
        if (AreEqual(held.get(), text))
            return false;
        // Copy before freeing: `text` may point into the held copy.
        held = Copy(text);
        return true;
    }

private:
    static bool AreEqual(const char* first, const char* second)
    {
        if (first == second)
            return true;
        return first != nullptr && second != nullptr && std::strcmp(first, second) == 0;
    }

    static Held Copy(const char* text)
    {
        if (text == nullptr)
            return nullptr;
        const size_t size = std::strlen(text) + 1;
        Held copy(new char[size]);
        std::memcpy(copy.get(), text, size);
        return copy;
    }
};

/// References to an interface I whose objects copy themselves with `Clone()`
/// (the function objects): the value keeps its own clone, and every SetValue is a
/// change, since two functions cannot be compared.
template <class I>
class TValueRule<const I&>
{
public:
    static_assert(std::is_convertible_v<decltype(std::declval<const I&>().Clone()), I*>,
                  "a reference-valued TValue needs an interface with Clone() returning a new copy");

    using Held = std::unique_ptr<I>;

    static Held Hold(const I& object) { return Held(object.Clone()); }
    static const I& Read(const Held& held) { return *held; }

    static bool Replace(Held& held, const I& object)
    {
        // Clone before deleting: `object` may be the held clone itself.
        held.reset(object.Clone());
        return true;
    }
};

/// The plain observable value: SetValue stores the value and notifies the
/// value-changed provider when it changed (`TValueRule` says what a change is).
/// Thread: one at a time. Real-time safe: yes for numbers and states; texts and
/// functions allocate their copies.
/// Ownership: a text or function value is copied; GetValue returns the value's own
/// copy, valid until the next SetValue.
template <class T, class EventProvider = CEventProvider>
class TValue : public virtual TIValue<T>
{
public:
    /// Notifies nobody.
    explicit TValue(T initial) : m_Value(Rule::Hold(initial)) {}
    TValue(const TValue&) = delete;
    TValue& operator=(const TValue&) = delete;
    ~TValue() override = default;

    IEventProvider& GetValueChangedEventProvider() override { return m_ValueChanged; }

    T GetValue() const override { return Rule::Read(m_Value); }

    void SetValue(T value) override
    {
        if (Rule::Replace(m_Value, value))
            m_ValueChanged.Notify();
    }

private:
    using Rule = TValueRule<T>;

    typename Rule::Held m_Value;
    EventProvider m_ValueChanged;
};

} // namespace Orvex::Core
