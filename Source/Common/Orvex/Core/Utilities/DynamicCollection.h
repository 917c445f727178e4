#pragma once

#include "Orvex/Core/Containers/Vector.h"
#include "Orvex/Core/Copier.h"
#include "Orvex/Core/DynamicVector.h"
#include "Orvex/Core/GrowthStrategy.h"

namespace Orvex::CoreUtilities {

/// A growable collection that owns its C objects by value and shows them as the
/// vector V of the interface I (C derives from I): the parameter, pin, string,
/// curve and surface tables of filters, the change flags of their outputs.
/// The owner resizes it through `GetVector`; kept elements are carried over by
/// the vector's copier (assignment by default), new ones are default objects.
/// Copying the collection copies every element.
/// Thread: one at a time. Real-time safe: Get yes; resizing and copying allocate.
/// Ownership: the elements are the collection's; references handed out stay
/// valid until the vector reallocates.
template <class C, class I, class V = Containers::IVector<I>,
          class Vector = Core::TDynamicVector<C, Core::CStepGrowthStrategy, Core::TEqualOperatorCopier<C>>>
class TDynamicCollection : public virtual V
{
public:
    TDynamicCollection() = default;
    /// `count` default elements (for example `count` clear change flags).
    explicit TDynamicCollection(int count) : m_Vector(count, Core::CStepGrowthStrategy()) {}

    int GetCount() const override { return m_Vector.GetCount(); }
    const I& Get(int index) const override { return m_Vector[index]; }
    I& Get(int index) override { return m_Vector[index]; }

    Vector& GetVector() { return m_Vector; }
    const Vector& GetVector() const { return m_Vector; }

private:
    Vector m_Vector;
};

} // namespace Orvex::CoreUtilities
