#pragma once

#include "Orvex/Core/Containers/ConstValueIterator.h"

namespace Orvex::Containers {

/// The framework's read-only iterator over a standard container: walks the
/// container in its own order and shows each element as the value that
/// `Converter::Convert` makes of it. A new iterator stands at the end until
/// `Begin`.
/// At the end, `GetValue` gives a value-initialised V (null for pointers) and
/// `Next` stays there, so a caller that skips the `IsEnd` test reads nothing
/// outside the container.
/// Thread: one at a time, while the container stays unchanged.
/// Real-time safe: yes.
/// Ownership: the container is borrowed and must outlive the iterator.
template <class V, class Container, class Converter>
class TStdConstValueIterator : public virtual IConstValueIterator<V>
{
public:
    explicit TStdConstValueIterator(const Container& container) : m_Container(&container), m_Current(container.end())
    {
    }

    bool IsEnd() const override { return m_Current == m_Container->end(); }
    void End() override { m_Current = m_Container->end(); }
    void Begin() override { m_Current = m_Container->begin(); }

    void Next() override
    {
        if (!IsEnd())
            ++m_Current;
    }

    V GetValue() const override { return IsEnd() ? V() : Converter::Convert(*m_Current); }

private:
    const Container* m_Container;
    typename Container::const_iterator m_Current;
};

/// The converter that shows a map entry as its key, given as V (the key's text
/// for `CCharString` keys with V = const char*; it stays valid as long as the
/// entry).
template <class V>
class TStdPairFirstValueAccess
{
public:
    template <class Pair>
    static V Convert(const Pair& element)
    {
        return element.first;
    }
};

} // namespace Orvex::Containers
