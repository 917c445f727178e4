#pragma once

#include "Orvex/Core/Containers/ValueVector.h"

namespace Orvex::Containers {

/// Two read-only value vectors shown as one: the values of the first, then
/// those of the second (the output texts and surfaces of a stereo filter's
/// left and right filters). Counts are asked anew on every call.
///
/// `GetValue` makes no check of its own: an index at or above the first's
/// count goes to the second as index minus that count, and the second's rule
/// applies.
/// Thread: the sources'. Real-time safe: yes.
/// Ownership: both vectors are borrowed, must not be null and must outlive the
/// mux; a reference handed out stays its vector's.
template <class T, class V = IConstValueVector<T>>
class TConstValueVectorMux : public virtual V
{
public:
    TConstValueVectorMux(const V* first, const V* second) : m_First(first), m_Second(second) {}

    int GetCount() const override { return m_First->GetCount() + m_Second->GetCount(); }
    T GetValue(int index) const override
    {
        const int firstCount = m_First->GetCount();
        return index < firstCount ? m_First->GetValue(index) : m_Second->GetValue(index - firstCount);
    }

private:
    const V* m_First;
    const V* m_Second;
};

} // namespace Orvex::Containers
