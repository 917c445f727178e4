#pragma once

#include "Orvex/Core/Containers/ConstIterator.h"

namespace Orvex::Containers {

/// An iterator that also hands out its elements for change.
/// Thread: one at a time, while the walked collection stays unchanged.
/// Real-time safe: yes.
/// Ownership: the element stays the collection's.
template <class T>
class IIterator : public virtual IConstIterator<T>
{
public:
    using IConstIterator<T>::Get;
    virtual T& Get() = 0;
};

} // namespace Orvex::Containers
