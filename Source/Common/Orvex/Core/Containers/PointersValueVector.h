#pragma once

#include "Orvex/Core/Containers/ValueVector.h"
#include "Orvex/Core/DynamicVector.h"
#include "Orvex/Core/GrowthStrategy.h"

namespace Orvex::Containers {

/// A value vector of const references to objects of the interface I (the curves
/// and surfaces a filter publishes) over an array of pointers.
/// The owner sizes the array through `GetPointers` and sets every entry, by
/// `SetValue` or in the array, before it is read: `GetValue` dereferences
/// entry i as it stands.
/// Thread: one at a time. Real-time safe: GetValue and SetValue yes; resizing
/// allocates.
/// Ownership: the objects are borrowed; destruction frees the pointer array only.
template <class I>
class TPointersValueVector : public virtual IValueVector<const I&>
{
public:
    using Pointers = Core::TDynamicVector<const I*, Core::CStepGrowthStrategy, Core::TMemoryCopier<const I*>>;

    int GetCount() const override { return m_Pointers.GetCount(); }
    const I& GetValue(int index) const override { return *m_Pointers[index]; }
    /// Entry `index` designates `value` from now on.
    void SetValue(int index, const I& value) override { m_Pointers[index] = &value; }

    Pointers& GetPointers() { return m_Pointers; }
    const Pointers& GetPointers() const { return m_Pointers; }

private:
    Pointers m_Pointers;
};

} // namespace Orvex::Containers
