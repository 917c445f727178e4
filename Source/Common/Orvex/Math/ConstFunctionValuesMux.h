#pragma once

#include "Orvex/Core/Containers/ValueVector.h"
#include "Orvex/Math/Function.h"

namespace Orvex::Math {

/// Two read-only vectors of functions presented as one: the elements of the
/// first, then those of the second (the output curves of two filters shown as
/// one list).
///
/// An index is not checked here: one at or above the total count goes to the
/// second vector, whose own rule applies.
/// Thread: any while nobody replaces the vectors. Real-time safe: yes.
/// Ownership: both vectors are borrowed, must not be null, and must outlive the
/// mux (or be replaced before they go).
class CConstFunctionValuesMux : public virtual Containers::IConstValueVector<const IFunction&>
{
public:
    using IFunctionValues = Containers::IConstValueVector<const IFunction&>;

    CConstFunctionValuesMux(const IFunctionValues* first, const IFunctionValues* second)
        : m_First(first), m_Second(second)
    {
    }

    void SetVectors(const IFunctionValues* first, const IFunctionValues* second)
    {
        m_First = first;
        m_Second = second;
    }

    int GetCount() const override { return m_First->GetCount() + m_Second->GetCount(); }

    const IFunction& GetValue(int index) const override
    {
        const int firstCount = m_First->GetCount();
        return index < firstCount ? m_First->GetValue(index) : m_Second->GetValue(index - firstCount);
    }

private:
    const IFunctionValues* m_First;
    const IFunctionValues* m_Second;
};

} // namespace Orvex::Math
