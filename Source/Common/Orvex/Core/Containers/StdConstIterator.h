#pragma once

#include "Orvex/Core/Containers/ConstIterator.h"
#include "Orvex/Core/Containers/StdConstValueIterator.h"

namespace Orvex::Containers {

/// Converts the element of a standard container that holds pointers to T (plain
/// or const) into that pointer.
template <class T>
class TPointerConverter
{
public:
    static const T* Convert(const T* element) { return element; }
};

/// `IConstIterator<T>` over a standard container: `Converter::Convert` turns
/// each element into a pointer to T. The walk is that of the value iterator
/// over the same container.
/// Thread: one at a time, while the container stays unchanged.
/// Real-time safe: yes.
/// Ownership: the container is borrowed and must outlive the iterator.
template <class T, class List, class Converter = TPointerConverter<T>>
class TStdConstIterator : public virtual IConstIterator<T>
{
public:
    explicit TStdConstIterator(const List& list) : m_Walk(list) {}

    bool IsEnd() const override { return m_Walk.IsEnd(); }
    void MoveToEnd() override { m_Walk.End(); }
    void First() override { m_Walk.Begin(); }
    void Next() override { m_Walk.Next(); }
    const T& Get() const override { return *m_Walk.GetValue(); }

private:
    TStdConstValueIterator<const T*, List, Converter> m_Walk;
};

} // namespace Orvex::Containers
