#pragma once

#include "Orvex/Core/Containers/Iterator.h"

namespace Orvex::Containers {

/// A read-only iterator that also walks backwards. Past the end is one
/// position shared by both directions: Previous from the first element goes
/// there, as Next from the last one does.
/// Thread: one at a time, while the walked collection stays unchanged.
/// Real-time safe: yes.
/// Ownership: the element stays the collection's.
template <class T>
class TIConst2WaysIterator : public virtual IConstIterator<T>
{
public:
    /// Moves to the last element, or past the end when there is none.
    virtual void Last() = 0;
    /// Moves to the preceding element; stays past the end once there.
    virtual void Previous() = 0;
};

/// A two-way iterator that also hands out its elements for change.
template <class T>
class I2WaysIterator : public virtual TIConst2WaysIterator<T>, public virtual IIterator<T>
{
};

} // namespace Orvex::Containers
