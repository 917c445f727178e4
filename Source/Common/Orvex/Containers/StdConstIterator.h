#pragma once

#include "Orvex/Containers/ConstIterator.h"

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
/// each element into a pointer to T.
/// Thread: one at a time, while the container stays unchanged.
/// Real-time safe: yes.
/// Ownership: the container is borrowed and must outlive the iterator.
template <class T, class List, class Converter = TPointerConverter<T>>
class TStdConstIterator : public virtual IConstIterator<T>
{
public:
    explicit TStdConstIterator(const List& list) : m_List(&list), m_Position(list.end()) {}

    bool IsEnd() const override { return m_Position == m_List->end(); }
    void MoveToEnd() override { m_Position = m_List->end(); }
    void First() override { m_Position = m_List->begin(); }
    void Next() override
    {
        if (!IsEnd())
            ++m_Position;
    }
    const T& Get() const override { return *Converter::Convert(*m_Position); }

private:
    const List* m_List;
    typename List::const_iterator m_Position;
};

} // namespace Orvex::Containers
