#pragma once

#include "Orvex/Core/Containers/2WaysIterator.h"

namespace Orvex::Containers {

/// `I2WaysIterator<T>` over a standard bidirectional container:
/// `Converter::Convert` turns each element into a pointer to T.
/// Thread: one at a time, while the container stays unchanged.
/// Real-time safe: yes.
/// Ownership: the container is borrowed and must outlive the iterator.
template <class T, class List, class Converter>
class TStd2WaysIterator : public virtual I2WaysIterator<T>
{
public:
    explicit TStd2WaysIterator(List& list) : m_List(&list), m_Current(list.end()) {}

    bool IsEnd() const override { return m_Current == m_List->end(); }
    void MoveToEnd() override { m_Current = m_List->end(); }
    void First() override { m_Current = m_List->begin(); }
    void Last() override
    {
        m_Current = m_List->end();
        if (!m_List->empty())
            --m_Current;
    }
    void Next() override
    {
        if (!IsEnd())
            ++m_Current;
    }
    void Previous() override
    {
        if (IsEnd())
            return;
        if (m_Current == m_List->begin())
            m_Current = m_List->end();
        else
            --m_Current;
    }
    const T& Get() const override { return *Converter::Convert(*m_Current); }
    T& Get() override { return *Converter::Convert(*m_Current); }

private:
    List* m_List;
    typename List::iterator m_Current;
};

} // namespace Orvex::Containers
