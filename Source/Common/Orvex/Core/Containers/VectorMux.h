#pragma once

#include "Orvex/Core/Containers/Vector.h"

namespace Orvex::Containers {

/// Two vectors of the same interface shown as one: the elements of the first,
/// then those of the second (the change flags of a stereo filter's left and
/// right curves, a filter's own parameters before or after those of the filter
/// inside it). Elements are reached for change through the vector that holds
/// them.
///
/// `Get` makes no check of its own: an index at or above the first's count goes
/// to the second as index minus that count, and the second's rule applies.
/// Thread: the sources'. Real-time safe: yes.
/// Ownership: both vectors are borrowed, must not be null and must outlive the
/// mux.
template <class I, class V = IVector<I>>
class TVectorMux : public virtual V
{
public:
    TVectorMux(V* first, V* second) : m_First(first), m_Second(second) {}

    /// Exchanges first and second, for reading and for writing.
    void Swap()
    {
        V* first = m_First;
        m_First = m_Second;
        m_Second = first;
    }

    int GetCount() const override { return m_First->GetCount() + m_Second->GetCount(); }
    const I& Get(int index) const override
    {
        const int firstCount = m_First->GetCount();
        return index < firstCount ? static_cast<const V*>(m_First)->Get(index)
                                  : static_cast<const V*>(m_Second)->Get(index - firstCount);
    }
    I& Get(int index) override
    {
        const int firstCount = m_First->GetCount();
        return index < firstCount ? m_First->Get(index) : m_Second->Get(index - firstCount);
    }

private:
    V* m_First;
    V* m_Second;
};

} // namespace Orvex::Containers
